// Damage to the settings file never costs the player the balance: a group that
// cannot be read is set aside and the game goes on where the books allow it,
// a meter that is lost stops the money with the key named, and a saved game
// that is lost or damaged is rebuilt from the meters once the player has been
// told. Played through the real store on files edited as a person or a bad
// disk would leave them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>

#include "FileSizeLimit.h"
#include "MenuCredits.h"
#include "play/Form1.h"
#include "store/QtSettingsStore.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

// Boxes that also note the settings file as it stood when each message showed.
struct WatchingBoxes final : MessageBoxes {
    explicit WatchingBoxes(QString file) : file_(std::move(file)) {}
    void showFatal(const Message& text, const Message& title) override { inner.showFatal(text, title); }
    // Notes the text first, then the bytes on disk at that moment, before the caller gets control
    // back, so a test can tell what had been written by the time the player saw the message. The
    // two lists share indexes only as long as no askRetryOrQuit or askThreeWay comes in between,
    // since those add to messages alone.
    void showMessage(const Message& text, const Message&) override {
        messages.push_back(english(text));
        QFile f(file_);
        // A file that cannot be opened still adds an entry, an empty one, so that the lists stay
        // in step.
        fileWhenShown.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    // Agrees to whatever is asked, such as taking the credits out, and keeps no note of it, so
    // questions do not count in messages.
    bool askYesNo(const Message&, const Message&) override { return true; }
    bool askRetryOrQuit(const Message& text, const Message&) override {
        messages.push_back(english(text));
        return false;
    }
    int askThreeWay(const Message& text, const Message&, const std::array<Message, 3>&) override {
        messages.push_back(english(text));
        return 0;
    }
    VirtualBoxes inner;
    std::vector<std::string> messages;
    std::vector<QByteArray> fileWhenShown;

  private:
    QString file_;
};

// Each test starts from the same good file, played and quit in the constructor. A test then writes
// a damaged copy of it, calls start() to load that as a new run of the game would, and checks both
// what was told and what is on disk.
class DamagedStore : public ::testing::Test {
  protected:
    DamagedStore() {
        start();
        testmenu::addCredits(*form, 1000);
        // The cases that look for the line Muted=1 depend on this one toggle.
        form->ToggleMute();  // an options group in the file
        // Three games leave the lines Game1 to Game3 for the recall cases to damage and look for.
        for (int game = 0; game < 3; ++game) {
            form->cmdBet_Click(1);
            settle();
        }
        form->QuitCommand_Click();
        // A win not yet collected counts as the player's money, so both figures make up the
        // balance.
        balance = form->view().game.figures.played + form->view().game.figures.lblWonValue;
        good = file();
    }

