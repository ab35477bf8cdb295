// The kill soak: the game plays under auto play with the real store on disk in
// a child process, which is killed with SIGKILL at random moments, again and
// again. After every kill the store must parse, no meter and no games-played
// count may have gone down, the stored values must be those the child last
// reported plus at most the steps of the one game in flight, and the next
// start must not wait on a lock the killed child left behind. Every start goes
// on with what the game kept: the meters on disk account for its balance to
// the credit (in - out - played + won = balance; a pending win reaches Won when
// collected, a stake in flight is in Played). At the end a last start takes
// everything out, and in - out - played + won must be 0.
//
// MARROWAY_KILLS sets the number of kills (40 by default, for CI).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "store/QtSettingsStore.h"

namespace marroway {
namespace {

using Clock = std::chrono::steady_clock;

// What the store holds: games counted, then CredIn, CredOut, CredPlayed, CredWon.
using Stored = std::array<int64_t, 5>;
constexpr std::array<const char*, 5> kNames = {"GamesPlayed", "CredIn", "CredOut", "CredPlayed", "CredWon"};

// A child's report after a settled game: the store's values, its credits and pending win.
struct Report {
    Stored stored{};
    int64_t credits = 0, pending = 0;
};

struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string printed;
};

Child startPlayer(const std::string& dir, uint64_t seed) {
    const test::Helper h = test::startProgram(KILL_PLAYER, {dir, std::to_string(seed)});
    Child c;
    c.pid = h.pid;
    c.out = h.out;
    return c;
}

// Collects what the child prints until `until` holds or the deadline passes; false on end of output.
template <class Until>
bool readUntil(Child& c, Clock::time_point deadline, Until until) {
    while (!until()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return true;
        pollfd p{c.out, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(c.out, buf, sizeof buf);
        if (n <= 0) return false;
        c.printed.append(buf, static_cast<size_t>(n));
    }
    return true;
}

// The start line "R <credits> <pending> <stake in flight>", once complete.
std::optional<std::array<int64_t, 3>> startReport(const std::string& printed) {
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof() || line.rfind("R ", 0) != 0) continue;
        std::istringstream fields(line.substr(2));
        std::array<int64_t, 3> r{};
        for (auto& v : r) fields >> v;
        if (fields) return r;
    }
    return std::nullopt;
}

// The last complete report line, if any.
std::optional<Report> lastReport(const std::string& printed) {
    std::optional<Report> last;
    std::istringstream lines(printed);
    for (std::string line; std::getline(lines, line);) {
        if (lines.eof() || line.rfind("S ", 0) != 0) continue;  // the last line may be cut short
        std::istringstream fields(line.substr(2));
        Report r;
        for (auto& v : r.stored) fields >> v;
        fields >> r.credits >> r.pending;
        if (fields) last = r;
    }
    return last;
}

