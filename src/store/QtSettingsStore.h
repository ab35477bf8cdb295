// The per-user settings store on disk: one INI file per application under a
// base directory, a group per section, in the form QSettings reads and writes.
//
// Names are escaped before they reach the file or the file system: every
// byte outside [A-Za-z0-9_.-] becomes %XX, so '/' and '\\' can neither reach
// another key nor leave the base directory, and distinct names stay distinct.
// Empty names are refused.
//
// A write holds the file's lock, "<file>.lock" (an flock, which the system
// lets go when its holder dies, so a killed writer never blocks the next one),
// from reading the file to replacing it: update's read, change and write see
// no other writer in between. The new file is written beside the old one as
// "<file>.tmp", synced and renamed over it, so a crash leaves either the old
// or the new file, never a torn one. Only the lines that change are written
// anew; every other line stays byte for byte. A file that is not fully
// understood (IniFile) is never rewritten: a file cut off or without its
// groups is refused as a whole, with the file and line; a group with a line
// that cannot be read gives no values, and the file takes no write until
// setAsideDamagedLines has moved that line into a group of its own. Failures say why: the disk is full, the
// file is read-only, a folder stands in its place, another program holds the lock.
//
// Only the running user's own regular files are written. A symbolic link is
// followed only to a regular file of that user with the settings file's own
// name; the new file is then written beside that target and renamed over it,
// keeping its mode and group, and the link stays. A link to a file of another
// user, to a folder, a device or a pipe, to a file of another name or to
// nothing, and a file of another user, are refused with the reason and left
// as they are. The lock is never followed through a link. A link is resolved
// once, one step at a time, to an open folder and a name; the file is then
// read, the new file made and renamed, and the folder synced through that
// open folder, so nothing on the way can be swapped between check and write.
//
// One store keeps one set of books. Every write also counts the file's
// generation ("Generation" in a group "store" of its own; a file without it
// is generation 0), and a store remembers, per file, the generation and the
// file (its inode) it first saw or last wrote, and its folder. A write that
// finds another generation (another copy of the game wrote meanwhile), or
// finds the file or its folder removed or replaced while the game runs, is
// refused and writes nothing, and a read of a file or folder that is gone is
// refused too: the game never goes on with books it did not keep. Only a
// folder that was not there when the store first looked is made, each new
// folder synced into the one above it.
#pragma once

#include <sys/types.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Ports.h"
#include "store/IniFile.h"

namespace marroway {

class QtSettingsStore final : public SettingsStore {
  public:
    // The per-user default: <config location>/Marroway, e.g. ~/.config/Marroway.
    static QString defaultBaseDir();

    // A write waits up to lockWaitMs for another program to let go of the
    // file's lock, then refuses as Busy.
    explicit QtSettingsStore(QString baseDir = defaultBaseDir(), int lockWaitMs = 2000);

    StoreResult<std::optional<std::string>> read(std::string_view app, std::string_view section,
                                                 std::string_view key) override;
    StoreResult<std::string> update(std::string_view app, std::string_view section, std::string_view key,
                                    const Change& change) override;
    StoreResult<> updateMany(std::string_view app, const ChangeMany& change) override;
    StoreResult<int> setAsideDamagedLines(std::string_view app, std::string_view section) override;
    // The folder takes a new file with room to spare (kRoomBytes, written and
    // synced beside the settings file, then removed), and the settings file,
    // when there, is writable.
    StoreResult<> checkWritable(std::string_view app) override;
    static constexpr size_t kRoomBytes = 64 * 1024;
    std::string location(std::string_view app) const override;

    // The file that holds one application's values; empty for an empty name.
    QString fileFor(std::string_view app) const;
    const QString& baseDir() const { return baseDir_; }

    static std::string escapeName(std::string_view name);

    // Makes the folder and any missing above it, each synced into the folder
    // above, so that a power cut cannot lose a folder a file was written in.
    static StoreResult<> makeFolder(const QString& dir);

    // Where every write counts the file's generation.
    static constexpr std::string_view kGenerationSection = "store";
    static constexpr std::string_view kGenerationKey = "Generation";

  private:
    // A file or folder as the store saw it: absent, or its device and inode.
    struct Identity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const Identity&) const = default;
    };
    struct FileSeen {
        Identity identity;
        uint64_t generation = 0;
    };

    // Loads the file under its lock, lets `edit` change it and writes it back
    // when it changed; the checks and the write of updateMany.
    using Edit = std::function<StoreResult<>(IniFile& ini, const StoreError& about)>;
    StoreResult<> rewrite(std::string_view app, const Edit& edit);
    void removeOldLockLeftovers(const QString& file);
    // The base folder, open; made when the store never saw it. Refused when it
    // was removed or replaced since the store first saw it.
    StoreResult<int> openFolder(const StoreError& about);

    QString baseDir_;
    int lockWaitMs_;
    std::set<QString> tidied_;
    std::optional<Identity> folder_;        // as first seen, or made
    std::map<std::string, FileSeen> seen_;  // per file name: as first seen, or last written
};

}  // namespace marroway
