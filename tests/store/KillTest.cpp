// Kills a process that keeps writing the meters and the games-played count
// through the real store, at random moments, and checks that every value on
// disk is one that was written and that the files always parse.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "store/QtSettingsStore.h"

namespace marroway {
namespace {

// Rounds recorded per total: each round the helper counts the game, then adds
// 1, 2, 3 and 5 to CredIn, CredOut, CredPlayed and CredWon.
struct Rounds {
    int64_t games = 0, in = 0, out = 0, played = 0, won = 0;
};

// Reads one "key=value" line of an INI file's text; -1 when absent or malformed.
int64_t rawValue(const QString& text, const QString& key, const QString& valuePattern) {
    const QRegularExpression line("^" + key + "=" + valuePattern + "$", QRegularExpression::MultilineOption);
    const auto m = line.match(text);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(StoreKill, EveryValueOnDiskWasWrittenAfterSigkillAtRandomMoments) {
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();
    std::mt19937 rng(20240517);  // fixed, so a failing run can be repeated
    Rounds last;
    int kills = 0;
    for (int round = 0; round < 60; ++round) {
        test::Helper h = test::startHelper({base});
        ASSERT_GT(h.pid, 0);
        char ready = 0;
        const bool started = read(h.out, &ready, 1) == 1;
        if (started) {
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 8000));
            kill(h.pid, SIGKILL);
        }
        const int status = test::finishHelper(h);
        ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself, status " << status;
        ++kills;

        // The files parse line by line, each value whole and in its plain or quoted form.
        const QString meters = fileText(dir.path() + "/Marroway.ini");
        const QString games = fileText(dir.path() + "/Games.ini");
        ASSERT_TRUE(meters.startsWith("[meters]\n")) << meters.toStdString();
        ASSERT_TRUE(games.startsWith("[Marroway]\n")) << games.toStdString();
        const int64_t in = rawValue(meters, "CredIn", "(\\d+)"), out = rawValue(meters, "CredOut", "(\\d+)"),
                      played = rawValue(meters, "CredPlayed", "(\\d+)"),
                      won = rawValue(meters, "CredWon", "(\\d+)"),
                      count = rawValue(games, "GamesPlayed", "\" (\\d+)\"");
        ASSERT_TRUE(in >= 0 && out >= 0 && played >= 0 && won >= 0 && count >= 0)
            << meters.toStdString() << games.toStdString();

        // Each meter holds a total it was given: a multiple of its step.
        EXPECT_EQ(out % 2, 0);
        EXPECT_EQ(played % 3, 0);
        EXPECT_EQ(won % 5, 0);
        const Rounds now{count, in, out / 2, played / 3, won / 5};
        // A writer steps the totals in this order, one round at a time, so
        // between two kills the later ones advance by the same number of
        // rounds or one fewer; a lost or torn write breaks that.
        const Rounds d{now.games - last.games, now.in - last.in, now.out - last.out, now.played - last.played,
                       now.won - last.won};
        EXPECT_TRUE(d.games >= 1 && d.games >= d.in && d.in >= d.out && d.out >= d.played &&
                    d.played >= d.won && d.won >= d.games - 1)
            << "round " << round << ": rounds added: games " << d.games << " in " << d.in << " out " << d.out
            << " played " << d.played << " won " << d.won;

        // What the store reads is what is on disk.
        QtSettingsStore store(dir.path());
        EXPECT_EQ(store.read("Marroway", "meters", "CredWon").value(), std::to_string(won));
        EXPECT_EQ(store.read("Games", "Marroway", "GamesPlayed").value(), " " + std::to_string(count));
        last = now;
        if (HasFailure()) break;
    }
    EXPECT_EQ(kills, 60);
    EXPECT_GT(last.games, 60);
    // A write cut short leaves at most its temporary file, which the next
    // write replaces, and never a lock that holds the next writer back.
    const QStringList leftovers = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QRegularExpression expected("^(Marroway|Games)\\.ini(\\.lock|\\.tmp)?$");
    for (const QString& name : leftovers) EXPECT_TRUE(expected.match(name).hasMatch()) << name.toStdString();
    RecordProperty("games", static_cast<int>(last.games));
    RecordProperty("files_after_kills", static_cast<int>(leftovers.size()));
    std::printf("games counted %lld, files left in the store directory: %s\n",
                static_cast<long long>(last.games), leftovers.join(' ').toStdString().c_str());
}

}  // namespace
}  // namespace marroway
