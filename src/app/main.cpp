// Marroway: a five-reel, nine-line video slot machine.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <iostream>

#include "InstanceLock.h"
#include "ui/GameShell.h"
#include "ui/view/Palette.h"

#ifdef MARROWAY_SEED_HOOK
// The end-to-end test's build of the game only (marroway_seeded: never
// installed, never the shipped marroway): with MARROWAY_SEED set, every draw
// comes from the virtual platform's SeededRandom on that seed instead of the
// system-seeded generator, so the test knows the games and the cards to come.
// With MARROWAY_SOUND_LOG set, every cue that reaches the sound port is
// written to that file, so the test hears what the player would.
// Defined beside the test; null or empty when the variable is not set.
#include <functional>

#include "platform/Sound.h"
namespace marroway {
class RandomSource;
RandomSource* seedHookRandom();
std::function<void(Sound)> soundHookLog();
}  // namespace marroway
#endif

namespace {
// The single-instance lock: in the user's runtime folder, or in the temporary
// folder, named for the user, where there is none.
QString lockPath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!dir.isEmpty()) return QDir(dir).filePath(QStringLiteral("marroway.lock"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("marroway-%1.lock").arg(::geteuid()));
}
}  // namespace

int main(int argc, char** argv) {
#ifdef MARROWAY_SEED_HOOK
    marroway::RandomSource* const seeded = marroway::seedHookRandom();
#endif
    // A second copy ends at once, touching neither the display nor the store.
    // Only a running copy holds the lock: the system lets go of a killed one's.
    const marroway::InstanceLock lock(QFile::encodeName(lockPath()).toStdString());
    if (lock.state() == marroway::InstanceLock::State::HeldByAnother) return 0;
    if (lock.state() == marroway::InstanceLock::State::Unlocked)
        std::cerr << "marroway: starting without the single-instance lock: " << lock.problem() << '\n';

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marroway"));
    QApplication::setFont(QFont(QString::fromLatin1(marroway::Palette::kFontFamily)));

#ifdef MARROWAY_SEED_HOOK
    marroway::GameShell shell(marroway::QtSettingsStore::defaultBaseDir(), {.random = seeded});
    if (auto log = marroway::soundHookLog()) shell.sound().setObserver(std::move(log));
#else
    marroway::GameShell shell;
#endif
    shell.start();
    return QApplication::exec();
}
