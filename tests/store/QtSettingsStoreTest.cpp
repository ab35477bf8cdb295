// The settings store on disk: values come back exactly, also in another
// process and through QSettings; names cannot reach other keys or files; a
// file the store does not fully understand is never rewritten; every failure
// says why; writers hold the file's lock from read to write, and a killed
// one holds nobody back.
#include "store/QtSettingsStore.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "FileSizeLimit.h"
#include "StoreTestSupport.h"
#include "screens/GamesPlayed.h"
#include "screens/frmMeter.h"

namespace marroway {
namespace {

using Kind = StoreError::Kind;

// Members are initialised in the order they are declared, and base is built from root and store
// from base, so that order must stay. The store's folder lies one level below the temporary one,
// which lets a test see whether anything was made beside it. gtest builds a new fixture for each
// test, so no test sees another's files.
struct StoreTest : ::testing::Test {
    QTemporaryDir root;
    QString base = root.path() + "/config";
    QtSettingsStore store{base};
    std::string baseDir() const { return base.toStdString(); }

    // The name may carry folders, as in "case0/Marroway.ini", so the parent path is made first.
    // Opening with WriteOnly cuts an existing file to nothing before the new bytes go in. The
    // ASSERT leaves only this helper when it fails; the calling test goes on.
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(base + "/" + name);
        QDir().mkpath(QFileInfo(f).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file, a folder and a pipe all give empty bytes, the same as an empty file. A
    // before-and-after comparison on such a path therefore says nothing about its kind.
    QByteArray fileBytes(const QString& name) {
        QFile f(base + "/" + name);
        if (!QFileInfo(f).isFile()) return {};  // opening a named pipe would wait for a writer
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Hidden entries are listed too, so a leftover whose name starts with a dot would show. QDir
    // sorts by name by default, which is what lets a caller compare the result with a fixed list.
    QStringList files() const {
        return QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Values as the game and a hand edit might leave them, with every character
// that needs quoting or an escape in QSettings' form.
const char* const kValues[] = {" 12",
                               "0",
                               "",
                               "-2147483648",
                               "a,b",
                               "@x",
                               "@@y",
                               "@Rect(1 2 3 4)",
                               "x=y;z",
                               "\"q\"",
                               "tab\there",
                               "two\nlines",
                               "ünï",
                               "  both  ",
                               "back\\slash",
                               "#hash",
                               "ctl\x01"
                               "a",
                               "\x7f",
                               "end ",
                               ";lead",
                               "[sec]",
                               "a\"b",
                               "é,x"};

// The values go one after another into the same key, so each write must also fully replace the
// form of the one before, for example a quoted value by a bare one. The second process shows that
// the value comes from the disk and not from something this store remembers.
TEST_F(StoreTest, ValuesComeBackExactlyInThisAndAnotherProcess) {
    for (const char* v : kValues) {
        ASSERT_TRUE(store.write("Marroway", "meters", "CredIn", v)) << v;
        EXPECT_EQ(store.read("Marroway", "meters", "CredIn").value(), v);
        EXPECT_EQ(test::readInFreshProcess(baseDir(), "Marroway", "meters", "CredIn"), v);
    }
    // Nothing stored is a successful answer without a value, not an error. It holds for a key
    // missing from an existing file and, in the next check, for a file that does not exist.
    EXPECT_EQ(store.read("Marroway", "meters", "CredOut").value(), std::nullopt);
    EXPECT_EQ(store.read("Nobody", "meters", "CredIn").value(), std::nullopt);
}

TEST_F(StoreTest, FilesStayReadableBothWaysWithQSettings) {
    int i = 0;
    for (const char* v : kValues) {
        // A file of each per value: QSettings keeps a parsed copy of each file it has read.
        const std::string ours = "Ours" + std::to_string(i), theirs = "Theirs" + std::to_string(i++);
        ASSERT_TRUE(store.write(ours, "meters", "CredIn", v)) << v;
        // QSettings is the judge of the form here. It would split a bare a,b into a list and turn
        // a bare @Rect(1 2 3 4) into a rectangle, and neither would give the text back through
        // toString(), so the store has to quote or escape them.
        QSettings reader(store.fileFor(ours), QSettings::IniFormat);
        EXPECT_EQ(reader.status(), QSettings::NoError) << v;
        EXPECT_EQ(reader.value("meters/CredIn").toString().toStdString(), v)
            << fileBytes(QString::fromStdString(ours) + ".ini").toStdString();

        {
            // QSettings may hold a change in memory until it is synced or destroyed. The inner
            // block ends its life, and so puts the file on disk, before the store reads it.
            QSettings writer(store.fileFor(theirs), QSettings::IniFormat);
            writer.setValue("meters/CredIn", QString::fromUtf8(v));
        }
        EXPECT_EQ(store.read(theirs, "meters", "CredIn").value(), v)
            << fileBytes(QString::fromStdString(theirs) + ".ini").toStdString();
    }
}

TEST_F(StoreTest, AWriteChangesOnlyItsOwnLinesAndKeepsEveryOtherByteForByte) {
    // The file mixes what a write must leave alone: a comment, a key outside the meters, a typed
    // value, a quoted list and the group [%General].
    writeFile("Marroway.ini",
              "; kept comment\n[General]\nroot=1\n\n[meters]\nCredIn=5\nCredOut=@Rect(1 2 3 4)\n"
              "CredPlayed=00\nCredWon=0\nOther=\"x, y\"\n\n[%General]\nk=v\n");
    frmMeter meters(store);
    EXPECT_EQ(meters.AddToCreditsIn(1).value(), 6);
    // A value of another type is no whole number: refused, and kept as written.
    const auto out = meters.AddToCreditsOut(1);
    ASSERT_FALSE(out);
    EXPECT_EQ(out.error().kind, Kind::NotWhole);
    EXPECT_NE(out.error().message().find("\"@Rect(1 2 3 4)\""), std::string::npos) << out.error().message();
    // Two values differ from the file above: CredIn went from 5 to 6 and CredPlayed from 00 to 0.
    // The generation, counted from none, stands at 2 to match, so the refused add to CredOut left
    // no trace. The [store] group goes to the end after a blank line, and the groups before it
    // keep their places.
    EXPECT_EQ(fileBytes("Marroway.ini").toStdString(),
              "; kept comment\n[General]\nroot=1\n\n[meters]\nCredIn=6\nCredOut=@Rect(1 2 3 4)\n"
              "CredPlayed=0\nCredWon=0\nOther=\"x, y\"\n\n[%General]\nk=v\n\n[store]\nGeneration=2\n");
    // In QSettings' form [General] holds the keys without a group, and a group really named
    // General is written [%General]. The store must follow that, so the name General finds k=v and
    // not root=1.
    EXPECT_EQ(store.read("Marroway", "General", "k").value(), "v");

    // A file that starts with a byte-order mark and ends its lines with CR LF keeps both.
    writeFile("Games.ini", "\xEF\xBB\xBF[Marroway]\r\nGamesPlayed=\" 41\"\r\n");
    // The stored text is " 41" with its leading space, and the quotes keep that space from being
    // dropped on reading. The count goes up and the text keeps both the space and the quotes. The
    // added [store] lines end in CR LF like the rest of the file.
    EXPECT_EQ(countGamePlayed(store).value(), 42);
    EXPECT_EQ(fileBytes("Games.ini"),
              "\xEF\xBB\xBF[Marroway]\r\nGamesPlayed=\" 42\"\r\n\r\n[store]\r\nGeneration=1\r\n");
}

TEST_F(StoreTest, NamesStayApartAndInsideTheBaseDirectory) {
    using namespace std::string_view_literals;
    // The last row needs the sv suffix: its length comes from the literal, so the zero byte and
    // the k after it belong to the name. As a plain C string it would end at "s".
    const struct {
        std::string_view app, section, key;
    } names[] = {
        {"A", "s/k", "x"},    {"A", "s", "k/x"},     {"A", "s\\k", "x"},  {"A", "s", "k\\x"},
        {"A", "s", "K/x"},    {"A", "General", "x"}, {"A", "s%2Fk", "x"}, {"A/s", "k", "x"},
        {"A\\s", "k", "x"},   {"../A", "s", "k"},    {"..", "s", "k"},    {".", "s", "k"},
        {"A.ini", "s", "k"},  {"/etc/A", "s", "k"},  {"A", "s k", "x=y"}, {"A", "[s]", ";k"},
        {"A", "s\0k"sv, "x"},
    };
    // Each triple is stored with its own number, 0 for the first row and 16 for the last.
    int i = 0;
    for (const auto& n : names)
        ASSERT_TRUE(store.write(n.app, n.section, n.key, std::to_string(i++))) << n.app;
    // All writes come before the first read, and the numbering starts again so that each row
    // expects its own number. If two rows shared a place, the later write would have replaced the
    // earlier number. Joined with a slash, for example, section s/k with key x and section s with
    // key k/x would both become s/k/x.
    i = 0;
    for (const auto& n : names)
        EXPECT_EQ(store.read(n.app, n.section, n.key).value(), std::to_string(i++))
            << n.app << "|" << n.section << "|" << n.key;

    // Every file is a direct child of the base directory, and nothing lies beside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"config"});
    // The walk goes into subfolders and takes hidden entries, so a name such as A/s or ../A that
    // had been used as a path would show up as a folder or as a file deeper down.
    QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        EXPECT_EQ(info.absolutePath(), QDir(base).absolutePath()) << info.filePath().toStdString();
        // With the folder check above, this also rules out an empty folder left directly in the
        // base directory.
        EXPECT_TRUE(info.isFile()) << info.filePath().toStdString();
    }
}

TEST_F(StoreTest, EmptyNamesAndAFileInPlaceOfTheFolderAreRefusedWithAReason) {
    for (const auto& [app, section, key] :
         {std::array<const char*, 3>{"", "s", "k"}, {"A", "", "k"}, {"A", "s", ""}}) {
        // One of the three names is empty in each case, and each must stop the write before a
        // value is stored under a name that cannot be told from no name.
        const auto written = store.write(app, section, key, "1");
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().message().find("empty"), std::string::npos) << written.error().message();
    }
    // Reading is milder than writing: nothing can have been stored under an empty name, so the
    // answer is "no value" and not an error.
    EXPECT_EQ(store.read("A", "", "k").value(), std::nullopt);

    writeFile("plain-file", "not a directory");
    // The base directory would have to lie below a regular file, so no mkdir can make it, not even
    // for root.
    QtSettingsStore blocked(base + "/plain-file/below");
    const auto counted = countGamePlayed(blocked);
    ASSERT_FALSE(counted);
    EXPECT_NE(counted.error().message().find("folder cannot be made"), std::string::npos)
        << counted.error().message();
    EXPECT_EQ(blocked.read("Games", "Marroway", "GamesPlayed").value(),
              std::nullopt);  // nothing pretends to be stored
}

TEST_F(StoreTest, AFileTheStoreCannotFullyUnderstandIsRefusedByLineAndNeverRewritten) {
    // The first two files end without a newline. CredOut=2345 looks whole, but it could be the
    // front of 234567, so the store takes the line end as the proof that a line is complete and
    // refuses the value instead of using a shortened total.
    const struct {
        // QByteArray built from a plain literal stops at the first zero byte, so the zero-byte
        // case gives its length: 9 bytes for the group line, 8 for CredIn=5, then the zero and the
        // newline make 19.
        QByteArray file;
        // Lines are counted from 1, with the group header as the first line of these files.
        int line;
        const char* reason;
    } cases[] = {
        {"[meters]\nCredIn=123456\nCredOut=234567\nCredPl", 4, "cut off"},
        {"[meters]\nCredIn=123456\nCredOut=2345", 3, "cut off"},
        {"[meters]\nCredIn=5\nCredPl\nCredWon=7\n", 3, "no '=' in \"CredPl\""},
        {"[meters]\nCredIn=5\nCredOut=\xff\xfe\n", 3, "not UTF-8"},
        {"[meters\nCredIn=5\n", 1, "without its ']'"},
        {"[meters]\nCredIn=\"5\n", 2, "not closed"},
        {"[meters]\nCredIn=5\\\nCredOut=1\n", 2, "backslash at the end"},
        {"[meters]\nCredIn=\\u0035\n", 2, "unknown escape \\u"},
        {QByteArray("[meters]\nCredIn=5\0\n", 19), 2, "zero byte"},
        {"[meters]\n=5\n", 2, "without a name"},
    };
    for (const auto& c : cases) {
        writeFile("Marroway.ini", c.file);
        const std::string shown = c.file.toStdString();
        const auto read = store.read("Marroway", "meters", "CredIn");
        // CredIn itself is whole in several of these files, yet reading it fails, because one
        // damaged line makes its whole group unreadable.
        ASSERT_FALSE(read) << shown;
        EXPECT_EQ(read.error().kind, Kind::Damaged) << shown;
        EXPECT_EQ(read.error().line, c.line) << shown;
        EXPECT_NE(read.error().detail.find(c.reason), std::string::npos) << read.error().detail;

        // The same damage is met again through the meter form, which must pass the store's error
        // on with the file's path and line instead of starting from 0.
        frmMeter meters(store);
        const auto added = meters.AddToCreditsIn(1);
        ASSERT_FALSE(added) << shown;
        const std::string says = added.error().message();
        EXPECT_NE(says.find(store.fileFor("Marroway").toStdString() + " is damaged at line " +
                            std::to_string(c.line)),
                  std::string::npos)
            << says;
        // The refused add must leave the damaged bytes as they were, so that a person can still
        // recover the numbers from them.
        EXPECT_EQ(fileBytes("Marroway.ini"), c.file);
    }
}

TEST_F(StoreTest, ADamagedLineStopsOnlyItsOwnGroupAndIsSetAsideForAPersonToRead) {
    const QByteArray meters = "[meters]\nCredIn=1000\nCredOut=0\nCredPlayed=4\nCredWon=0\n";
    const struct {
        // The case with a zero byte gives its length for the same reason as in the test above: 10
        // + 8 + 10 + 12 bytes make 40.
        QByteArray options;  // the [options] group, with one line that cannot be read
        int line;            // that line in the whole file
        // The kept text has to be readable itself, so it may differ from the damaged bytes: the
        // invalid byte \xff becomes U+FFFD and the zero byte is left out.
        std::string aside;   // how the line is kept
    } cases[] = {
        {"[options]\nMuted=1\nVolume\nQuickStop=1\n", 9, "Volume"},
        {"[options]\nMuted=1\nVolume=\"40\nQuickStop=1\n", 9, "Volume=\"40"},
        {"[options]\nMuted=1\nVolume=4\xff\nQuickStop=1\n", 9, "Volume=4\uFFFD"},
        {QByteArray("[options]\nMuted=1\nVol\0ume=4\nQuickStop=1\n", 40), 9, "Volume=4"},
    };
    for (const auto& c : cases) {
        const QByteArray file = meters + "\n" + c.options;
        const std::string shown = file.toStdString();
        writeFile("Marroway.ini", file);
        // A store goes on from the books it first saw, so a file rewritten by the test needs a
        // store that has seen nothing yet.
        QtSettingsStore fresh(base);

        // The books read; the damaged group gives nothing, and says where.
        EXPECT_EQ(fresh.read("Marroway", "meters", "CredIn").value(), "1000") << shown;
        const auto muted = fresh.read("Marroway", "options", "Muted");
        ASSERT_FALSE(muted) << shown;
        EXPECT_EQ(muted.error().kind, Kind::Damaged);
        EXPECT_EQ(muted.error().line, c.line);
        EXPECT_EQ(muted.error().section, "options");
        EXPECT_NE(
            muted.error().message().find("at line " + std::to_string(c.line) + ", in its [options] group"),
            std::string::npos)
            << muted.error().message();
        // Nothing is written over a line that cannot be read.
        const auto refused = fresh.write("Marroway", "meters", "CredIn", "1001");
        // The write is meant for [meters], which is whole, and is refused because of a line in
        // [options]. Reading is judged group by group, writing by the whole file.
        ASSERT_FALSE(refused) << shown;
        EXPECT_EQ(refused.error().line, c.line);
        EXPECT_EQ(fileBytes("Marroway.ini"), file);

        // Set aside, the line is kept apart and everything else reads and writes again.
        const auto moved = fresh.setAsideDamagedLines("Marroway", "options");
        ASSERT_TRUE(moved) << moved.error().message();
        // The answer is the number of lines moved. Here it is 1: Muted and QuickStop in the same
        // group are whole and stay where they are.
        EXPECT_EQ(*moved, 1);
        EXPECT_EQ(fresh.read("Marroway", "options", "Muted").value(), "1") << shown;
        EXPECT_EQ(fresh.read("Marroway", "options", "Volume").value(), std::nullopt) << shown;
        // The line goes to a group named after its own with "-damaged" added, under a key made
        // from its old line number, here Line9. That number still fits the error message shown
        // before.
        EXPECT_EQ(fresh.read("Marroway", "options-damaged", "Line" + std::to_string(c.line)).value(),
                  c.aside);
        EXPECT_TRUE(fresh.write("Marroway", "meters", "CredIn", "1001"));
        const QByteArray after = fileBytes("Marroway.ini");
        // Only the start is compared: both healthy groups keep their order and Volume is gone from
        // [options]. What follows them, such as the group with the line set aside, is not fixed
        // here.
        EXPECT_TRUE(
            after.startsWith("[meters]\nCredIn=1001\nCredOut=0\nCredPlayed=4\nCredWon=0\n\n[options]\n"
                             "Muted=1\nQuickStop=1\n"))
            << after.toStdString();
        // Another copy of the game, and QSettings, read the file as a whole.
        EXPECT_EQ(QtSettingsStore(base).read("Marroway", "options", "QuickStop").value(), "1");
        // QSettings reports a format error for a file it cannot parse, so NoError shows that the
        // moved line no longer harms the file for other readers.
        QSettings settings(base + "/Marroway.ini", QSettings::IniFormat);
        EXPECT_EQ(settings.value("meters/CredIn").toString(), "1001");
        EXPECT_EQ(settings.status(), QSettings::NoError);
    }
}

using test::FileSizeLimit;

TEST_F(StoreTest, AMeterThatCannotBeReadOrWrittenSaysWhy) {
    const QByteArray plain = "[meters]\nCredIn=5\nCredOut=0\nCredPlayed=0\nCredWon=0\n";
    // Each case has a folder of its own; the file is "<folder>/Marroway.ini".
    const struct {
        const char* what;
        // The argument is the case's folder relative to the base directory, since writeFile puts
        // the base in front. Cases that call chmod, mkdir or mkfifo themselves have to add it.
        std::function<void(const QString& dir)> setUp;
        Kind kind;
        const char* says;
        bool fullDisk = false;
    } cases[] = {
        {"full disk", [&](const QString& d) { writeFile(d + "/Marroway.ini", plain); }, Kind::DiskFull,
         "could not be written: the disk is full", true},
        {"read-only file",
         [&](const QString& d) {
             writeFile(d + "/Marroway.ini", plain);
             // The mode is set after the file is filled, because writeFile needs to open it for
             // writing.
             chmod((base + "/" + d + "/Marroway.ini").toLocal8Bit().constData(), 0444);
         },
         Kind::ReadOnly, "could not be written: it is read-only"},
        {"folder in its place", [&](const QString& d) { QDir(base).mkpath(d + "/Marroway.ini"); },
         Kind::FolderInPlace, "could not be written: a folder stands in its place"},
        {"damaged file",
         [&](const QString& d) { writeFile(d + "/Marroway.ini", "[meters]\nCredIn=5\nCred"); }, Kind::Damaged,
         "is damaged at line 3"},
        {"no regular file",
         [&](const QString& d) {
             // mkfifo makes no parent folders, so the folder must exist first. Opening a pipe for
             // reading waits until someone opens it for writing, so the store has to see what the
             // path is before it opens it, or this case would hang.
             QDir(base).mkpath(d);
             mkfifo((base + "/" + d + "/Marroway.ini").toLocal8Bit().constData(), 0644);
         },
         Kind::Unreadable, "cannot be read"},
        {"number beyond 32 bits",
         [&](const QString& d) {
             // 99999999999 is far above 2147483647, the largest 32-bit whole number. It must be
             // refused with the number in the message, not cut down to something that fits.
             writeFile(d + "/Marroway.ini",
                       "[meters]\nCredIn=99999999999\nCredOut=0\nCredPlayed=0\nCredWon=0\n");
         },
         Kind::TooLarge, "holds 99999999999, which is too large"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const QString dir = "case" + QString::number(i++);
        c.setUp(dir);
        const QByteArray before = fileBytes(dir + "/Marroway.ini");
        QtSettingsStore caseStore(base + "/" + dir);
        frmMeter meters(caseStore);

        const auto read = meters.value("CredIn");
        // The limit lives only inside this lambda, so it is gone before the test reads the files
        // again. The optional leaves the other cases without any limit.
        const auto added = [&] {
            std::optional<FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace(16);
            return meters.AddToCreditsIn(1);
        }();
        ASSERT_FALSE(added) << c.what;
        const std::string says = added.error().message();
        EXPECT_EQ(added.error().kind, c.kind) << c.what << ": " << says;
        EXPECT_NE(says.find(c.says), std::string::npos) << c.what << ": " << says;
        // The message for a number out of range speaks of the value, so the file's path is not
        // required there.
        if (c.kind != Kind::TooLarge) {
            EXPECT_NE(says.find(caseStore.fileFor("Marroway").toStdString()), std::string::npos) << says;
        }
        EXPECT_EQ(fileBytes(dir + "/Marroway.ini"), before) << c.what;
        // A full disk and a read-only file hinder writing only, and the meter can still be read
        // from them. In the other cases reading must fail with the same kind as the add.
        if (c.kind != Kind::DiskFull && c.kind != Kind::ReadOnly) {
            ASSERT_FALSE(read) << c.what << " reads as " << *read;  // never as 0
            EXPECT_EQ(read.error().kind, c.kind) << c.what;
        }
    }
}

// What a path is on disk: kind, owner, group, mode and the bytes of a regular file.
struct OnDisk {
    bool exists = false;
    bool link = false;
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    std::string bytes;
    // One comparison covers all fields, so a change of owner or mode fails a test as surely as
    // changed bytes. Inode and times are not recorded: a file replaced by an identical copy
    // compares equal.
    bool operator==(const OnDisk&) const = default;
};

// lstat looks at the path itself, so a link is reported as a link and not as what it leads to. A
// path that does not exist gives the default values, which lets "still not there" be checked by
// plain comparison.
OnDisk onDisk(const std::string& path) {
    OnDisk d;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return d;
    d.exists = true;
    d.link = S_ISLNK(st.st_mode);
    d.owner = st.st_uid;
    d.group = st.st_gid;
    // st_mode carries the file type along with the permissions, so a folder that became a file
    // would also be noticed.
    d.mode = st.st_mode;
    // Only regular files are opened: a pipe would block and a device has no fixed contents.
    if (S_ISREG(st.st_mode)) {
        QFile f(QString::fromStdString(path));
        if (f.open(QIODevice::ReadOnly)) d.bytes = f.readAll().toStdString();
    }
    return d;
}

TEST_F(StoreTest, ALinkIsWrittenOnlyToARegularFileOfTheUserWithItsNameAndAnythingElseIsRefused) {
    // Another user's id: the cases that need one are skipped for a user who cannot hand files to it.
    constexpr uid_t kOther = 54321;
    constexpr gid_t kOtherGroup = 54321;
    // Giving a file to another user with chown takes root's rights.
    const bool isRoot = geteuid() == 0;
    const std::string plain = "[meters]\nCredIn=5\n";
    const std::string away = root.path().toStdString() + "/away";
    QDir().mkpath(QString::fromStdString(away));
    auto make = [](const std::string& path, const std::string& bytes, mode_t mode) {
        QFile f(QString::fromStdString(path));
        QDir().mkpath(QFileInfo(f).path());
        f.open(QIODevice::WriteOnly);
        f.write(bytes.data(), static_cast<qint64>(bytes.size()));
        f.close();
        // The mode passed at creation is reduced by the process's umask, so it is set afterwards
        // to get exactly the 0640 or 0600 the checks below compare.
        chmod(path.c_str(), mode);
    };
    // Each case has a folder of its own, "<base>/caseN" holding Marroway.ini,
    // and a folder "away/caseN" for what a link leads to. setUp answers the
    // path that must stay as it is (or be written, when `writes`).
    const struct {
        const char* what;
        std::function<std::string(const std::string& file, const std::string& there)> setUp;
        bool writes;
        const char* says;
        bool needsRoot = false;
    } cases[] = {
        {"a link to the user's own copy of the file elsewhere",
         [&](const std::string& file, const std::string& there) {
             make(there + "/Marroway.ini", plain, 0640);
             symlink((there + "/Marroway.ini").c_str(), file.c_str());
             return there + "/Marroway.ini";
         },
         true, ""},
        {"a chain of links to the user's own copy",
         [&](const std::string& file, const std::string& there) {
             make(there + "/Marroway.ini", plain, 0600);
             symlink((there + "/Marroway.ini").c_str(), (there + "/step").c_str());
             // Two steps lead to the file: Marroway.ini in the case folder points to "step", and
             // that points to the real copy. Both links must be resolved before the owner and the
             // name are judged.
             symlink((there + "/step").c_str(), file.c_str());
             return there + "/Marroway.ini";
         },
         true, ""},
        {"a link to the user's own INI-shaped file of another name",
         [&](const std::string& file, const std::string& there) {
             // The file belongs to the user and is valid INI, so only its name speaks against it.
             // Writing here would put meters into some other program's settings.
             make(there + "/system.conf", "[core]\nname=x\n", 0644);
             symlink((there + "/system.conf").c_str(), file.c_str());
             return there + "/system.conf";
         },
         false, "a file of another name, which the store did not make"},
        {"a link to a file of another user",
         [&](const std::string& file, const std::string& there) {
             make(there + "/Marroway.ini", plain, 0644);
             // Name, type and contents are right here, which leaves the owner as the only reason
             // to refuse.
             chown((there + "/Marroway.ini").c_str(), kOther, kOtherGroup);
             symlink((there + "/Marroway.ini").c_str(), file.c_str());
             return there + "/Marroway.ini";
         },
         false, "belongs to another user (uid 54321)", true},
        {"a regular file of another user",
         [&](const std::string& file, const std::string&) {
             make(file, plain, 0644);
             chown(file.c_str(), kOther, kOtherGroup);
             return file;
         },
         false, "belongs to another user (uid 54321)", true},
        {"a link to a folder",
         [&](const std::string& file, const std::string& there) {
             // The folder carries the expected name, so a check of the name alone would let it
             // pass.
             QDir().mkpath(QString::fromStdString(there + "/Marroway.ini"));
             symlink((there + "/Marroway.ini").c_str(), file.c_str());
             return there + "/Marroway.ini";
         },
         false, "which is a folder, not a settings file"},
        {"a link to a device",
         [&](const std::string& file, const std::string&) {
             symlink("/dev/null", file.c_str());
             return std::string("/dev/null");
         },
         false, "which is a device, not a settings file"},
        {"a link to a named pipe",
         [&](const std::string& file, const std::string& there) {
             mkfifo((there + "/Marroway.ini").c_str(), 0644);
             symlink((there + "/Marroway.ini").c_str(), file.c_str());
             return there + "/Marroway.ini";
         },
         false, "which is a named pipe, not a settings file"},
        {"a link to nothing",
         [&](const std::string& file, const std::string& there) {
             // The target is never made, so the returned path is missing before the write and must
             // still be missing after it.
             symlink((there + "/Marroway.ini").c_str(), file.c_str());
             return there + "/Marroway.ini";
         },
         false, "which does not exist, and the store makes no new file through a link"},
        {"a lock that is a link",
         [&](const std::string& file, const std::string& there) {
             make(file, plain, 0644);
             // The settings file is an ordinary one; only the lock is a link, and it leads to
             // nothing. Opening it with O_CREAT in the usual way would make made.lock in a folder
             // the store has no business in, so that path is the one watched.
             symlink((there + "/made.lock").c_str(), (file + ".lock").c_str());
             return there + "/made.lock";
         },
         false, "a lock is never followed"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string dir = baseDir() + "/case" + std::to_string(i);
        const std::string there = away + "/case" + std::to_string(i++);
        QDir().mkpath(QString::fromStdString(dir));
        QDir().mkpath(QString::fromStdString(there));
        // The skip comes after i was counted up, so folder numbers match the rows of the table
        // whether or not the test runs as root.
        if (c.needsRoot && !isRoot) continue;
        const std::string file = dir + "/Marroway.ini";
        const std::string kept = c.setUp(file, there);
        // Both pictures are taken after setUp and before the write. In the link cases `kept` is
        // the far end and `file` the link itself.
        const OnDisk before = onDisk(kept), linkBefore = onDisk(file);
        QtSettingsStore caseStore(QString::fromStdString(dir));
        const auto written = caseStore.write("Marroway", "meters", "CredIn", "6");
        const OnDisk after = onDisk(kept);
        EXPECT_EQ(onDisk(file).link, linkBefore.link) << c.what;  // a link stays a link
        if (c.writes) {
            ASSERT_TRUE(written) << c.what << ": " << written.error().message();
            // The file had no [store] group, which counts as generation 0, so this first write
            // leaves 1.
            EXPECT_EQ(after.bytes, "[meters]\nCredIn=6\n\n[store]\nGeneration=1\n") << c.what;
            // A file replaced by a new one would get the mode and group of a freshly made file, so
            // the store has to carry the old ones over. The modes 0640 and 0600 make a default
            // such as 0644 show.
            EXPECT_EQ(after.mode, before.mode) << c.what;
            EXPECT_EQ(after.owner, before.owner) << c.what;
            EXPECT_EQ(after.group, before.group) << c.what;
            EXPECT_EQ(onDisk(kept + ".tmp").exists, false) << c.what;
            // The other process is given the folder with the link, so the value is also read back
            // through it.
            EXPECT_EQ(test::readInFreshProcess(dir, "Marroway", "meters", "CredIn"), "6") << c.what;
            continue;
        }
        ASSERT_FALSE(written) << c.what;
        const std::string says = written.error().message();
        EXPECT_NE(says.find(c.says), std::string::npos) << c.what << ": " << says;
        // The message must name the path in the store's own folder, where the user would look, and
        // not only the far end of the link.
        EXPECT_NE(says.find(dir), std::string::npos) << c.what << ": " << says;
        EXPECT_EQ(after, before) << c.what << ": " << says;
        EXPECT_FALSE(onDisk(kept + ".tmp").exists) << c.what;
    }
}

TEST_F(StoreTest, ALockLeftByAKilledWriterHoldsNoWriteBack) {
    // As QLockFile leaves them: a lock naming a process that is gone, and
    // empty and nested removal locks of a writer killed while taking it over.
    writeFile("Marroway.ini.lock", "2147483000\nmarroway\nhost\n");
    // QLockFile guards the removal of a stale lock with a second lock of this name, so a writer
    // killed at that moment can leave one, and even one for the guard itself.
    writeFile("Marroway.ini.lock.rmlock", "");
    writeFile("Marroway.ini.lock.rmlock.rmlock", "");
    const auto start = std::chrono::steady_clock::now();
    frmMeter meters(store);
    ASSERT_TRUE(meters.AddToCreditsIn(5));
    // QLockFile would have waited for its 30-second stale time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The removal locks are gone after the write, while the lock file itself stays. That is
    // harmless, because a lock counts as held through flock and not because its file exists.
    EXPECT_EQ(files(), (QStringList{"Marroway.ini", "Marroway.ini.lock"}));
}

TEST_F(StoreTest, AWriterThatKeepsTheLockMakesTheNextOneRefuseAsBusy) {
    writeFile("Marroway.ini", "[meters]\nCredIn=5\n");
    // A flock lock belongs to the opened file, not to the process. The test's own descriptor
    // therefore shuts out the store in this same process, just as another copy of the game would.
    const int holder = open((base + "/Marroway.ini.lock").toLocal8Bit().constData(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    QtSettingsStore patient(base, 50);
    const auto written = patient.write("Marroway", "meters", "CredIn", "6");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, Kind::Busy);
    EXPECT_EQ(fileBytes("Marroway.ini"), "[meters]\nCredIn=5\n");
    // Closing the only descriptor releases the lock. The same store must then succeed: being
    // refused as busy is a passing state, unlike finding the books changed.
    close(holder);
    EXPECT_TRUE(patient.write("Marroway", "meters", "CredIn", "6"));
}

// What a copy of the store writer printed when it ended: the games it counted
// and the credits it added, each answered as written.
struct Counted {
    int64_t games = 0, in = 0;
    std::string said;
};

// If the helper ended without printing its numbers, sscanf changes nothing and both counts stay 0.
// The printed text and the way the process ended are kept for the failure messages.
Counted finishCounting(test::Helper& h) {
    std::string printed;
    Counted c;
    const int status = test::finishHelper(h, &printed);
    std::sscanf(printed.c_str(), "%ld %ld", &c.games, &c.in);
    c.said = printed + (WIFEXITED(status) ? " exit " + std::to_string(WEXITSTATUS(status)) : " killed");
    return c;
}

TEST_F(StoreTest, TwoCopiesAtOnceNeverCountTheSameBooksTwice) {
    // Each copy goes on from the books it saw: once the other has written,
    // its next write is refused, so every count on disk is one a copy was told
    // was written, and none is lost or made twice.
    test::Helper a = test::startHelper({baseDir(), "add", "100"});
    test::Helper b = test::startHelper({baseDir(), "add", "100"});
    ASSERT_GT(a.pid, 0);
    ASSERT_GT(b.pid, 0);
    const Counted ca = finishCounting(a), cb = finishCounting(b);
    // The disk must hold exactly the sum of what the two were told was written. If one was told of
    // 12 credits and the other of 100, CredIn must be 112; a lost update would leave less. When
    // neither got a write through, the missing value counts as 0.
    EXPECT_EQ(store.read("Marroway", "meters", "CredIn").value().value_or("0"), std::to_string(ca.in + cb.in))
        << ca.said << " | " << cb.said;
    // The games count is stored with a leading space, which stol skips, so it is compared as a
    // number and not as text like CredIn.
    EXPECT_EQ(std::stol(store.read("Games", "Marroway", "GamesPlayed").value().value_or("0")),
              ca.games + cb.games)
        << ca.said << " | " << cb.said;
    for (const Counted* c : {&ca, &cb}) {
        if (c->in == 100) continue;  // this one ran alone
        EXPECT_NE(c->said.find("another copy of the game has changed it"), std::string::npos) << c->said;
    }
}

// Two stores on one folder stand for two copies of the game: `mine` looks
// first, then something else happens to the books, then `mine` writes again.
TEST_F(StoreTest, ACopyWhoseBooksChangedVanishedOrWereReplacedWritesNothing) {
    const std::string file = baseDir() + "/Marroway.ini";
    // QFile::copy makes a new file with the same bytes, generation included. Only the file's
    // identity on disk can then tell the copy from the original.
    const auto copyOver = [&](const std::string& to) {
        QFile::copy(QString::fromStdString(file), QString::fromStdString(to));
    };
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        Kind kind;
        const char* says;
    } cases[] = {
        {"another copy wrote",
         [&] { ASSERT_TRUE(QtSettingsStore(base).write("Marroway", "meters", "CredOut", "1000")); },
         Kind::ChangedElsewhere, "another copy of the game has changed it"},
        {"the file was removed", [&] { ::unlink(file.c_str()); }, Kind::Vanished, "it was removed"},
        {"the file was replaced by a copy of itself",
         [&] {
             // The rename puts the copy in place of the original in one step, so the path always
             // leads to a file and never counts as missing.
             copyOver(file + ".copy");
             ::rename((file + ".copy").c_str(), file.c_str());
         },
         Kind::Vanished, "another file took its place"},
        {"the folder was removed", [&] { QDir(base).removeRecursively(); }, Kind::Vanished,
         "cannot be opened"},
        {"the folder was replaced by a copy of itself",
         [&] {
             ::rename(baseDir().c_str(), (baseDir() + ".old").c_str());
             // The new folder has the old path and an identical file in it, so the store must
             // recognise the folder itself and not just its name.
             QDir().mkpath(base);
             QFile::copy(QString::fromStdString(baseDir() + ".old/Marroway.ini"),
                         QString::fromStdString(file));
         },
         Kind::Vanished, "another folder"},
    };
    for (const auto& c : cases) {
        // The case before may have removed the folder or left one renamed to ".old", and a rename
        // onto a filled folder would fail, so both are cleared.
        QDir(base).removeRecursively();
        QDir(base + ".old").removeRecursively();
        // A store written before the generation was counted reads as generation 0.
        writeFile("Marroway.ini", "[meters]\nCredIn=1000\n");
        QtSettingsStore mine(base);
        // This read is the moment at which `mine` fixes which books it goes on from.
        ASSERT_EQ(mine.read("Marroway", "meters", "CredIn").value(), "1000") << c.what;
        ASSERT_TRUE(mine.write("Marroway", "meters", "CredPlayed", "5")) << c.what;
        EXPECT_EQ(fileBytes("Marroway.ini"),
                  "[meters]\nCredIn=1000\nCredPlayed=5\n\n[store]\nGeneration=1\n");
        c.meanwhile();
        // The state is recorded after the change made behind the store's back, since that is what
        // the refused writes must leave untouched, even where it means no file at all.
        const OnDisk before = onDisk(file);
        const bool folderThere = QDir(base).exists();
        for (int attempt = 0; attempt < 2; ++attempt) {  // not once, and not silently afterwards
            // In the first case this is the very value the other copy has just written. It must be
            // refused all the same: what counts is that the books changed, not whether the numbers
            // happen to agree.
            const auto written = mine.write("Marroway", "meters", "CredOut", "1000");
            ASSERT_FALSE(written) << c.what;
            EXPECT_EQ(written.error().kind, c.kind) << c.what << ": " << written.error().message();
            const std::string says = written.error().message();
            EXPECT_NE(says.find(c.says), std::string::npos) << c.what << ": " << says;
            EXPECT_NE(says.find(file), std::string::npos) << c.what << ": " << says;
            EXPECT_EQ(onDisk(file), before) << c.what;
            EXPECT_EQ(QDir(base).exists(), folderThere) << c.what << ": the folder was made anew";
        }
        // Books that are gone do not read as none either.
        const auto read = mine.read("Marroway", "meters", "CredIn");
        // Reading stays possible as long as a file is there, also when it is a replacement,
        // because it cannot damage the books. Only a missing file gives an error, since "no value"
        // would look like books that were never begun.
        if (before.exists) {
            EXPECT_EQ(read.value(), "1000") << c.what;
        } else {
            ASSERT_FALSE(read) << c.what << " reads as " << read->value_or("nothing");
            EXPECT_EQ(read.error().kind, Kind::Vanished) << c.what;
        }
    }
    // A copy that has not looked yet starts from the books as they are.
    QDir(base).removeRecursively();
    QDir(base + ".old").removeRecursively();
    writeFile("Marroway.ini", "[meters]\nCredIn=7\n\n[store]\nGeneration=41\n");
    QtSettingsStore fresh(base);
    // No read comes first, so the write itself takes the generation it finds, 41. The two writes
    // then raise it to 42 and 43, which shows that a store does not mistake its own write for
    // another copy's.
    ASSERT_TRUE(fresh.write("Marroway", "meters", "CredIn", "8"));
    ASSERT_TRUE(fresh.write("Marroway", "meters", "CredIn", "9"));
    EXPECT_EQ(fileBytes("Marroway.ini"), "[meters]\nCredIn=9\n\n[store]\nGeneration=43\n");
    // The generation is the store's own: the game cannot write it, and a file
    // whose generation is no number is not understood.
    const auto own = fresh.write("Marroway", "store", "Generation", "0");
    ASSERT_FALSE(own);
    writeFile("Marroway.ini", "[meters]\nCredIn=7\n\n[store]\nGeneration=x\n");
    // Damage in another group leaves [meters] readable, but a broken generation does not: without
    // it the store cannot tell which state of the books it is looking at, so it refuses the whole
    // file.
    const auto damaged = QtSettingsStore(base).read("Marroway", "meters", "CredIn");
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().kind, Kind::Damaged);
}

TEST_F(StoreTest, GamesPlayedWrittenByHandInEitherFormIsCounted) {
    // The first form is the store's own, with the space kept by quotes; the other two are what a
    // person might type. All three read as 12, and the next count writes " 13" with its leading
    // space again.
    const struct {
        QByteArray file;
        const char* after;
    } cases[] = {
        {"[Marroway]\nGamesPlayed=\" 12\"\n", " 13"},
        {"[Marroway]\nGamesPlayed= 12\n", " 13"},
        {"[Marroway]\nGamesPlayed=12\n", " 13"},
    };
    for (const auto& c : cases) {
        writeFile("Games.ini", c.file);
        // The file was just replaced by the test, so a store that had counted in the case before
        // would refuse it as changed.
        QtSettingsStore fresh(base);
        EXPECT_EQ(gamesPlayed(fresh).value(), 12) << c.file.toStdString();
        ASSERT_TRUE(countGamePlayed(fresh)) << c.file.toStdString();
        EXPECT_EQ(test::readInFreshProcess(baseDir(), "Games", "Marroway", "GamesPlayed"), c.after);
    }
}

TEST(StoreDefault, LivesInThePerUserConfigLocation) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before the variable is changed, because the pointer from getenv may no
    // longer be valid after setenv. Afterwards `old` is used only to tell whether the variable was
    // set.
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/marroway-xdg", 1);
    // A failed EXPECT lets the test go on, so the environment is restored below in either case; an
    // ASSERT would return first.
    EXPECT_EQ(QtSettingsStore::defaultBaseDir(), QString("/tmp/marroway-xdg/Marroway"));
    // A variable that was not set is removed again instead of being left empty, so later tests in
    // this process find the environment as it was.
    old ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace marroway
