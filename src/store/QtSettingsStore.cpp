// The settings store: INI files read and replaced under an flock.
#include "store/QtSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "store/IniFile.h"

namespace marroway {

namespace {

using Kind = StoreError::Kind;

// A settings file holds a few short lines; anything far larger is no settings file.
constexpr off_t kMaxFileBytes = 1 << 20;

bool plainByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

std::string localPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Closes the descriptor (and so lets go of its lock) when it goes.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now; false (errno set) when the system reports an error.
    bool close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// What a failed write's errno means for the player.
Kind writeKind(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return Kind::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return Kind::ReadOnly;
        case EISDIR:
            return Kind::FolderInPlace;
        default:
            return Kind::Failed;
    }
}

StoreError withDetail(const StoreError& about, Kind kind, std::string detail, int line = 0) {
    StoreError e = about;
    e.kind = kind;
    e.detail = std::move(detail);
    e.line = line;
    return e;
}

struct Loaded {
    IniFile ini;
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    dev_t device = 0;
    ino_t inode = 0;
    uint64_t generation = 0;
};

// The generation a file holds: absent is 0; anything but digits is no generation.
std::optional<uint64_t> generationOf(const IniFile& ini) {
    const auto text = ini.value(QtSettingsStore::kGenerationSection, QtSettingsStore::kGenerationKey);
    if (!text) return 0;
    uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc{} || end != text->data() + text->size() || text->empty()) return std::nullopt;
    return n;
}

// Reads and parses the file `name` in the open folder `dir`; an absent file
// is an empty one. For a write the name is never followed through a link.
StoreResult<Loaded> load(int dir, const std::string& name, bool follow, const StoreError& about) {
    auto fail = [&](Kind kind, std::string detail, int line = 0) {
        return withDetail(about, kind, std::move(detail), line);
    };
    Loaded loaded;
    struct stat st {};
    if (::fstatat(dir, name.c_str(), &st, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return loaded;
        return fail(Kind::Unreadable, std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return fail(Kind::FolderInPlace, {});
    if (!S_ISREG(st.st_mode)) return fail(Kind::Unreadable, "it is not a regular file");
    if (st.st_size > kMaxFileBytes)
        return fail(Kind::Unreadable,
                    std::to_string(st.st_size) + " bytes, far more than a settings file holds");
    Fd fd(::openat(dir, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW)));
    if (fd.get() < 0) return fail(Kind::Unreadable, std::strerror(errno));
    // What was opened is what is read and, for a write, what is replaced.
    if (::fstat(fd.get(), &st) != 0) return fail(Kind::Unreadable, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(Kind::Unreadable, "it is not a regular file");
    std::string bytes;
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Kind::Unreadable, std::strerror(errno));
        }
        bytes.append(buf, static_cast<size_t>(n));
        if (bytes.size() > static_cast<size_t>(kMaxFileBytes))
            return fail(Kind::Unreadable,
                        "it grew past " + std::to_string(kMaxFileBytes) + " bytes while read");
    }
    auto parsed = IniFile::parse(bytes);
    if (auto* problem = std::get_if<IniFile::Problem>(&parsed))
        return fail(Kind::Damaged, problem->reason, problem->line);
    loaded.ini = std::move(std::get<IniFile>(parsed));
    // The generation must read for any of the file to count.
    if (const auto damage = loaded.ini.damage(QtSettingsStore::kGenerationSection))
        return fail(Kind::Damaged, damage->reason, damage->line);
    const auto generation = generationOf(loaded.ini);
    if (!generation) {
        StoreError e = fail(Kind::Damaged, "its generation is not a whole number");
        e.key = std::string(QtSettingsStore::kGenerationKey);
        return e;
    }
    loaded.generation = *generation;
    loaded.exists = true;
    loaded.mode = st.st_mode & 07777;
    loaded.owner = st.st_uid;
    loaded.group = st.st_gid;
    loaded.device = st.st_dev;
    loaded.inode = st.st_ino;
    return loaded;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

const char* typeOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "no regular file";
}

// Syncs a folder, so that a file made, renamed or removed in it reaches the disk.
bool syncFolder(int dir) {
    return ::fsync(dir) == 0 ||
           errno == EINVAL;  // a file system that cannot sync folders has nothing to lose
}

// The file a write replaces: a folder, open, and a name in it. The settings
// file itself, or the file its symbolic link leads to, resolved here once,
// one link at a time through open folders. The store writes only the running
// user's own files, and through a link only a regular file of that user with
// the settings file's own name (a copy of it kept elsewhere), never a file of
// another kind or another user, and never a new file at the end of a link;
// anything else is refused with the reason.
struct Target {
    int dir = -1;  // the base folder, or `owned`
    Fd owned;
    std::string name;
};

