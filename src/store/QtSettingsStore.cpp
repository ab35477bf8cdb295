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
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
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

struct Loaded {
    IniFile ini;
    bool exists = false;
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// Reads and parses the file; an absent file is an empty one.
StoreResult<Loaded> load(const std::string& path, const StoreError& about) {
    auto fail = [&](Kind kind, std::string detail, int line = 0) {
        StoreError e = about;
        e.kind = kind;
        e.detail = std::move(detail);
        e.line = line;
        return e;
    };
    Loaded loaded;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return loaded;
        return fail(Kind::Unreadable, std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) return fail(Kind::FolderInPlace, {});
    if (!S_ISREG(st.st_mode)) return fail(Kind::Unreadable, "it is not a regular file");
    if (st.st_size > kMaxFileBytes)
        return fail(Kind::Unreadable,
                    std::to_string(st.st_size) + " bytes, far more than a settings file holds");
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
    loaded.exists = true;
    loaded.mode = st.st_mode & 07777;
    loaded.owner = st.st_uid;
    loaded.group = st.st_gid;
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

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The file a write replaces: the settings file itself, or the file its
// symbolic link leads to. The store writes only the running user's own
// files, and through a link only a regular file of that user with the
// settings file's own name (a copy of it kept elsewhere), never a file of
// another kind or another user, and never a new file at the end of a link;
// anything else is refused with the reason.
StoreResult<std::string> writeTarget(const std::string& path, const StoreError& about) {
    auto refuse = [&](std::string detail) {
        StoreError e = about;
        e.kind = Kind::Failed;
        e.detail = std::move(detail) + "; it was left as it is";
        return e;
    };
    const auto another = [](uid_t owner) {
        return "it belongs to another user (uid " + std::to_string(owner) +
               "), and the store writes only files of " + "the user who runs it (uid " +
               std::to_string(::geteuid()) + ")";
    };
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return path;  // absent, or said by load
    if (!S_ISLNK(st.st_mode)) {
        if (S_ISREG(st.st_mode) && st.st_uid != ::geteuid()) return refuse(another(st.st_uid));
        return path;  // a folder or another kind of file is said by load
    }
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) {
        const int err = errno;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), to, sizeof to - 1);
        const std::string named = n > 0 ? std::string(to, static_cast<size_t>(n)) : std::string("?");
        if (err == ENOENT)
            return refuse("it is a symbolic link to " + named +
                          ", which does not exist, and the store makes no new file through a link");
        return refuse("it is a symbolic link to " + named +
                      ", which cannot be followed: " + std::strerror(err));
    }
    const std::string target = real;
    std::free(real);
    const std::string link = "it is a symbolic link to " + target;
    if (::lstat(target.c_str(), &st) != 0)
        return refuse(link + ", which cannot be read: " + std::strerror(errno));
    if (!S_ISREG(st.st_mode))
        return refuse(link + ", which is " + typeOf(st.st_mode) + ", not a settings file");
    if (st.st_uid != ::geteuid()) return refuse(link + ", and " + another(st.st_uid));
    if (baseName(target) != baseName(path))
        return refuse(link + ", a file of another name, which the store did not make: it writes through a " +
                      "link only to a file named " + baseName(path));
    return target;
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
    const auto loaded =
        load(localPath(file), StoreError{Kind::Failed, std::string(key), file.toStdString(), 0, {}});
    if (!loaded) return loaded.error();
    return loaded->ini.value(escapeName(section), escapeName(key));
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

