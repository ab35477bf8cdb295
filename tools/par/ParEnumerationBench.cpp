// Benchmarks of the full screen enumeration (213,840,000 screens of strip set
// 2) and, as the baseline, the straightforward loop that stops the reels and
// runs EvaluateGame on each screen.
#include <benchmark/benchmark.h>

#include "ParAnalysis.h"
#include "math/GameInit.h"
#include "math/Scoring.h"

namespace {

using namespace marroway;

void BM_FullEnumeration(benchmark::State& state) {
    const par::ReelSet reels = par::reelSetFor(2);
    const par::LineWinTable table;
    for (auto _ : state) {
        const par::ScreenTotals totals =
            par::enumerateScreens(reels, table, static_cast<unsigned>(state.range(0)));
        benchmark::DoNotOptimize(totals.winSum9);
        state.counters["screens"] = static_cast<double>(totals.screens);
    }
    state.SetItemsProcessed(state.iterations() * 213'840'000);
}
BENCHMARK(BM_FullEnumeration)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The naive way: one EvaluateGame per screen. Runs the 1/180 of the screens
// with reel 1 at position 1 under pattern 1; `full_s` scales it to all screens.
void BM_NaiveSlice(benchmark::State& state) {
    GameState game;
    GameInit::InitGame(game);
    game.LinesPlayed = 9;
    for (auto _ : state) {
        uint64_t winSum = 0;
        game.StopPattern = 1;
        game.Reels(1).setStartSymbol(1);
        for (int16_t f2 = 1; f2 <= 30; ++f2) {
            game.Reels(2).setStartSymbol(f2);
            for (int16_t f3 = 1; f3 <= 30; ++f3) {
                game.Reels(3).setStartSymbol(f3);
                for (int16_t f4 = 1; f4 <= 30; ++f4) {
                    game.Reels(4).setStartSymbol(f4);
                    for (int16_t f5 = 1; f5 <= 44; ++f5) {
                        game.Reels(5).setStartSymbol(f5);
                        game.FreeGamesLeft = -1;
                        Scoring::EvaluateGame(game);
                        winSum += static_cast<uint64_t>(game.DoubUpStake);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(winSum);
    }
    constexpr int64_t kSliceScreens = 30 * 30 * 30 * 44;
    state.SetItemsProcessed(state.iterations() * kSliceScreens);
    state.counters["full_s"] = benchmark::Counter(static_cast<double>(state.iterations()) / 180.0,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NaiveSlice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
