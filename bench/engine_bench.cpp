// The engine's own cost for one run: parsing the bounds, clipping every frame
// against every other and formatting every coordinate, with a drawing callable
// that only counts lines (no InDesign).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/frame_grid.h"
#include "bridge/main_window_settings.h"

namespace {

void BM_KobetsuGrid(benchmark::State& state) {
    quirewell::SettingsValues settings;  // mm, mark length 10, bleed 3, centre marks on
    const auto bounds = quirewell::bench::frameGrid(static_cast<int>(state.range(0)));
    long long lines = 0;
    quirewell::MakeUp engine(settings, bounds,
                             [&lines](const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&,
                                      const std::string&) {
                                 ++lines;
                                 return true;
                             });
    for (auto _ : state) {
        lines = 0;
        benchmark::DoNotOptimize(engine.kobetsu());
    }
    state.counters["frames"] = static_cast<double>(state.range(0));
    state.counters["lines"] = static_cast<double>(lines);
}

BENCHMARK(BM_KobetsuGrid)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
