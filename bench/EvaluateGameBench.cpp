// Benchmark of Scoring::EvaluateGame on stopped reels: the work the game does
// once per spin, here over a fixed cycle of random stops at 9 lines.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "math/GameInit.h"
#include "math/Scoring.h"
#include "math/Strips.h"

namespace {

using namespace marroway;

void BM_EvaluateGame(benchmark::State& state) {
    GameState game;
    GameInit::InitGame(game);
    game.LinesPlayed = 9;
    game.BetPerLine = 1;

    struct Stops {
        std::array<int16_t, 5> position;
        int16_t pattern;
    };
    std::mt19937 random(20240611);
    std::vector<Stops> cycle(4096);
    for (Stops& stops : cycle) {
        for (int reel = 1; reel <= 5; ++reel) {
            stops.position[static_cast<size_t>(reel - 1)] =
                static_cast<int16_t>(std::uniform_int_distribution<int>(1, stripLength(reel))(random));
        }
        stops.pattern = static_cast<int16_t>(std::uniform_int_distribution<int>(1, 6)(random));
    }

    size_t next = 0;
    for (auto _ : state) {
        const Stops& stops = cycle[next++ % cycle.size()];
        for (int reel = 1; reel <= 5; ++reel)
            game.Reels(reel).setStartSymbol(stops.position[static_cast<size_t>(reel - 1)]);
        game.StopPattern = stops.pattern;
        game.FreeGamesLeft = -1;  // a paid spin every time
        Scoring::EvaluateGame(game);
        benchmark::DoNotOptimize(game.DoubUpStake);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateGame);

}  // namespace
