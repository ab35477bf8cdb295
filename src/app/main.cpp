// Marroway: a five-reel, nine-line video slot machine.
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "ui/GameShell.h"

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
    // A second copy ends at once, touching neither the display nor the store.
    // A lock left by a copy that was killed names a dead process and is taken over.
    QLockFile lock(lockPath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) return 0;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marroway"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans")));

    marroway::GameShell shell;
    shell.start();
    return QApplication::exec();
}
