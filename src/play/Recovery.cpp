// The saved game read back, or the balance rebuilt from the meters' books.
#include "play/Recovery.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "math/Credits.h"
#include "math/GameState.h"

namespace marroway {

namespace {

using Kind = StoreError::Kind;

// Whether the error is about the recall: a line of its group, or one of its games.
bool aboutRecall(const StoreError& e) {
    if (e.section == SavedGame::kRecallSection) return true;
    const std::string_view key = e.key;
    return key.size() > 4 && key.substr(0, 4) == "Game" &&
           std::all_of(key.begin() + 4, key.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Damage in the saved game's own values, as opposed to a file that cannot be reached.
bool damaged(const StoreError& e) {
    return e.kind == Kind::Damaged || e.kind == Kind::NotWhole || e.kind == Kind::TooLarge;
}

Message withStop(const Message& said) {
    const std::string text = english(said);
    return text.empty() || text.back() == '.' ? said : Message(MessageId::WithStop, {said});
}

// What could not be read, in brackets: the line and why, or the value and why.
Message why(const StoreError& e) {
    if (e.kind == Kind::Damaged && e.line > 0)
        return Message(MessageId::WhyLine, {Message::number(e.line), Message::plain(e.detail)});
    if (e.kind == Kind::Damaged) return Message(MessageId::Because, {Message::plain(e.detail)});
    return Message(MessageId::Because, {e.said()});
}

}  // namespace

Recovery Recovery::decide(const StoreResult<std::optional<SavedGame>>& state,
                          const std::optional<StoreError>& recall,
                          const StoreResult<frmMeter::Amounts>& books, bool metersStored,
                          const SavedGame& fresh, const std::string& file) {
    Recovery r;
    // Each part of the story goes on the message, and on its English.
    const auto tell = [&r](Message part) {
        r.said = r.said.empty() ? std::move(part) : Message(MessageId::Joined, {r.said, std::move(part)});
        r.message = english(r.said);
    };
    auto stopWith = [&](const StoreError& e) {
        r.stop = e;
        tell(Message(MessageId::RecoveryStopped, {withStop(e.said()), e.toDo()}));
        return r;
    };
    if (!books) return stopWith(books.error());
    const frmMeter::Amounts& m = *books;
    const int64_t held = int64_t{m[0]} - m[1] - m[2] + m[3];

    if (state && *state) {
        const SavedGame& saved = **state;
        // Credits with no books behind them: the meters were removed from the file.
        if (!metersStored && saved.gameType == kCreditsType && (saved.credits > 0 || saved.won > 0))
            return stopWith(StoreError{Kind::Damaged, "", file, 0,
                                       "the meters are missing while the saved game holds " +
                                           std::to_string(int64_t{saved.credits} + saved.won) + " credits",
                                       std::string(frmMeter::kSection)});
        r.game = saved;
    } else if (state || damaged(state.error())) {
        // Nothing saved, or nothing that reads: the balance is what the books say.
        if (held < 0 || held > kMaxCredits)
            return stopWith(StoreError{Kind::Damaged, "", file, 0,
                                       "the meters add up to " + std::to_string(held) +
                                           " credits held (in - out - played + won), which no balance can be",
                                       std::string(frmMeter::kSection)});
        if (state && held == 0 && !recall) return r;  // a first start, or books with nothing held
        r.game = fresh;
        r.game->credits = static_cast<int32_t>(held);
        r.game->recall.clear();
        if (!state) {
            r.stateAside = true;
            tell(Message(MessageId::SavedGameUnreadable,
                         {Message::plain(file), why(state.error()),
                          Message::plain(SettingsStore::asideSection(SavedGame::kStateSection))}));
        } else if (held > 0) {
            tell(Message(MessageId::SavedGameMissing, {Message::plain(file)}));
        }
        if (held > 0 || !state) tell(Message(MessageId::BalanceRestored, {Message::number(held)}));
        // The new saved game starts its recall afresh: the old one is kept, not written over.
        if (!recall && !r.message.empty()) {
            r.recallAside = true;
            tell(Message(MessageId::RecallKeptAside,
                         {Message::plain(SettingsStore::asideSection(SavedGame::kRecallSection))}));
        }
    } else {
        return stopWith(state.error());
    }

    if (recall) {
        r.game->recall.clear();
        r.recallAside = true;
        tell(Message(MessageId::RecallUnreadable,
                     {Message::plain(r.message.empty() ? "" : "\n\n"), Message::plain(file), why(*recall),
                      Message::plain(SettingsStore::asideSection(SavedGame::kRecallSection))}));
    }
    return r;
}

Recovery Recovery::read(SettingsStore& store, const frmMeter& meters, const SavedGame& fresh) {
    // A store that never keeps a saved game (the simulator's) has none to miss.
    if (!store.keepsSavedGame()) return {};
    const std::string file = store.location(frmMeter::kApp);
    std::optional<StoreError> failed;
    bool skipRecall = false;
    const SettingsStore::Lookup lookup = [&](std::string_view section,
                                             std::string_view key) -> std::optional<std::string> {
        if (skipRecall && section == SavedGame::kRecallSection) return std::nullopt;
        auto text = store.read(frmMeter::kApp, section, key);
        if (!text) {
            if (!failed) failed = text.error();
            return std::nullopt;
        }
        return *text;
    };
    auto readState = [&]() -> StoreResult<std::optional<SavedGame>> {
        failed.reset();
        auto saved = SavedGame::read(lookup, file);
        if (failed) return *failed;  // the file itself does not read: that reason first
        return saved;
    };
    StoreResult<std::optional<SavedGame>> state = readState();
    std::optional<StoreError> recall;
    // The recall is the last ten games shown again: losing it loses no credit.
    if (!state && aboutRecall(state.error())) {
        recall = state.error();
        skipRecall = true;
        state = readState();
    }
    return decide(state, recall, meters.totals(), meters.stored(), fresh, file);
}

StoreResult<> Recovery::keepAside(SettingsStore& store) const {
    if (!game || (!stateAside && !recallAside)) return {};
    std::vector<std::string_view> sections;
    if (stateAside) sections.push_back(SavedGame::kStateSection);
    if (recallAside) sections.push_back(SavedGame::kRecallSection);
    for (const std::string_view section : sections)
        if (const auto moved = store.setAsideDamagedLines(frmMeter::kApp, section); !moved)
            return moved.error();
    return store.updateMany(
        frmMeter::kApp,
        [&](const SettingsStore::Lookup& current) -> StoreResult<std::vector<SettingsStore::KeyWrite>> {
            std::vector<SettingsStore::KeyWrite> writes = game->writes(&current);
            std::vector<SettingsStore::KeyWrite> aside;
            for (const SettingsStore::KeyWrite& w : writes) {
                if (std::find(sections.begin(), sections.end(), w.section) == sections.end()) continue;
                const auto text = current(w.section, w.key);
                if (!text || *text == w.value || *text == "-") continue;
                const std::string side = SettingsStore::asideSection(w.section);
                // What an earlier recovery kept there stays.
                const auto taken = [&](const std::string& key) {
                    return current(side, key) || std::any_of(aside.begin(), aside.end(), [&](const auto& a) {
                               return a.section == side && a.key == key;
                           });
                };
                std::string key = w.key;
                for (int k = 2; taken(key); ++k) key = w.key + "." + std::to_string(k);
                aside.push_back({side, key, *text});
            }
            writes.insert(writes.end(), aside.begin(), aside.end());
            return writes;
        });
}

}  // namespace marroway
