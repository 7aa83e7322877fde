// The engine's own cost for one run: parsing the bounds, clipping every frame
// against every other and formatting every coordinate, with a drawing callable
// that only counts lines (no InDesign).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bridge/main_window_settings.h"
#include "engine/make_up.h"
#include "engine/selection_bounds.h"

namespace {

// A square-ish grid of 20 mm frames 5 mm apart, closer than the 10 mm marks,
// so every inner frame clips its neighbours' marks on all sides.
quirewell::SelectionBounds grid(int frames) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(frames)));
    quirewell::SelectionBounds b;
    for (int i = 0; i < frames; ++i) {
        const double left = 10 + (i % columns) * 25.0;
        const double top = 10 + (i / columns) * 25.0;
        b.BY1.push_back(quirewell::MakeUp::DtS(top));
        b.BX1.push_back(quirewell::MakeUp::DtS(left));
        b.BY2.push_back(quirewell::MakeUp::DtS(top + 20));
        b.BX2.push_back(quirewell::MakeUp::DtS(left + 20));
    }
    return b;
}

void BM_KobetsuGrid(benchmark::State& state) {
    quirewell::SettingsValues settings;  // mm, mark length 10, bleed 3, centre marks on
    const auto bounds = grid(static_cast<int>(state.range(0)));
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
