// Prints the two cost ratios the bridge is held to, measured in one run:
//   (a) the 1,000-frame engine pass over a grid of close frames, counting lines
//       only, against drawing 100 lines through the bridge into the simulated
//       InDesign (target: below 1);
//   (b) one line through makeLine, RunJS and the simulated InDesign against
//       evaluating the same LineScript once in its engine (target: at most 2).
// Each time is the median of several rounds.

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bridge_fixture.h"
#include "engine/make_up.h"

namespace {

using Clock = std::chrono::steady_clock;

// Median over rounds of the mean time per call, in microseconds; `prepare`
// runs before each call, untimed.
double medianMicros(int rounds, int callsPerRound, const std::function<void()>& prepare,
                    const std::function<void()>& call) {
    std::vector<double> means;
    for (int r = 0; r < rounds; ++r) {
        Clock::duration total{};
        for (int i = 0; i < callsPerRound; ++i) {
            prepare();
            const auto start = Clock::now();
            call();
            total += Clock::now() - start;
        }
        means.push_back(std::chrono::duration<double, std::micro>(total).count() / callsPerRound);
    }
    std::nth_element(means.begin(), means.begin() + rounds / 2, means.end());
    return means[rounds / 2];
}

// 20 mm frames 5 mm apart: closer than the 10 mm marks, so every frame clips its neighbours.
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quirewell::bench::BridgeOnSim sim;
    const auto none = [] {};
    const auto emptyDocument = [&] { sim.indesign.resetDocument(); };

    quirewell::SettingsValues settings;
    const quirewell::SelectionBounds frames = grid(1000);
    long long counted = 0;
    quirewell::MakeUp engine(settings, frames, [&counted](auto&&...) { return ++counted, true; });
    const double enginePass = medianMicros(9, 3, none, [&] { engine.kobetsu(); });
    const double hundredLines = medianMicros(9, 1, emptyDocument, [&] {
        for (int i = 0; i < 100; ++i) sim.drawLine(i);
    });

    counted = 0;
    engine.kobetsu();

    const std::string script = sim.lineScript();
    const double oneLine = medianMicros(9, 200, emptyDocument, [&] { sim.drawLine(0); });
    const double oneEvaluation = medianMicros(9, 200, emptyDocument, [&] { sim.indesign.evaluateInEngine(script); });

    std::printf("engine pass, 1000 frames (%lld lines counted): %10.1f us\n", counted, enginePass);
    std::printf("100 lines through the bridge:                 %10.1f us\n", hundredLines);
    std::printf("one line through makeLine and RunJS:          %10.1f us\n", oneLine);
    std::printf("one LineScript evaluation in the engine:      %10.1f us\n", oneEvaluation);
    std::printf("ratio (a) engine pass / 100 bridge lines:     %10.3f  (target below 1)\n", enginePass / hundredLines);
    std::printf("ratio (b) bridge line / engine evaluation:    %10.3f  (target at most 2)\n", oneLine / oneEvaluation);
    return 0;
}
