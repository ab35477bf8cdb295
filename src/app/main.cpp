// Marroway: a five-reel, nine-line video slot machine.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <csignal>
#include <iostream>
#include <string_view>

#include "InstanceLock.h"
#include "ui/GameShell.h"
#include "ui/Language.h"
#include "ui/ports/QtPorts.h"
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
// --version and --help answer on standard output and end at once, before the
// lock and the display. Every other argument is left to Qt, as before.
// Returns true when one of them was answered.
bool answeredOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::cout << "marroway " MARROWAY_VERSION "\n";
            return true;
        }
        if (arg == "--help") {
            std::cout << "Usage: marroway [--version | --help]\n"
                         "Marroway " MARROWAY_VERSION
                         ", a five-reel, nine-line video slot machine played\n"
                         "with the mouse. It takes no other options; see marroway(6).\n";
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (answeredOption(argc, argv)) return 0;
    // A file-size limit fails a write with a reason (as a full disk does) instead of ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef MARROWAY_SEED_HOOK
    marroway::RandomSource* const seeded = marroway::seedHookRandom();
#endif
    // One copy on one store: the lock lives in the store's folder (made here
    // on a first start) and is held until the game ends. A second copy ends at
    // once, touching neither the display nor the books; so does a copy that
    // cannot take the lock. Only a running copy holds it: the system lets go
    // of a killed one's.
    const QString storeDir = marroway::QtSettingsStore::defaultBaseDir();
    if (const auto made = marroway::QtSettingsStore::makeFolder(storeDir); !made) {
        std::cerr << "marroway: " << made.error().message() << "; this copy does not start\n";
        return 1;
    }
    const marroway::InstanceLock lock(
        QFile::encodeName(QDir(storeDir).filePath(QString::fromUtf8(marroway::InstanceLock::kFileName)))
            .toStdString());
    if (lock.state() != marroway::InstanceLock::State::Held) {
        std::cerr << "marroway: " << lock.refusal() << '\n';
        return lock.state() == marroway::InstanceLock::State::HeldByAnother ? 0 : 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Marroway"));
    QApplication::setFont(QFont(QString::fromLatin1(marroway::Palette::kFontFamily)));
    // The language the player chose in the menu, or the desktop's; before any window is made.
    {
        marroway::QtSettingsStore choices(storeDir);
        marroway::Language::install(marroway::Language::resolve(marroway::Language::storedChoice(choices)));
    }
#ifndef MARROWAY_SEED_HOOK
    // A missing sound plays nothing, as ever; an install that lost its data
    // folder is said once, with where the game looked.
    if (const QStringList missing = marroway::QtSoundPlayer::missingFiles(); !missing.isEmpty())
        std::cerr << "marroway: sound files not found, they will not play: "
                  << missing.join(QStringLiteral(", ")).toStdString() << " (looked in "
                  << marroway::QtSoundPlayer::searchFolders().join(QStringLiteral(", ")).toStdString()
                  << ")\n";
#endif

#ifdef MARROWAY_SEED_HOOK
    marroway::GameShell shell(storeDir, {.random = seeded});
    if (auto log = marroway::soundHookLog()) shell.sound().setObserver(std::move(log));
#else
    marroway::GameShell shell(storeDir);
#endif
    shell.start();
    return QApplication::exec();
}
