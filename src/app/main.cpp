// Marroway: a five-reel, nine-line video slot machine.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "ui/GameShell.h"

#ifdef MARROWAY_SEED_HOOK
// The end-to-end test's build of the game only (marroway_seeded: never
// installed, never the shipped marroway): with MARROWAY_SEED set, every draw
// comes from the virtual platform's SeededRandom on that seed instead of the
// system-seeded generator, so the test knows the games and the cards to come.
// Defined beside the test; null when the variable is not set.
namespace marroway {
class RandomSource;
RandomSource* seedHookRandom();
}  // namespace marroway
#endif

namespace {
// The folder for the single-instance lock: the user's runtime folder, or the
// temporary folder where there is none.
QString lockPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("marroway.lock"));
}
}  // namespace

int main(int argc, char** argv) {
#ifdef MARROWAY_SEED_HOOK
    marroway::RandomSource* const seeded = marroway::seedHookRandom();
#endif
    // A second copy ends at once, touching neither the display nor the store.
    // A lock left by a copy that was killed names a dead process and is taken over.
    QLockFile lock(lockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marroway"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));

#ifdef MARROWAY_SEED_HOOK
    marroway::GameShell shell(marroway::QtSettingsStore::defaultBaseDir(), {.random = seeded});
#else
    marroway::GameShell shell;
#endif
    shell.start();
    return QApplication::exec();
}
