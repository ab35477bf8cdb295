// The session's keys, their reading, and its texts.
#include "play/Session.h"

#include <charconv>
#include <climits>
#include <type_traits>

namespace marroway {

namespace {
// Upper limit for the stored 64-bit figures. With takenOut, added and heldAtStart each between 0
// and a quarter of the 64-bit range, Session::result cannot overflow as long as heldNow stays
// within the same limit.
constexpr int64_t kMaxNumber = INT64_MAX / 4;
}  // namespace

// PlayedMs has to be among the keys, since read takes its presence as the sign that a session is
// stored. Ended goes out as 1 or 0, the two values read accepts.
std::vector<SettingsStore::KeyWrite> Session::writes() const {
    const std::string group(kSection);
    return {{group, "PlayedMs", std::to_string(playedMs)},
            {group, "Games", std::to_string(games)},
            {group, "Added", std::to_string(added)},
            {group, "TakenOut", std::to_string(takenOut)},
            {group, "HeldAtStart", std::to_string(heldAtStart)},
            {group, "CheckedAtMs", std::to_string(checkedAtMs)},
            {group, "Ended", ended ? "1" : "0"}};
}

StoreResult<std::optional<Session>> Session::read(const SettingsStore::Lookup& current,
                                                  const std::string& file) {
    if (!current(kSection, "PlayedMs")) return std::optional<Session>{};
    Session s;
    std::optional<StoreError> failed;
    // Reads one key into its field. After the first failure the later calls do nothing, so the
    // error names the first bad key in the order of the calls below.
    auto one = [&](std::string_view key, int64_t lo, int64_t hi, auto& to) {
        if (failed) return;
        const auto text = current(kSection, key);
        int64_t v = 0;
        const char* why = nullptr;
        if (!text) {
            why = "it is missing";
        } else {
            // The number must fill the whole text: "12x", an empty text and "+5" are all refused,
            // as is a value too large for 64 bits.
            const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
            if (ec != std::errc() || end != text->data() + text->size() || v < lo || v > hi)
                why = "not a whole number in its range";
        }
        if (why) {
            failed = StoreError{StoreError::Kind::Damaged, std::string(key), file, 0,
                                "the session's \"" + std::string(key) + "\" " +
                                    (text ? "holds \"" + *text + "\": " : std::string{}) + why};
            return;
        }
        // Loses nothing as long as lo..hi fits the field's type, which is why Games stops at
        // INT32_MAX and Ended at 1.
        to = static_cast<std::remove_reference_t<decltype(to)>>(v);
    };
    one("PlayedMs", 0, kMaxNumber, s.playedMs);
    one("Games", 0, INT32_MAX, s.games);
    one("Added", 0, kMaxNumber, s.added);
    one("TakenOut", 0, kMaxNumber, s.takenOut);
    one("HeldAtStart", 0, kMaxNumber, s.heldAtStart);
    one("CheckedAtMs", 0, kMaxNumber, s.checkedAtMs);
    one("Ended", 0, 1, s.ended);
    // One bad key drops the whole session, including the fields already filled.
    if (failed) return *failed;
    return std::optional<Session>{s};
}

namespace SessionText {

// Part minutes are dropped and hours run on past 24: 3,930,000 ms is 65 whole minutes, shown as
// "1:05".
std::string played(int64_t ms) {
    const int64_t minutes = ms / 60000;
    const int64_t m = minutes % 60;
    return std::to_string(minutes / 60) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
}

std::string result(int64_t credits) {
    return (credits > 0 ? "+" : "") + std::to_string(credits);
}

// The inner result works out the figure, the outer one adds the sign. Started with 100, added 50,
// took out 20, now 90: 90 + 20 - 50 - 100 gives "-40".
Message summary(const Session& s, int64_t heldNow) {
    return Message(MessageId::SessionSummary,
                   {Message::plain(played(s.playedMs)), Message::number(s.games), Message::number(s.added),
                    Message::number(s.takenOut), Message::plain(result(s.result(heldNow)))});
}

Message realityCheck(const Session& s, int64_t heldNow) {
    return Message(MessageId::RealityCheck, {Message::plain(played(s.playedMs)), Message::number(s.games),
                                             Message::plain(result(s.result(heldNow)))});
}

}  // namespace SessionText

}  // namespace marroway
