// What one mark line costs on Linux: makeLine, RunJS's two DoScripts in fresh
// scopes and the simulated InDesign's files, against evaluating the same
// LineScript once in the simulated InDesign's engine.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/bridge_fixture.h"

namespace {

using quirewell::bench::BridgeOnSim;

void BM_OneLineThroughBridge(benchmark::State& state) {
    BridgeOnSim sim;
    for (auto _ : state) {
        state.PauseTiming();
        sim.indesign.resetDocument();  // every line goes into an empty document
        state.ResumeTiming();
        if (!sim.drawLine(0)) state.SkipWithError("makeLine answered false");
    }
}
BENCHMARK(BM_OneLineThroughBridge)->Unit(benchmark::kMicrosecond);

void BM_OneLineScriptInEngine(benchmark::State& state) {
    BridgeOnSim sim;
    const std::string script = sim.lineScript();
    for (auto _ : state) {
        state.PauseTiming();
        sim.indesign.resetDocument();
        state.ResumeTiming();
        benchmark::DoNotOptimize(sim.indesign.evaluateInEngine(script));
    }
}
BENCHMARK(BM_OneLineScriptInEngine)->Unit(benchmark::kMicrosecond);

void BM_HundredLinesThroughBridge(benchmark::State& state) {
    BridgeOnSim sim;
    for (auto _ : state) {
        state.PauseTiming();
        sim.indesign.resetDocument();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i)
            if (!sim.drawLine(i)) state.SkipWithError("makeLine answered false");
    }
    state.counters["lines"] = 100;
}
BENCHMARK(BM_HundredLinesThroughBridge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