// One lock, one read, one temporary file renamed over the old one, whatever
// the number of keys.
StoreResult<> QtSettingsStore::updateMany(std::string_view app, const ChangeMany& change) {
    const QString file = fileFor(app);
    const StoreError about{Kind::Failed, {}, file.toStdString(), 0, {}};
    auto fail = [&](Kind kind, std::string detail, const std::string& where = {}) {
        StoreError e = about;
        e.kind = kind;
        e.detail = std::move(detail);
        if (!where.empty()) e.file = where;
        return e;
    };
    if (app.empty()) return fail(Kind::Failed, "an empty application name");

    std::error_code ec;
    std::filesystem::create_directories(localPath(baseDir_), ec);
    if (ec) return fail(writeKind(ec.value()), "its folder cannot be made: " + ec.message());

    const std::string path = localPath(file);
    const std::string lockPath = path + ".lock";
    // The lock is never reached through a link: opening it must not make or
    // touch a file anywhere else.
    Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666));
    if (lock.get() < 0) {
        if (errno == ELOOP)
            return fail(Kind::Failed, "it is a symbolic link, and a lock is never followed", lockPath);
        return fail(writeKind(errno), std::strerror(errno), lockPath);
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(lockWaitMs_);
    while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return fail(Kind::Failed, std::strerror(errno), lockPath);
        if (std::chrono::steady_clock::now() >= giveUp)
            return fail(Kind::Busy, "waited " + std::to_string(lockWaitMs_) + " ms for " + lockPath);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    removeOldLockLeftovers(file);

    const auto target = writeTarget(path, about);
    if (!target) return target.error();
    auto loaded = load(*target, about);
    if (!loaded) return loaded.error();
    IniFile ini = loaded->ini;
    auto next = change([&ini](std::string_view section, std::string_view key) {
        return ini.value(escapeName(section), escapeName(key));
    });
    if (!next) return next.error();

    const std::string before = ini.bytes();
    for (const KeyWrite& w : *next) {
        auto refuse = [&](std::string detail) {
            StoreError e = fail(Kind::Failed, std::move(detail));
            e.key = w.key;
            return e;
        };
        if (w.section.empty() || w.key.empty()) return refuse("an empty section or key name");
        if (!IniFile::isText(w.value)) return refuse("the new value is not UTF-8 text");
        ini.set(escapeName(w.section), escapeName(w.key), w.value);
    }
    const std::string after = ini.bytes();
    if (loaded->exists && after == before) return {};  // already stored as it would be written

    // Also as root, whose writes the system would let through, a file the
    // player made read-only stays as it is.
    if (loaded->exists && ((loaded->mode & 0222) == 0 || ::access(target->c_str(), W_OK) != 0))
        return fail(Kind::ReadOnly, {});
    // The file read is the one replaced (its owner was checked before it was read).
    if (loaded->exists && loaded->owner != ::geteuid())
        return fail(Kind::Failed, "it changed owner while read; it was left as it is");

    // The lock lives beside the settings file; the new file is written beside
    // the file it replaces, the link's target for a link, so that the rename
    // replaces that file and the link stays. The temporary file is ours alone
    // while the lock is held: one a killed writer left behind goes first.
    const std::string temp = *target + ".tmp";
    ::unlink(temp.c_str());
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (out.get() < 0) {
        const int err = errno;
        struct stat st {};
        if (::lstat(temp.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return fail(Kind::FolderInPlace, {}, temp);
        return fail(writeKind(err), std::strerror(err));
    }
    // The new file keeps the old one's mode and group (its owner is ours).
    const auto keep = [&] {
        struct stat made {};
        if (::fstat(out.get(), &made) != 0) return false;
        if (made.st_gid != loaded->group && ::fchown(out.get(), static_cast<uid_t>(-1), loaded->group) != 0)
            return false;
        return ::fchmod(out.get(), loaded->mode) == 0;
    };
    const bool kept = !loaded->exists || keep();
    const bool written = kept && writeAll(out.get(), after) && ::fsync(out.get()) == 0 && out.close() &&
                         ::rename(temp.c_str(), target->c_str()) == 0;
    if (!written) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(writeKind(err), std::strerror(err));
    }
    // The rename itself reaches the disk with the folder.
    const std::string folder = std::filesystem::path(*target).parent_path().string();
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

}  // namespace marroway