    void start() {
        // The old game was handed the old store, so it has to go before that store is replaced on
        // the next line.
        form.reset();
        store = std::make_unique<QtSettingsStore>(dir.path());
        // Cleared before Form_Load, because loading is what shows the messages about damage.
        // Afterwards told() holds this start's messages and those of the play that follows.
        boxes.messages.clear();
        boxes.fileWhenShown.clear();
        form = std::make_unique<Form1>(
            Ports{vp.time, vp.time, vp.time, vp.time, vp.nullSurface, vp.silence, *store, vp.random, boxes});
        form->Form_Load();
    }
    // Waits in virtual time until the next game could be played. A failed ASSERT here leaves
    // settle() alone and the calling test runs on, so callers check the outcome themselves.
    void settle() {
        ASSERT_TRUE(vp.time.runUntil(
            [&] { return form->CanPlay() && !form->endOfGameTimer().isArmed() && form->view().IsReady; },
            60000));
        // The wait above does not look at the count-up timer, so 200 more of its steps are let
        // through for a win still being counted.
        vp.time.advanceMs(200 * Durations::kCountUpStepMs);
    }
    QString path() const { return dir.filePath("Marroway.ini"); }
    // A missing file and an empty one both give an empty array.
    QByteArray file() const {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file is closed when f goes out of scope, so a start() after this call reads the complete
    // text.
    void write(const QByteArray& bytes) {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Opens a store of its own on the folder, so the value comes from disk and not from what the
    // running game's store holds. A key that is absent gives an empty optional.
    std::optional<std::string> stored(const char* section, const char* key) {
        return QtSettingsStore(dir.path()).read("Marroway", section, key).value();
    }
    std::string told() const {
        std::string all;
        for (const std::string& m : boxes.messages) all += m + "\n";
        return all;
    }
    // A game is played to its end.
    void playsOn() {
        // A bet that is accepted puts a spin in flight at once; a game that holds the money back
        // leaves it empty.
        form->cmdBet_Click(1);
        ASSERT_TRUE(form->view().spin.has_value()) << told();
        settle();
        EXPECT_FALSE(form->view().spin.has_value());
    }
    // Takes every credit out through the menu; the Credits Out meter grows by them.
    void takesOut() {
        // Both numbers are read before the click that changes them. With 980 credits, a pending
        // win of 15 and a meter at 200, held is 995 and CredOut must read 1195 afterwards.
        const int32_t held = form->view().game.figures.played + form->view().game.figures.lblWonValue;
        const int64_t out = std::stoll(stored("meters", "CredOut").value_or("0"));
        form->Command2_Click();
        form->menu().cmdClear_Click();
        form->menu().cmdExit_Click();
        EXPECT_EQ(form->view().game.figures.played, 0) << told();
        EXPECT_EQ(stored("meters", "CredOut"), std::to_string(out + held)) << told();
    }

    // The order of these members matters: boxes takes its path from dir, and destruction runs
    // backwards, so the form goes before its store and the folder goes last.
    QTemporaryDir dir;
    // A fixed seed, so the games behind the good file can be repeated.
    VirtualPlatform vp{7};
    WatchingBoxes boxes{dir.filePath("Marroway.ini")};
    std::unique_ptr<QtSettingsStore> store;
    std::unique_ptr<Form1> form;
    int32_t balance = 0;
    QByteArray good;
};

// The file with one change made to its text.
QByteArray edited(QByteArray bytes, const char* pattern, const char* with) {
    // With MultilineOption, ^ and $ match at every line of the file. A pattern that matches
    // nothing returns the text unchanged, which is why the tests compare the result with good
    // before relying on it.
    return QString::fromUtf8(bytes)
        .replace(QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::MultilineOption),
                 QString::fromUtf8(with))
        .toUtf8();
}

TEST_F(DamagedStore, ADamagedOptionOrRecallIsSetAsideAndPlayAndTakeOutGoOn) {
    const struct {
        const char* what;
        const char* pattern;  // what is replaced in the file
        const char* with;
        const char* aside;  // the group the damaged text is kept in
        bool muted;         // the mute option survives
        bool recalled;      // the last ten games survive
    } cases[] = {
        {"an option line without '='", "^Muted=1$", "Muted=1\nVolume", "options-damaged", true, true},
        {"an option value that does not close", "^Muted=1$", "Muted=\"1", "options-damaged", false, true},
        {"a recall line without '='", "^Game2=.*$", "Game2", "recall-damaged", true, false},
        {"a recalled game that does not read", "^Game1=.*$", "Game1=1 2 3", "recall-damaged", true, false},
    };
    // In the first case the good Muted=1 line stands before the broken one and still counts; in
    // the second the option itself is broken and falls back to not muted. One bad recall line sets
    // all the recalled games aside, the undamaged ones too.
    for (const auto& c : cases) {
        write(edited(good, c.pattern, c.with));
        ASSERT_NE(file(), good) << c.what;
        start();
        const Form1View& v = form->view();
        EXPECT_FALSE(v.stateUnreadable) << c.what << ": " << v.stateUnreadable->message();
        EXPECT_EQ(v.game.figures.played + v.game.figures.lblWonValue, balance) << c.what << "\n" << told();
        EXPECT_EQ(form->options().muted(), c.muted) << c.what;
        EXPECT_EQ(v.recalled.empty(), !c.recalled) << c.what;
        // The player is told what was set aside, and where to look.
        EXPECT_NE(told().find(path().toStdString()), std::string::npos) << c.what << "\n" << told();
        EXPECT_NE(told().find(std::string("[") + c.aside + "]"), std::string::npos) << c.what << "\n"
                                                                                    << told();
        EXPECT_TRUE(file().contains(QByteArray("[") + c.aside + "]")) << c.what << "\n"
                                                                      << file().toStdString();
        playsOn();
        // Where the old games were set aside, the game just played has begun a new recall.
        EXPECT_FALSE(v.recalled.empty()) << c.what;
        takesOut();
        write(good);
        start();
    }
}

TEST_F(DamagedStore, AMissingMeterStopsTheMoneyWithTheKeyNamedAndTouchesNothing) {
    for (const char* key : {"CredIn", "CredOut", "CredPlayed", "CredWon"}) {
        // The pattern takes the line break as well, so the meter's line is gone altogether and no
        // blank line stays behind.
        const QByteArray damaged = edited(good, (std::string("^") + key + "=.*\n").c_str(), "");
        ASSERT_NE(damaged, good) << key;
        write(damaged);
        start();
        const Form1View& v = form->view();
        // ASSERT, because the next line reads through the optional.
        ASSERT_TRUE(v.stateUnreadable) << key;
        EXPECT_EQ(v.stateUnreadable->key, key);
        ASSERT_FALSE(boxes.messages.empty()) << key;
        EXPECT_NE(boxes.messages[0].find(key), std::string::npos) << boxes.messages[0];
        EXPECT_NE(boxes.messages[0].find("text editor"), std::string::npos) << boxes.messages[0];
        EXPECT_NE(form->meterReport().problem.find(key), std::string::npos) << form->meterReport().problem;
        form->cmdBet_Click(1);
        EXPECT_FALSE(v.spin.has_value()) << key;
        form->Command2_Click();
        form->menu().cmdClear_Click();
        form->menu().cmdExit_Click();
        // Compared byte for byte after a start, a bet and a take-out, so none of the three may
        // have written anything.
        EXPECT_EQ(file(), damaged) << key;
    }
    // No file, or an empty one, is a first start: nothing to tell, nothing held.
    for (const bool empty : {false, true}) {
        QFile::remove(path());
        if (empty) write({});
        start();
        EXPECT_FALSE(form->view().stateUnreadable) << form->view().stateUnreadable->message();
        EXPECT_EQ(told(), "");
        EXPECT_EQ(form->view().game.figures.played, 0);
        testmenu::addCredits(*form, 100);
        playsOn();
        // Exactly the credits just added, so the meters began from zero.
        EXPECT_EQ(stored("meters", "CredIn"), "100");
    }
}

TEST_F(DamagedStore, ALostSavedGameIsRebuiltFromTheBooksAfterThePlayerIsToldAndKeptAside) {
    const struct {
        const char* what;
        // The third pattern takes the [state] header and the lines after it, blank ones included,
        // up to the next line that opens with a bracket: "[state]\nCredits=5\n\n[recall]\n"
        // becomes "[recall]\n".
        const char* pattern;
        const char* with;
        const char* kept;  // the damaged text kept in [state-damaged]
    } cases[] = {
        {"a state line without '='", "^Credits=.*$", "Credits", "Line"},
        {"a state value that is no number", "^Credits=.*$", "Credits=lots", "Credits=lots"},
        {"a saved game cut from the file", "^\\[state\\]\\n(?:[^\\[\\n].*\\n|\\n)*", "", nullptr},
    };
    // The balance by the meters is in - out - played + won: 1000 in, 0 out, 27 played and 12 won
    // make 985. It is worked out once, while the good file is still on disk, because the cases
    // below damage the file and play on.
    const int64_t books = [&] {
        int64_t sum = 0;
        for (const auto& [key, sign] :
             {std::pair{"CredIn", 1}, {"CredOut", -1}, {"CredPlayed", -1}, {"CredWon", 1}})
            sum += sign * std::stoll(stored("meters", key).value());
        return sum;
    }();
    for (const auto& c : cases) {
        const QByteArray damaged = edited(good, c.pattern, c.with);
        ASSERT_NE(damaged, good) << c.what;
        write(damaged);
        start();
        const Form1View& v = form->view();
        EXPECT_FALSE(v.stateUnreadable) << c.what << ": " << v.stateUnreadable->message();
        EXPECT_EQ(v.game.figures.played, books) << c.what;
        // Also guards the reads of fileWhenShown[0] below.
        ASSERT_EQ(boxes.messages.size(), 1u) << c.what << "\n" << told();
        EXPECT_NE(told().find("balance of " + std::to_string(books) + " credits was restored"),
                  std::string::npos)
            << told();
        // Nothing was written before the player had seen it.
        EXPECT_EQ(boxes.fileWhenShown[0], damaged) << c.what;
        const QByteArray after = file();
        if (c.kept) {
            // The search starts at the group's header, so the same text earlier in the file does
            // not count.
            const int aside = after.indexOf("[state-damaged]");
            ASSERT_GE(aside, 0) << after.toStdString();
            EXPECT_NE(after.indexOf(c.kept, aside), -1) << after.toStdString();
        }
        // The last games are not written over either.
        const int recallAside = after.indexOf("[recall-damaged]");
        // Losing the saved game moves the recall aside as well, though its own lines were
        // undamaged.
        ASSERT_GE(recallAside, 0) << c.what << "\n" << after.toStdString();
        EXPECT_NE(after.indexOf("\nGame3=", recallAside), -1) << after.toStdString();
        playsOn();
        takesOut();
        write(good);
    }
}

using test::FileSizeLimit;

TEST(StoreAtStart, AStoreThatCannotBeWrittenOffersRetryOrQuitWithWhatToDoBeforeAnythingElse) {
    const struct {
        const char* what;
        std::function<void(const QString& file)> spoil;
        std::function<void(const QString& file)> mend;
        const char* todo;
    } cases[] = {
        {"a full disk", [](const QString&) {}, [](const QString&) {},
         "Free some space on the disk that holds"},
        {"a read-only file", [](const QString& file) { QFile(file).setPermissions(QFileDevice::ReadOwner); },
         [](const QString& file) {
             QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         "writable for you"},
    };
    for (const auto& c : cases) {
        for (const bool retry : {false, true}) {
            QTemporaryDir dir;
            const QString file = dir.filePath("Marroway.ini");
            {
                // Leaves a settings file with zero meters for spoil to work on; this store is gone
                // before the fault is set.
                QtSettingsStore first(dir.path());
                ASSERT_TRUE(frmMeter(first).commit({0, 0, 0, 0}, {}));
            }
            c.spoil(file);
            std::optional<FileSizeLimit> full;
            // 16 bytes cannot hold the meters: "[meters]" and "CredIn=0" with their line breaks
            // already take 18. The limit covers the whole process, and the optional lifts it at
            // the end of the round if the handler below has not.
            if (std::string(c.what) == "a full disk") full.emplace(16);
            VirtualPlatform vp;
            QtSettingsStore store(dir.path());
            // The fault is mended before either answer is given, so a retry succeeds and one
            // warning is all there is. With quit, the form asks to be closed instead.
            vp.boxes.retry = [&] {
                full.reset();
                c.mend(file);
                return retry;
            };
            Form1 form(Ports{vp.time, vp.time, vp.time, vp.time, vp.nullSurface, vp.silence, store, vp.random,
                             vp.boxes});
            form.Form_Load();
            ASSERT_EQ(vp.boxes.warnings.size(), 1u) << c.what;
            const std::string& told = vp.boxes.warnings[0];
            EXPECT_NE(told.find(c.todo), std::string::npos) << told;
            EXPECT_NE(told.find(dir.path().toStdString()), std::string::npos) << told;
            EXPECT_EQ(told.find(".lock"), std::string::npos) << told;
            EXPECT_EQ(form.view().closeRequested, !retry) << c.what;
            EXPECT_TRUE(vp.boxes.messages.empty()) << vp.boxes.messages.front();
            EXPECT_FALSE(QFile::exists(file + ".check"));
        }
    }
}

TEST(StoreAtStart, AnOptionThatCannotBeKeptIsToldOnceHoweverOftenItIsPressed) {
    VirtualPlatform vp;
    Form1 form(vp.ports());
    form.Form_Load();
    // Set after Form_Load, so that the start itself goes through and the options are what fails.
    vp.settings.failWrites = true;
    // Three rounds with two mute controls each make six changes that cannot be kept, against the
    // single message expected below.
    for (int press = 0; press < 3; ++press) {
        form.ToggleMute();
        form.Command2_Click();
        form.menu().chkMute_Click();
        form.menu().cmdExit_Click();
    }
    ASSERT_EQ(vp.boxes.messages.size(), 1u);
    EXPECT_NE(vp.boxes.messages[0].find("Free some space"), std::string::npos) << vp.boxes.messages[0];
}

}  // namespace
}  // namespace marroway