std::optional<StoreError> resolveTarget(int base, const std::string& name, const std::string& path,
                                        const StoreError& about, Target& target) {
    auto refuse = [&](std::string detail) {
        return withDetail(about, Kind::Failed, std::move(detail) + "; it was left as it is");
    };
    const auto another = [](uid_t owner) {
        return "it belongs to another user (uid " + std::to_string(owner) +
               "), and the store writes only files of " + "the user who runs it (uid " +
               std::to_string(::geteuid()) + ")";
    };
    // Where the link leads, for the player: the whole path when it resolves.
    const auto leadsTo = [&] {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string shown = real;
            std::free(real);
            return "it is a symbolic link to " + shown;
        }
        char to[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
        return "it is a symbolic link to " +
               (n > 0 ? std::string(to, static_cast<size_t>(n)) : std::string("?"));
    };
    target.dir = base;
    target.name = name;
    constexpr int kMaxLinks = 40;  // as the system follows
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::fstatat(target.dir, target.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (links == 0) return std::nullopt;  // absent, or said by load
            if (errno == ENOENT)
                return refuse(leadsTo() +
                              ", which does not exist, and the store makes no new file through a link");
            return refuse(leadsTo() + ", which cannot be read: " + std::strerror(errno));
        }
        if (!S_ISLNK(st.st_mode)) {
            if (links == 0) {
                if (S_ISREG(st.st_mode) && st.st_uid != ::geteuid()) return refuse(another(st.st_uid));
                return std::nullopt;  // a folder or another kind of file is said by load
            }
            if (!S_ISREG(st.st_mode))
                return refuse(leadsTo() + ", which is " + typeOf(st.st_mode) + ", not a settings file");
            if (st.st_uid != ::geteuid()) return refuse(leadsTo() + ", and " + another(st.st_uid));
            if (target.name != name)
                return refuse(leadsTo() +
                              ", a file of another name, which the store did not make: it writes " +
                              "through a link only to a file named " + name);
            return std::nullopt;
        }
        if (links == kMaxLinks)
            return refuse(leadsTo() + ", which cannot be followed: " + std::strerror(ELOOP));
        char to[PATH_MAX];
        const ssize_t n = ::readlinkat(target.dir, target.name.c_str(), to, sizeof to);
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof to))
            return refuse(leadsTo() +
                          ", which cannot be followed: " + std::strerror(n < 0 ? errno : ENAMETOOLONG));
        const std::string link(to, static_cast<size_t>(n));
        const size_t slash = link.rfind('/');
        std::string leaf = slash == std::string::npos ? link : link.substr(slash + 1);
        if (leaf.empty() || leaf == "." || leaf == "..")
            return refuse(leadsTo() + ", which is a folder, not a settings file");
        if (slash != std::string::npos) {
            // The folder part is relative to the link's own folder, or absolute.
            const std::string folder = slash == 0 ? "/" : link.substr(0, slash);
            Fd next(::openat(target.dir, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            if (next.get() < 0) {
                if (errno == ENOENT)
                    return refuse(leadsTo() +
                                  ", which does not exist, and the store makes no new file through a link");
                return refuse(leadsTo() + ", which cannot be followed: " + std::strerror(errno));
            }
            target.owned = std::move(next);
            target.dir = target.owned.get();
        }
        target.name = std::move(leaf);
    }
}

// Why a folder could not be made: the system's error and what it means.
struct FolderProblem {
    int err = 0;
    std::string reason;
};

// Makes `path` and any missing folder above it; each new folder is synced
// into the one above.
std::optional<FolderProblem> makeFolders(const std::filesystem::path& path) {
    const auto problem = [](std::string before = {}) {
        const int err = errno;
        return FolderProblem{err, before + std::strerror(err)};
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::nullopt;
        errno = ENOTDIR;
        return problem();
    }
    if (errno != ENOENT) return problem();
    const std::filesystem::path above = path.parent_path();
    if (!above.empty() && above != path)
        if (auto failed = makeFolders(above)) return failed;
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return problem();
    Fd parent(::open(above.empty() ? "." : above.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.get() < 0 || !syncFolder(parent.get()))
        return problem("the folder above it could not be synced: ");
    return std::nullopt;
}

}  // namespace

