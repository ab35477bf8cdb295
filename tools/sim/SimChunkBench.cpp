// The simulator's own speed: paid games with their free games through the
// engine, on one thread, as marroway-sim plays them (9 lines, "Credits").
#include <benchmark/benchmark.h>

#include "Simulator.h"

namespace marroway::sim {
namespace {

void BM_SimulatorGamesOneThread(benchmark::State& state) {
    Options o;
    o.paidGames = state.range(0);
    int64_t games = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        o.seed = seed++;
        games += playChunk(o, 0).games;
    }
    state.counters["games_per_sec"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorGamesOneThread)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace marroway::sim
