// A power cut keeps what the store said it wrote: every folder it makes is
// synced into the one above, and a folder that cannot be synced fails the
// write. The system's fsync is watched here for this program alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "store/QtSettingsStore.h"

namespace {

// While watching: the folders synced, and whether a folder's sync fails.
bool watching = false;
bool failFolders = false;
std::set<std::string> foldersSynced;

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

TEST(FolderSync, EveryFolderMadeIsSyncedIntoTheOneAbove) {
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

TEST(FolderSync, AFolderThatCannotBeSyncedFailsTheWrite) {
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

}  // namespace
}  // namespace marroway