// Reads the two store files as text. Each is absent (nothing stored yet) or
// its section followed by known keys with whole numbers; an absent key is 0.
std::optional<Stored> parseStore(const QString& dir, std::string& why) {
    Stored s{};
    struct File {
        const char* name;
        const char* section;
        std::vector<std::pair<QString, size_t>> keys;  // key, index into Stored
        const char* valuePattern;
    };
    const std::array<File, 2> files = {
        File{"Games.ini", "[Marroway]", {{"GamesPlayed", 0}}, "^\" (\\d+)\"$"},
        File{"Marroway.ini",
             "[meters]",
             {{"CredIn", 1}, {"CredOut", 2}, {"CredPlayed", 3}, {"CredWon", 4}},
             "^(\\d+)$"}};
    for (const File& file : files) {
        QFile f(dir + "/" + file.name);
        if (!f.exists()) continue;
        if (!f.open(QIODevice::ReadOnly)) {
            why = std::string(file.name) + " cannot be read";
            return std::nullopt;
        }
        const QString text = QString::fromUtf8(f.readAll());
        QStringList lines = text.split('\n');
        if (lines.size() < 2 || lines.front() != file.section || !lines.back().isEmpty()) {
            why = std::string(file.name) + " does not parse:\n" + text.toStdString();
            return std::nullopt;
        }
        lines.removeFirst();
        lines.removeLast();
        // The meters come first; the saved game's groups ("[state]", "[recall]") follow them.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith('[') || lines[i].isEmpty()) {
                lines = lines.mid(0, i);
                break;
            }
        }
        const QRegularExpression value(file.valuePattern);
        for (const QString& line : lines) {
            const auto& keys = file.keys;
            const auto it = std::find_if(keys.begin(), keys.end(),
                                         [&](const auto& k) { return line.startsWith(k.first + "="); });
            const auto m =
                it == keys.end() ? QRegularExpressionMatch() : value.match(line.mid(it->first.size() + 1));
            if (!m.hasMatch()) {
                why = std::string(file.name) + " holds the line \"" + line.toStdString() + "\"";
                return std::nullopt;
            }
            s[it->second] = m.captured(1).toLongLong();
        }
    }
    // The store reads the same values from the files.
    QtSettingsStore store(dir);
    const auto games = store.read("Games", "Marroway", "GamesPlayed");
    if (s[0] != 0 && (!games || !games.value() || *games.value() != " " + std::to_string(s[0]))) {
        why = "the store reads another GamesPlayed than the file holds";
        return std::nullopt;
    }
    return s;
}

