// Whole games through the main screen's model in virtual time: every tick of
// every reel, every count-up tick and every timer, as the game plays them.
#include <benchmark/benchmark.h>

#include "play/Form1.h"
#include "virtual/VirtualPlatform.h"

namespace marroway {
namespace {

void BM_WholeGamesUnderAutoPlay(benchmark::State& state) {
    VirtualPlatform vp(42);
    Form1 form(vp.ports(vp.nullSurface, vp.silence));  // records nothing, as the simulator
    form.Form_Load();
    (void)form.options().setRealityCheckMinutes(0);  // nobody to ask: the games run on
    int64_t settled = 0;
    form.onGameSettled = [&] { ++settled; };
    form.menu().optGType_Click(1);  // "Percent": no credits needed
    form.cmdPlayLines_Click(5);
    form.cmdBet_Click(1);
    form.AutoPlay_Click();

    for (auto _ : state) {
        const int64_t target = settled + 1;
        while (settled < target) vp.time.step();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["games_per_sec"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGamesUnderAutoPlay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace marroway
