// The pace of auto play in virtual time: a seeded run of paid games at 9 lines
// and 1 a line, started as the simulator's player starts it, with how many
// games a minute it plays and how long each big win's banner and each free
// games' award shows before the next game starts.
//
// usage: AutoPlayPace [SEED [PAID_GAMES]] [--cut-shows]
//   --cut-shows ends each banner and award as it appears, as a press would:
//   auto play then keeps the pace it had before it waited for them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

using namespace marroway;

namespace {
struct Spans {
    std::vector<double> ms;
    void print(const char* what) const {
        if (ms.empty()) {
            std::printf("%s: none\n", what);
            return;
        }
        double sum = 0;
        for (const double m : ms) sum += m;
        std::printf("%s: %zu, shown %.2f s on average (%.2f to %.2f s) before the next game\n", what,
                    ms.size(), sum / static_cast<double>(ms.size()) / 1000,
                    *std::min_element(ms.begin(), ms.end()) / 1000,
                    *std::max_element(ms.begin(), ms.end()) / 1000);
    }
};
}  // namespace

int main(int argc, char** argv) {
    uint64_t seed = 1;
    int64_t paidGames = 2000;
    bool cutShows = false;
    std::vector<const char*> figures;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--cut-shows") == 0)
            cutShows = true;
        else
            figures.push_back(argv[i]);
    }
    if (!figures.empty()) seed = std::strtoull(figures[0], nullptr, 10);
    if (figures.size() > 1) paidGames = std::strtoll(figures[1], nullptr, 10);

    VirtualPlatform vp(seed);
    vp.settings.keepSavedGame = false;
    Form1 form(vp.ports(vp.nullSurface, vp.silence));
    const Form1View& view = form.view();
    form.Form_Load();

    int64_t paid = 0, games = 0;
    double firstStart = -1, lastStart = 0;
    double showFrom = -1;  // a banner or award showed from this settle
    bool award = false;
    Spans banners, awards;
    form.onGameStarted = [&] {
        const double now = vp.time.nowMs();
        if (showFrom >= 0) (award ? awards : banners).ms.push_back(now - showFrom);
        showFrom = -1;
        if (firstStart < 0) firstStart = now;
        if (view.game.FreeGamesLeft == -1 && ++paid > paidGames) return;
        ++games;
        lastStart = now;
    };
    form.onGameSettled = [&] {
        const WinShowView& show = form.winShow().view();
        if (!view.AutoPlayOn ||
            (show.banner == BannerTier::None && show.panel != PanelKind::FreeGamesAwarded))
            return;
        showFrom = vp.time.nowMs();
        award = show.panel == PanelKind::FreeGamesAwarded;
        if (!cutShows) return;
        form.winShow().dismiss();  // the banner; an award behind it comes now
        if (form.winShow().view().panel == PanelKind::FreeGamesAwarded) {
            award = true;
            form.winShow().dismiss();
        }
    };

    frmMenu& menu = form.menu();
    menu.cmdExit_Click();
    form.cmdPlayLines_Click(5);
    form.Command2_Click();
    menu.optInc_Click(2);
    menu.amount = 1000000;
    menu.cmdSet_Click();
    menu.cmdExit_Click();
    form.cmdBet_Click(1);
    form.AutoPlay_Click();
    if (!vp.time.runUntil([&] { return paid > paidGames || !view.AutoPlayOn; }, 1e12) || !view.AutoPlayOn) {
        std::fprintf(stderr, "auto play stopped before %lld paid games\n", static_cast<long long>(paidGames));
        return 1;
    }
    const double minutes = (lastStart - firstStart) / 60000;
    std::printf("seed %llu, %lld paid games and %lld free games%s\n", static_cast<unsigned long long>(seed),
                static_cast<long long>(paidGames), static_cast<long long>(games - paidGames),
                cutShows ? ", every show cut short" : "");
    std::printf("virtual time %.1f min: %.2f games a minute\n", minutes,
                static_cast<double>(games - 1) / minutes);
    banners.print("big wins");
    awards.print("free games won");
    return 0;
}
