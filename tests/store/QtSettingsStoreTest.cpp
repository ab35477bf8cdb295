// The settings store on disk: values come back exactly, also in another
// process; names cannot reach other keys or files; failures are reported and
// damaged files are left alone.
#include "store/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "StoreTestSupport.h"
#include "screens/GamesPlayed.h"

namespace marroway {
namespace {

struct StoreTest : ::testing::Test {
    QTemporaryDir root;
    QString base = root.path() + "/config";
    QtSettingsStore store{base};
    std::string baseDir() const { return base.toStdString(); }

    void writeFile(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(base);
        QFile f(base + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray fileBytes(const QString& name) {
        QFile f(base + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(StoreTest, ValuesComeBackExactlyInThisAndAnotherProcess) {
    const char* values[] = {" 12",   "0",     "",          "-2147483648", "a,b", "@x",
                            "x=y;z", "\"q\"", "tab\there", "two\nlines",  "ünï", "  both  "};
    for (const char* v : values) {
        ASSERT_TRUE(store.write("Marroway", "meters", "CredIn", v)) << v << ": " << store.lastError();
        EXPECT_EQ(store.read("Marroway", "meters", "CredIn"), v);
        EXPECT_EQ(test::readInFreshProcess(baseDir(), "Marroway", "meters", "CredIn"), v);
    }
    EXPECT_EQ(store.read("Marroway", "meters", "CredOut"), std::nullopt);
    EXPECT_EQ(store.read("Nobody", "meters", "CredIn"), std::nullopt);
}

TEST_F(StoreTest, NamesStayApartAndInsideTheBaseDirectory) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view app, section, key;
    } names[] = {
        {"A", "s/k", "x"},    {"A", "s", "k/x"},     {"A", "s\\k", "x"},  {"A", "s", "k\\x"},
        {"A", "s", "K/x"},    {"A", "General", "x"}, {"A", "s%2Fk", "x"}, {"A/s", "k", "x"},
        {"A\\s", "k", "x"},   {"../A", "s", "k"},    {"..", "s", "k"},    {".", "s", "k"},
        {"A.ini", "s", "k"},  {"/etc/A", "s", "k"},  {"A", "s k", "x=y"}, {"A", "[s]", ";k"},
        {"A", "s\0k"sv, "x"},
    };
    int i = 0;
    for (const auto& n : names)
        ASSERT_TRUE(store.write(n.app, n.section, n.key, std::to_string(i++)))
            << n.app << " " << store.lastError();
    i = 0;
    for (const auto& n : names)
        EXPECT_EQ(store.read(n.app, n.section, n.key), std::to_string(i++))
            << n.app << "|" << n.section << "|" << n.key;

    // Every file is a direct child of the base directory, and nothing lies beside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"config"});
    QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        EXPECT_EQ(info.absolutePath(), QDir(base).absolutePath()) << info.filePath().toStdString();
        EXPECT_TRUE(info.isFile()) << info.filePath().toStdString();
    }
}

TEST_F(StoreTest, EmptyNamesAndUnwritablePlacesAreRefusedWithAReason) {
    EXPECT_FALSE(store.write("", "s", "k", "1"));
    EXPECT_FALSE(store.write("A", "", "k", "1"));
    EXPECT_FALSE(store.write("A", "s", "", "1"));
    EXPECT_NE(store.lastError().find("empty"), std::string::npos);
    EXPECT_EQ(store.read("A", "", "k"), std::nullopt);

    writeFile("plain-file", "not a directory");
    QtSettingsStore blocked(base + "/plain-file/below");
    EXPECT_FALSE(blocked.write("Games", "Marroway", "GamesPlayed", " 1"));
    EXPECT_NE(blocked.lastError().find("could not"), std::string::npos) << blocked.lastError();
    EXPECT_EQ(blocked.read("Games", "Marroway", "GamesPlayed"),
              std::nullopt);  // nothing pretends to be stored
    EXPECT_FALSE(countGamePlayed(blocked));
}

TEST_F(StoreTest, ADamagedFileIsReadButNeverRewritten) {
    const QByteArray damaged = "[meters\nCredIn=5\n";
    writeFile("Marroway.ini", damaged);
    (void)store.read("Marroway", "meters", "CredIn");  // the first parse notices
    EXPECT_FALSE(store.write("Marroway", "meters", "CredIn", "6"));
    EXPECT_NE(store.lastError().find("not a valid INI"), std::string::npos) << store.lastError();
    EXPECT_EQ(fileBytes("Marroway.ini"), damaged);

    writeFile("Marroway.ini", "[meters]\nCredIn=5\n");  // repaired by hand
    EXPECT_TRUE(store.write("Marroway", "meters", "CredIn", "6")) << store.lastError();
    EXPECT_EQ(store.read("Marroway", "meters", "CredIn"), "6");
}

TEST_F(StoreTest, GamesPlayedWrittenByHandInEitherFormIsCounted) {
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
        QtSettingsStore fresh(base);
        EXPECT_EQ(gamesPlayed(fresh), 12) << c.file.toStdString();
        ASSERT_TRUE(countGamePlayed(fresh)) << c.file.toStdString();
        EXPECT_EQ(test::readInFreshProcess(baseDir(), "Games", "Marroway", "GamesPlayed"), c.after);
    }
}

TEST(StoreDefault, LivesInThePerUserConfigLocation) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/marroway-xdg", 1);
    EXPECT_EQ(QtSettingsStore::defaultBaseDir(), QString("/tmp/marroway-xdg/Marroway"));
    old ? setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace marroway