std::string QtSettingsStore::escapeName(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (plainByte(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

QString QtSettingsStore::defaultBaseDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Marroway");
}

QtSettingsStore::QtSettingsStore(QString baseDir, int lockWaitMs)
    : baseDir_(std::move(baseDir)), lockWaitMs_(lockWaitMs) {}

QString QtSettingsStore::fileFor(std::string_view app) const {
    if (app.empty()) return {};
    return QDir(baseDir_).filePath(QString::fromStdString(escapeName(app)) + QStringLiteral(".ini"));
}

StoreResult<std::optional<std::string>> QtSettingsStore::read(std::string_view app, std::string_view section,
                                                              std::string_view key) {
    if (app.empty() || section.empty() || key.empty()) return std::optional<std::string>{};
    const QString file = fileFor(app);
    const StoreError about{Kind::Failed, std::string(key), file.toStdString(), 0, {}};
    const std::string name = escapeName(app) + ".ini";
    Fd dir(::open(localPath(baseDir_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return withDetail(about, Kind::Unreadable, std::strerror(errno));
        // Books that were there do not read as none.
        if (folder_ && folder_->exists)
            return withDetail(about, Kind::Vanished,
                              "its folder " + localPath(baseDir_) + " was removed while the game ran");
        // No folder yet: nothing stored, and a first write makes it.
        if (!folder_) folder_ = Identity{};
        if (!seen_.count(name)) seen_[name] = FileSeen{};
        return std::optional<std::string>{};
    }
    const auto loaded = load(dir.get(), name, true, about);
    if (!loaded) return loaded.error();
    // The books this store keeps are the ones it first saw.
    if (!folder_) {
        struct stat st {};
        if (::fstat(dir.get(), &st) == 0) folder_ = Identity{true, st.st_dev, st.st_ino};
    }
    if (const auto seen = seen_.find(name); seen == seen_.end())
        seen_[name] = FileSeen{{loaded->exists, loaded->device, loaded->inode}, loaded->generation};
    else if (seen->second.identity.exists && !loaded->exists)
        return withDetail(about, Kind::Vanished, "it was removed while the game ran");
    // A group with a line that cannot be read gives no value: that line might have been this key.
    if (const auto damage = loaded->ini.damage(escapeName(section))) {
        StoreError e = withDetail(about, Kind::Damaged, damage->reason, damage->line);
        e.section = std::string(section);
        return e;
    }
    return loaded->ini.value(escapeName(section), escapeName(key));
}

StoreResult<> QtSettingsStore::makeFolder(const QString& dir) {
    if (auto problem = makeFolders(std::filesystem::path(localPath(dir)).lexically_normal()))
        return StoreError{writeKind(problem->err),
                          {},
                          dir.toStdString(),
                          0,
                          "its folder cannot be made: " + problem->reason};
    return {};
}

StoreResult<int> QtSettingsStore::openFolder(const StoreError& about) {
    const std::string path = localPath(baseDir_);
    const bool seen = folder_ && folder_->exists;
    int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 && !seen) {
        // A first start: the folder is made, and the books begin.
        if (auto problem = makeFolders(std::filesystem::path(path).lexically_normal()))
            return withDetail(about, writeKind(problem->err),
                              "its folder cannot be made: " + problem->reason);
        dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (dir < 0) {
        const int err = errno;
        return withDetail(about, seen ? Kind::Vanished : writeKind(err),
                          "its folder " + path + " cannot be opened: " + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(dir, &st) != 0) {
        const int err = errno;
        ::close(dir);
        return withDetail(about, Kind::Failed, std::strerror(err));
    }
    const Identity now{true, st.st_dev, st.st_ino};
    if (seen && *folder_ != now) {
        ::close(dir);
        return withDetail(about, Kind::Vanished,
                          "its folder " + path + " is another folder than the one the " +
                              "game started with; nothing was written");
    }
    folder_ = now;
    return dir;
}

void QtSettingsStore::removeOldLockLeftovers(const QString& file) {
    // Earlier versions locked through QLockFile, whose killed writers leave
    // "<file>.lock.rmlock" files, nested ones included. Nothing uses them now.
    if (!tidied_.insert(file).second) return;
    const QFileInfo info(file);
    const QStringList leftovers = info.dir().entryList({info.fileName() + QStringLiteral(".lock.rmlock*")},
                                                       QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : leftovers) QFile::remove(info.dir().filePath(name));
}

std::string QtSettingsStore::location(std::string_view app) const {
    return fileFor(app).toStdString();
}

StoreResult<std::string> QtSettingsStore::update(std::string_view app, std::string_view section,
                                                 std::string_view key, const Change& change) {
    if (app.empty() || section.empty() || key.empty())
        return StoreError{Kind::Failed, std::string(key), fileFor(app).toStdString(), 0,
                          "an empty application, section or key name"};
    std::string stored;
    const auto done = updateMany(app, [&](const Lookup& current) -> StoreResult<std::vector<KeyWrite>> {
        auto next = change(current(section, key));
        if (!next) return next.error();
        stored = *next;
        return std::vector<KeyWrite>{{std::string(section), std::string(key), *next}};
    });
    if (!done) {
        StoreError e = done.error();
        if (e.key.empty()) e.key = std::string(key);
        return e;
    }
    return stored;
}

StoreResult<> QtSettingsStore::updateMany(std::string_view app, const ChangeMany& change) {
    return rewrite(app, [&](IniFile& ini, const StoreError& about) -> StoreResult<> {
        // A file with a line that cannot be read is not written until that line is set aside.
        if (const auto damage = ini.firstDamage()) {
            StoreError e = withDetail(about, Kind::Damaged, damage->reason, damage->line);
            e.section = damage->section;
            return e;
        }
        auto next = change([&ini](std::string_view section, std::string_view key) {
            return ini.value(escapeName(section), escapeName(key));
        });
        if (!next) return next.error();
        for (const KeyWrite& w : *next) {
            auto refuse = [&](std::string detail) {
                StoreError e = withDetail(about, Kind::Failed, std::move(detail));
                e.key = w.key;
                return e;
            };
            if (w.section.empty() || w.key.empty()) return refuse("an empty section or key name");
            if (!IniFile::isText(w.value)) return refuse("the new value is not UTF-8 text");
            if (escapeName(w.section) == kGenerationSection && escapeName(w.key) == kGenerationKey)
                return refuse("the store keeps the generation itself");
            ini.set(escapeName(w.section), escapeName(w.key), w.value);
        }
        return {};
    });
}

StoreResult<> QtSettingsStore::checkWritable(std::string_view app) {
    const QString file = fileFor(app);
    const StoreError about{Kind::Failed, {}, file.toStdString(), 0, {}};
    if (app.empty()) return withDetail(about, Kind::Failed, "an empty application name");
    const auto opened = openFolder(about);  // made on a first start
    if (!opened) return opened.error();
    const Fd dir(*opened);
    const std::string name = escapeName(app) + ".ini";
    struct stat st {};
    if (::fstatat(dir.get(), name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode) &&
        ((st.st_mode & 0222) == 0 || ::faccessat(dir.get(), name.c_str(), W_OK, 0) != 0))
        return withDetail(about, Kind::ReadOnly, {});
    // Every write makes a new file beside the old one: so does this check, with room to spare.
    const std::string probe = name + ".check";
    ::unlinkat(dir.get(), probe.c_str(), 0);
    Fd out(::openat(dir.get(), probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0) {
        const int err = errno;
        return withDetail(
            about, writeKind(err),
            "no file can be made in its folder " + localPath(baseDir_) + ": " + std::strerror(err));
    }
    const bool wrote = writeAll(out.get(), std::string(kRoomBytes, '\n')) && ::fsync(out.get()) == 0;
    const int err = errno;
    out.close();
    ::unlinkat(dir.get(), probe.c_str(), 0);
    if (!wrote) return withDetail(about, writeKind(err), std::strerror(err));
    return {};
}

StoreResult<int> QtSettingsStore::setAsideDamagedLines(std::string_view app, std::string_view section) {
    int moved = 0;
    const auto done = rewrite(app, [&](IniFile& ini, const StoreError&) -> StoreResult<> {
        moved = ini.setAside(escapeName(section), escapeName(asideSection(section)));
        return {};
    });
    if (!done) return done.error();
    return moved;
}

// One lock, one read, one temporary file renamed over the old one, whatever
// the number of keys.
StoreResult<> QtSettingsStore::rewrite(std::string_view app, const Edit& edit) {
    const QString file = fileFor(app);
    const StoreError about{Kind::Failed, {}, file.toStdString(), 0, {}};
    auto fail = [&](Kind kind, std::string detail, const std::string& where = {}) {
        StoreError e = withDetail(about, kind, std::move(detail));
        if (!where.empty()) e.file = where;
        return e;
    };
    if (app.empty()) return fail(Kind::Failed, "an empty application name");

    const auto opened = openFolder(about);
    if (!opened) return opened.error();
    const Fd base(*opened);
    const std::string path = localPath(file);
    const std::string name = escapeName(app) + ".ini";
    const std::string lockName = name + ".lock";
    // The lock is never reached through a link: opening it must not make or
    // touch a file anywhere else.
    Fd lock(
        ::openat(base.get(), lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (lock.get() < 0) {
        // The lock is the store's own business: the player hears of the folder.
        if (errno == ELOOP)
            return fail(Kind::Failed, "its lock in " + localPath(baseDir_) +
                                          " is a symbolic link, and a lock is never followed");
        const int err = errno;
        return fail(writeKind(err),
                    "no file can be made in its folder " + localPath(baseDir_) + ": " + std::strerror(err));
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs_);
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return fail(Kind::Failed, std::strerror(errno));
        if (std::chrono::steady_clock::now() >= giveUp)
            return fail(Kind::Busy, "waited " + std::to_string(lockWaitMs_) + " ms");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    removeOldLockLeftovers(file);

    Target target;
    if (auto refused = resolveTarget(base.get(), name, path, about, target)) return *refused;
    auto loaded = load(target.dir, target.name, false, about);
    if (!loaded) return loaded.error();

    // The books on disk are still the ones this store last saw or wrote.
    const Identity now{loaded->exists, loaded->device, loaded->inode};
    const auto seen = seen_.find(name);
    if (seen != seen_.end()) {
        const FileSeen& was = seen->second;
        if (was.identity.exists && !now.exists)
            return fail(Kind::Vanished, "it was removed while the game ran; nothing was written");
        if (loaded->generation != was.generation)
            return fail(Kind::ChangedElsewhere, "its generation is " + std::to_string(loaded->generation) +
                                                    ", and this copy last saw " +
                                                    std::to_string(was.generation) + "; nothing was written");
        if (now != was.identity)
            return fail(Kind::Vanished, std::string(was.identity.exists ? "another file took its place"
                                                                        : "it was made by another program") +
                                            " while the game ran; nothing was written");
    }

    IniFile ini = loaded->ini;
    const std::string before = ini.bytes();
    if (const auto edited = edit(ini, about); !edited) return edited.error();
    if (loaded->exists && ini.bytes() == before) {
        // Already stored as it would be written.
        seen_[name] = FileSeen{now, loaded->generation};
        return {};
    }
    const uint64_t generation = loaded->generation + 1;
    ini.set(kGenerationSection, kGenerationKey, std::to_string(generation));
    const std::string after = ini.bytes();

    // Also as root, whose writes the system would let through, a file the
    // player made read-only stays as it is.
    if (loaded->exists &&
        ((loaded->mode & 0222) == 0 || ::faccessat(target.dir, target.name.c_str(), W_OK, 0) != 0))
        return fail(Kind::ReadOnly, {});
    // The file read is the one replaced (its owner was checked before it was read).
    if (loaded->exists && loaded->owner != ::geteuid())
        return fail(Kind::Failed, "it changed owner while read; it was left as it is");

    // The new file is written beside the file it replaces, in the same open
    // folder, the link's target's for a link, so that the rename replaces that
    // file and the link stays. The temporary file is ours alone while the lock
    // is held: one a killed writer left behind goes first.
    const std::string temp = target.name + ".tmp";
    ::unlinkat(target.dir, temp.c_str(), 0);
    Fd out(::openat(target.dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0) {
        const int err = errno;
        struct stat st {};
        if (::fstatat(target.dir, temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode))
            return fail(Kind::FolderInPlace, {}, path + ".tmp");
        return fail(writeKind(err), std::strerror(err));
    }
    struct stat made {};
    // The new file keeps the old one's mode and group (its owner is ours).
    const auto keep = [&] {
        if (made.st_gid != loaded->group && ::fchown(out.get(), static_cast<uid_t>(-1), loaded->group) != 0)
            return false;
        return ::fchmod(out.get(), loaded->mode) == 0;
    };
    const bool written = ::fstat(out.get(), &made) == 0 && (!loaded->exists || keep()) &&
                         writeAll(out.get(), after) && ::fsync(out.get()) == 0 && out.close() &&
                         ::renameat(target.dir, temp.c_str(), target.dir, target.name.c_str()) == 0;
    if (!written) {
        const int err = errno;
        ::unlinkat(target.dir, temp.c_str(), 0);
        return fail(writeKind(err), std::strerror(err));
    }
    // These are now the books: the next write goes on from them.
    seen_[name] = FileSeen{{true, made.st_dev, made.st_ino}, generation};
    // The rename itself reaches the disk only with the folder.
    if (!syncFolder(target.dir))
        return fail(writeKind(errno), "its folder could not be synced: " + std::string(std::strerror(errno)));
    return {};
}

}  // namespace marroway