int killCount() {
    const char* text = std::getenv("MARROWAY_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 40;
}

TEST(KillSoak, StoreSurvivesSigkillOfAPlayingGameAtRandomMoments) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    const int kills = killCount();
    std::mt19937_64 rng(20240611);  // fixed, so a failing run can be repeated
    std::uniform_int_distribution<int> afterStart(0, 400), duringStart(0, 150);

    Stored onDisk{};          // what the store held after the last kill
    int64_t lostCredits = 0;  // credits a start did not find that the meters hold for it
    int64_t pendingAtStarts = 0;
    int restarts = 0, inFlightAtStarts = 0;
    const auto balance = [](const Stored& s) { return s[1] - s[2] - s[3] + s[4]; };
    double worstStartMs = 0, sumStartMs = 0;
    int starts = 0, killedInStart = 0, games = 0, emptyLocks = 0;
    for (int round = 0; round < kills; ++round) {
        const uint64_t seed = rng();
        const auto spawned = Clock::now();
        Child c = startPlayer(base, seed);
        ASSERT_GT(c.pid, 0);

        // One kill in four lands within 150 ms of the spawn, mostly while the
        // game starts and stores its first values; the others while it plays.
        bool alive = true;
        if (rng() % 4 == 0) {
            alive = readUntil(c, spawned + std::chrono::milliseconds(duringStart(rng)), [] { return false; });
            ++killedInStart;
        } else {
            alive = readUntil(c, spawned + std::chrono::seconds(20),
                              [&] { return startReport(c.printed).has_value(); });
            const auto restored = startReport(c.printed);
            ASSERT_TRUE(restored) << "round " << round
                                  << ": no start within 20 s (a stale lock?); printed: " << c.printed;
            // What the last kill left is all there: the meters account for the balance.
            const int64_t held = (*restored)[0];
            lostCredits += std::llabs(balance(onDisk) - held);
            EXPECT_EQ(balance(onDisk), held) << "round " << round << ": started with " << held
                                             << " credits, the meters say " << balance(onDisk);
            restarts += 1;
            pendingAtStarts += (*restored)[1];
            inFlightAtStarts += (*restored)[2] > 0 ? 1 : 0;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
            worstStartMs = std::max(worstStartMs, ms);
            sumStartMs += ms;
            ++starts;
            if (alive)
                alive = readUntil(c, Clock::now() + std::chrono::milliseconds(afterStart(rng)),
                                  [] { return false; });
        }
        ASSERT_TRUE(alive) << "round " << round << ": the game ended by itself: " << c.printed;
        kill(c.pid, SIGKILL);
        readUntil(c, Clock::now() + std::chrono::seconds(5), [] { return false; });
        close(c.out);
        int status = 0;
        waitpid(c.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": " << c.printed;
        ASSERT_EQ(c.printed.find("M "), std::string::npos) << "round " << round << ": " << c.printed;

        std::string why;
        const auto now = parseStore(dir.path(), why);
        ASSERT_TRUE(now) << "round " << round << ": " << why;

        // The last report of this run, or the store as the run found it (no credits, no win).
        const auto reported = lastReport(c.printed);
        const auto started = startReport(c.printed);
        const Report last =
            reported ? *reported : Report{onDisk, started ? (*started)[0] : 0, started ? (*started)[1] : 0};
        // The steps of the one game in flight after that report: a take-out, the
        // win collected, credits added, the game counted, its stake.
        const Stored step{1, 5000, last.credits + last.pending, 45, last.pending};
        for (size_t k = 0; k < now->size(); ++k) {
            EXPECT_GE((*now)[k], onDisk[k]) << "round " << round << ": " << kNames[k] << " went down";
            EXPECT_TRUE((*now)[k] == last.stored[k] || (*now)[k] == last.stored[k] + step[k])
                << "round " << round << ": " << kNames[k] << " is " << (*now)[k] << ", last reported "
                << last.stored[k] << ", one game in flight adds " << step[k];
        }
        if (HasFailure()) break;
        // A kill between creating a lock and writing the owner into it leaves
        // an empty one, which the next start waits out (briefly).
        for (const char* lock : {"/Games.ini.lock", "/Marroway.ini.lock"}) {
            const QFileInfo info(dir.path() + lock);
            if (info.exists() && info.size() == 0) ++emptyLocks;
        }
        games += static_cast<int>((*now)[0] - onDisk[0]);
        onDisk = *now;
    }
    // The last start: a game in flight finishes, everything is taken out.
    {
        Child c;
        const test::Helper h = test::startProgram(KILL_PLAYER, {base, "1", "final"});
        c.pid = h.pid;
        c.out = h.out;
        readUntil(c, Clock::now() + std::chrono::seconds(60), [] { return false; });
        close(c.out);
        int status = 0;
        waitpid(c.pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.printed;
        const auto restored = startReport(c.printed);
        ASSERT_TRUE(restored) << c.printed;
        EXPECT_EQ(balance(onDisk), (*restored)[0]) << "the last start";
        lostCredits += std::llabs(balance(onDisk) - (*restored)[0]);
        const size_t at = c.printed.find("\nF ");
        ASSERT_NE(at, std::string::npos) << c.printed;
        std::istringstream fields(c.printed.substr(at + 3));
        std::array<int64_t, 6> f{};
        for (auto& v : f) fields >> v;
        ASSERT_TRUE(fields) << c.printed;
        std::printf(
            "at the end, all taken out: in %lld, out %lld, played %lld, won %lld; "
            "in - out - played + won = %lld\n",
            static_cast<long long>(f[0]), static_cast<long long>(f[1]), static_cast<long long>(f[2]),
            static_cast<long long>(f[3]), static_cast<long long>(f[0] - f[1] - f[2] + f[3]));
        EXPECT_EQ(f[0] - f[1] - f[2] + f[3], 0);
        EXPECT_EQ(f[4], 0);
        EXPECT_EQ(f[5], 0);
    }
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    std::printf("kills %d (%d while starting), games counted %d\n", kills, killedInStart, games);
    std::printf("start to first stored credits: worst %.0f ms, mean %.0f ms over %d starts\n", worstStartMs,
                starts ? sumStartMs / starts : 0.0, starts);
    std::printf("empty locks left by kills %d; files left: %s\n", emptyLocks,
                files.join(' ').toStdString().c_str());
    std::printf("restarts checked %d: %d with a game in flight, %lld credits of pending wins carried over\n",
                restarts, inFlightAtStarts, static_cast<long long>(pendingAtStarts));
    std::printf("credits lost at the kills %lld in all (%.0f a kill)\n", static_cast<long long>(lostCredits),
                static_cast<double>(lostCredits) / kills);
    EXPECT_EQ(lostCredits, 0);
    RecordProperty("worst_start_ms", static_cast<int>(worstStartMs));
}

}  // namespace
}  // namespace marroway
