// The settings store over QSettings in INI format.
#include "store/QtSettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <map>
#include <utility>

namespace marroway {

namespace {

bool plainByte(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

QString qName(std::string_view name) {
    return QString::fromStdString(marroway::QtSettingsStore::escapeName(name));
}

QString settingsKey(std::string_view section, std::string_view key) {
    return qName(section) + QLatin1Char('/') + qName(key);
}

const char* statusText(QSettings::Status status) {
    switch (status) {
        case QSettings::NoError:
            return "no error";
        case QSettings::AccessError:
            return "the file could not be read or written";
        case QSettings::FormatError:
            return "the file is not a valid INI file";
    }
    return "unknown error";
}

// QSettings shares one parsed copy of a file within the process and parses it
// again only when the file changes, so only the first reader learns that it is
// damaged. Remember that here, keyed by the file's size and time, so that no
// later write rewrites (and thereby drops the unreadable lines of) that file.
bool seenDamaged(const QSettings& settings, const QString& file) {
    static std::map<QString, std::pair<qint64, QDateTime>> damaged;
    const QFileInfo info(file);
    const std::pair<qint64, QDateTime> stamp{info.size(), info.lastModified()};
    if (settings.status() == QSettings::FormatError) {
        damaged[file] = stamp;
        return true;
    }
    const auto it = damaged.find(file);
    if (it == damaged.end()) return false;
    if (it->second == stamp) return true;
    damaged.erase(it);  // changed since, and parsed afresh without complaint
    return false;
}

// QSettings guards each write with "<file>.lock", which holds the writer's
// process id; a lock whose writer has died is taken over at once. A writer
// killed between creating the lock and filling it in leaves an empty one,
// which QLockFile would only take over after 30 seconds of a frozen game.
// Nothing fills a lock in later than a moment after creating it, so an empty
// lock older than that is removed (waiting at most that moment).
void clearEmptyLock(const QString& file) {
    constexpr qint64 kFillInMs = 250;
    const QString lockName = file + QStringLiteral(".lock");
    for (;;) {
        const QFileInfo lock(lockName);
        if (!lock.exists() || lock.size() > 0) return;
        const qint64 age = lock.lastModified().msecsTo(QDateTime::currentDateTime());
        if (age < 0 || age >= kFillInMs) {
            QFile::remove(lockName);
            return;
        }
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(kFillInMs - age, 20)));
    }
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

QtSettingsStore::QtSettingsStore(QString baseDir) : baseDir_(std::move(baseDir)) {}

QString QtSettingsStore::fileFor(std::string_view app) const {
    if (app.empty()) return {};
    return QDir(baseDir_).filePath(qName(app) + QStringLiteral(".ini"));
}

std::optional<std::string> QtSettingsStore::read(std::string_view app, std::string_view section,
                                                 std::string_view key) {
    if (app.empty() || section.empty() || key.empty()) return std::nullopt;
    const QString file = fileFor(app);
    QSettings settings(file, QSettings::IniFormat);
    seenDamaged(settings, file);
    const QVariant v = settings.value(settingsKey(section, key));
    if (!v.isValid()) return std::nullopt;
    // A hand-edited value with bare commas reads back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(',')).toStdString();
    return v.toString().toStdString();
}

bool QtSettingsStore::write(std::string_view app, std::string_view section, std::string_view key,
                            std::string_view value) {
    if (app.empty() || section.empty() || key.empty()) {
        lastError_ = "empty application, section or key name";
        return false;
    }
    const QString file = fileFor(app);
    clearEmptyLock(file);
    QSettings settings(file, QSettings::IniFormat);
    const QSettings::Status opened = seenDamaged(settings, file) ? QSettings::FormatError : settings.status();
    if (opened != QSettings::NoError) {
        // Rewriting would drop what QSettings could not read; leave it as it is.
        lastError_ = "not written to " + file.toStdString() + ": " + statusText(opened);
        return false;
    }
    const QString k = settingsKey(section, key);
    const QVariant before = settings.value(k);
    settings.setValue(k, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    settings.sync();
    if (settings.status() == QSettings::NoError) return true;

    // QSettings keeps unsaved changes in a cache shared by the process; put
    // the old value back so later reads do not show what never reached disk.
    if (before.isValid())
        settings.setValue(k, before);
    else
        settings.remove(k);
    lastError_ = "could not write " + file.toStdString() + ": " + statusText(settings.status());
    return false;
}

}  // namespace marroway
