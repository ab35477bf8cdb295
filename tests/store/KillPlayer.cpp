// Helper for the kill soak: plays the game through its engine in virtual time
// under auto play, with the real store on disk, until it is killed.
//   marroway_kill_player <dir> <seed> [final]
// Prints, once the game has started and gone on from what it kept,
//   R <credits> <pending win> <stake in flight>
// then (when credits were needed) stores credits, and after every settled game prints a line
//   S <games counted> <in> <out> <played> <won> <credits> <pending win>
// with the store's values as the game reads them back. A problem the game
// would show the player is printed as "M <text>" and ends the helper. With
// "final" it finishes a game in flight, takes everything out, prints
//   F <in> <out> <played> <won> <credits> <pending win>
// and ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "play/Form1.h"
#include "screens/GamesPlayed.h"
#include "store/QtSettingsStore.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {

void say(const std::string& line) {
    // Unbuffered and whole, so that a line the parent reads is complete.
    const std::string text = line + "\n";
    if (write(STDOUT_FILENO, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "final")) {
        std::fprintf(stderr, "usage: %s <dir> <seed> [final]\n", argv[0]);
        return 64;
    }
    const bool final = argc == 4;
    QtSettingsStore store(QString::fromLocal8Bit(argv[1]));
    VirtualPlatform vp(std::strtoull(argv[2], nullptr, 10));
    Form1 form(
        Ports{vp.time, vp.time, vp.time, vp.time, vp.nullSurface, vp.silence, store, vp.random, vp.boxes});
    const Form1View& view = form.view();
    frmMenu& menu = form.menu();
    form.Form_Load();
    menu.cmdExit_Click();
    say("R " + std::to_string(view.game.figures.played) + " " +
        std::to_string(view.game.figures.lblWonValue) + " " +
        std::to_string(view.spin ? view.spin->stake : 0));
    if (final) {
        // A game in flight finishes; then everything goes out.
        while (!(form.CanPlay() && !form.endOfGameTimer().isArmed())) vp.time.step();
        form.Command2_Click();
        menu.cmdClear_Click();
        std::string line = "F";
        for (const auto key : frmMeter::kKeys)
            line += " " + std::to_string(view.meters.value(key).value_or(-1));
        say(line + " " + std::to_string(view.game.figures.played) + " " +
            std::to_string(view.game.figures.lblWonValue));
        return vp.boxes.messages.empty() ? 0 : 2;
    }
    if (view.IsReady) form.cmdPlayLines_Click(5);  // 9 lines

    constexpr int kTakeOutEvery = 40;  // games between two take-outs
    int settled = 0, lastTakeOut = 0;
    auto addCredits = [&] {
        form.Command2_Click();
        menu.optInc_Click(2);  // 1000 an arrow press: 5000
        while (menu.amount > 0) menu.picSub_Click();
        while (menu.amount < 5000) menu.picAdd_Click();
        menu.cmdSet_Click();
        menu.cmdExit_Click();
    };
    auto problems = [&] {
        if (vp.boxes.messages.empty()) return;
        say("M " + vp.boxes.messages.front());
        std::exit(2);
    };
    form.onGameSettled = [&] {
        ++settled;
        std::string line = "S " + std::to_string(gamesPlayed(store).value_or(-1));
        for (const auto key : frmMeter::kKeys)
            line += " " + std::to_string(view.meters.value(key).value_or(-1));
        say(line + " " + std::to_string(view.game.figures.played) + " " +
            std::to_string(view.game.figures.lblWonValue));
        problems();
    };

    if (!view.spin && int64_t{view.game.figures.played} + view.game.figures.lblWonValue < 45) addCredits();
    problems();
    if (view.IsReady) form.cmdBet_Click(3);  // 5 a line
    form.AutoPlay_Click();
    for (;;) {
        const bool between = form.CanPlay() && !form.endOfGameTimer().isArmed();
        if (menu.visible) {
            addCredits();  // too few credits stopped auto play and opened the menu
            if (!view.AutoPlayOn) form.AutoPlay_Click();
        } else if (between && view.game.FreeGamesLeft <= 0 && settled - lastTakeOut >= kTakeOutEvery) {
            lastTakeOut = settled;
            form.Command2_Click();
            menu.cmdClear_Click();  // the virtual boxes answer Yes
            menu.cmdExit_Click();
        }
        problems();
        vp.time.step();
    }
}
