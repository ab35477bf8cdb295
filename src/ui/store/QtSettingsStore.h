// The per-user settings store on disk: one INI file per application under a
// base directory, a group per section, written through QSettings.
//
// Names are escaped before they reach QSettings or the file system: every
// byte outside [A-Za-z0-9_.-] becomes %XX, so '/' and '\\' can neither
// reach another key nor leave the base directory, and distinct names stay
// distinct. Empty names are refused. Every write is synced at once and its
// status checked; QSettings replaces the file through QSaveFile (a temporary
// file renamed over the old one), so a crash leaves either the old or the new
// file, never a torn one. A file that QSettings reports as damaged is read as
// far as it goes but never rewritten, since rewriting would drop the lines it
// could not read.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Ports.h"

namespace marroway {

class QtSettingsStore final : public SettingsStore {
  public:
    // The per-user default: <config location>/Marroway, e.g. ~/.config/Marroway.
    static QString defaultBaseDir();

    explicit QtSettingsStore(QString baseDir = defaultBaseDir());

    std::optional<std::string> read(std::string_view app, std::string_view section,
                                    std::string_view key) override;
    bool write(std::string_view app, std::string_view section, std::string_view key,
               std::string_view value) override;

    // The file that holds one application's values; empty for an empty name.
    QString fileFor(std::string_view app) const;
    const QString& baseDir() const { return baseDir_; }
    // Why the last failed write failed.
    const std::string& lastError() const { return lastError_; }

    static std::string escapeName(std::string_view name);

  private:
    QString baseDir_;
    std::string lastError_;
};

}  // namespace marroway
