// The store at exact moments of a write, seen by standing in for the system
// calls it makes, for this program alone: a power cut keeps what the store
// said it wrote (every folder it makes is synced into the one above, and a
// folder that cannot be synced fails the write), and a folder swapped between
// the store's checks and its write cannot turn the write elsewhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "store/QtSettingsStore.h"

namespace {

// While watching: the folders synced, and whether a folder's sync fails.
bool watching = false;
bool failFolders = false;
std::set<std::string> foldersSynced;

// Runs once, when the store next asks whether its file may be written: after
// it has followed the link and read the file, before it writes anything.
std::function<void()> beforeAccess;

std::string pathOf(int fd) {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec).string();
}

}  // namespace

// Stands in for the C library's fsync in this test program.
extern "C" int fsync(int fd) {
    struct stat st {};
    if (watching && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        if (failFolders) {
            errno = EIO;
            return -1;
        }
        foldersSynced.insert(pathOf(fd));
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int faccessat(int dir, const char* path, int mode, int flags) noexcept {
    if (beforeAccess) std::exchange(beforeAccess, nullptr)();
    if (flags != 0) {
        errno = EINVAL;  // not needed here
        return -1;
    }
    return static_cast<int>(::syscall(SYS_faccessat, dir, path, mode));
}

extern "C" int access(const char* path, int mode) noexcept {
    return faccessat(AT_FDCWD, path, mode, 0);
}

namespace marroway {
namespace {

struct Watch {
    explicit Watch(bool fail) {
        watching = true;
        failFolders = fail;
        foldersSynced.clear();
    }
    ~Watch() { watching = failFolders = false; }
};

TEST(StoreMoments, EveryFolderMadeIsSyncedIntoTheOneAbove) {
    QTemporaryDir root;
    const std::string top = std::filesystem::canonical(root.path().toStdString()).string();
    const std::string base = top + "/a/b/Marroway";
    for (const bool viaStore : {true, false}) {  // a first write, and the game's own start
        std::filesystem::remove_all(top + "/a");
        const Watch watch(false);
        if (viaStore) {
            QtSettingsStore store(QString::fromStdString(base));
            ASSERT_TRUE(store.write("Marroway", "meters", "CredIn", "1"));
        } else {
            ASSERT_TRUE(QtSettingsStore::makeFolder(QString::fromStdString(base)));
        }
        for (const std::string& above : {top, top + "/a", top + "/a/b"})
            EXPECT_TRUE(foldersSynced.count(above)) << above << (viaStore ? " by a write" : " by makeFolder");
        if (viaStore) {
            EXPECT_TRUE(foldersSynced.count(base)) << "the rename's folder";
        }
    }
}

TEST(StoreMoments, AFolderThatCannotBeSyncedFailsTheWrite) {
    QTemporaryDir root;
    const QString base = root.path() + "/Marroway";
    QtSettingsStore store(base);
    ASSERT_TRUE(store.write("Marroway", "meters", "CredIn", "1"));
    {
        const Watch watch(true);
        const auto written = store.write("Marroway", "meters", "CredIn", "2");
        ASSERT_FALSE(written);
        EXPECT_NE(written.error().message().find("its folder could not be synced"), std::string::npos)
            << written.error().message();
        const auto made = QtSettingsStore::makeFolder(base + "/below");
        ASSERT_FALSE(made);
        EXPECT_NE(made.error().message().find("could not be synced"), std::string::npos)
            << made.error().message();
    }
    // The file was replaced before its folder failed: this copy goes on from it.
    EXPECT_TRUE(store.write("Marroway", "meters", "CredIn", "3"));
    EXPECT_EQ(store.read("Marroway", "meters", "CredIn").value(), "3");
}

TEST(StoreMoments, AFolderSwappedBetweenTheChecksAndTheWriteIsNeverWrittenTo) {
    // The settings file is a link to the user's own copy in away/d. Once the
    // store has followed it and read the file, another program moves that
    // folder aside and puts in its place a folder whose Marroway.ini belongs
    // to another user: the write goes on in the folder the store checked.
    if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user";
    QTemporaryDir root;
    const std::string base = root.path().toStdString() + "/config",
                      away = root.path().toStdString() + "/away";
    const std::string checked = away + "/d", parked = away + "/parked", other = away + "/other";
    const auto make = [](const std::string& path, const char* bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    make(checked + "/Marroway.ini", "[meters]\nCredIn=5\n");
    make(other + "/Marroway.ini", "[meters]\nCredIn=666\n");
    ASSERT_EQ(chown((other + "/Marroway.ini").c_str(), 54321, 54321), 0);
    std::filesystem::create_directories(base);
    std::filesystem::create_symlink(checked + "/Marroway.ini", base + "/Marroway.ini");
    const auto bytesOf = [](const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("(none)");
    };

    QtSettingsStore store(QString::fromStdString(base));
    bool swapped = false;
    beforeAccess = [&] {
        swapped =
            ::rename(checked.c_str(), parked.c_str()) == 0 && ::rename(other.c_str(), checked.c_str()) == 0;
    };
    const auto written = store.write("Marroway", "meters", "CredIn", "6");
    beforeAccess = nullptr;
    ASSERT_TRUE(swapped) << "the store wrote without asking whether it may";

    struct stat st {};
    ASSERT_EQ(::stat((checked + "/Marroway.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 54321u) << "the other user's file was replaced";
    EXPECT_EQ(bytesOf(checked + "/Marroway.ini"), "[meters]\nCredIn=666\n");
    EXPECT_FALSE(std::filesystem::exists(checked + "/Marroway.ini.tmp"));
    ASSERT_TRUE(written) << written.error().message();
    EXPECT_EQ(bytesOf(parked + "/Marroway.ini"), "[meters]\nCredIn=6\n\n[store]\nGeneration=1\n");
}

}  // namespace
}  // namespace marroway
