// Prints the two cost ratios the bridge is held to:
//   (a) the 1,000-frame engine pass over a grid of close frames, counting lines
//       only, against drawing 100 lines through the bridge into the simulated
//       InDesign (target: below 1);
//   (b) one line through makeLine, RunJS and the simulated InDesign against
//       evaluating the same LineScript once in its engine (target: at most 2).
// The two sides of a ratio are timed in alternating rounds, so that a change in
// the machine's load while the program runs falls on both alike; each ratio is
// the median of the rounds' ratios.

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bridge_fixture.h"
#include "bench/frame_grid.h"
#include "engine/make_up.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Side {
    int calls;                      // per round
    std::function<void()> prepare;  // before each call, untimed
    std::function<void()> call;
};

// Mean time of one call over a round, in microseconds.
double roundMicros(const Side& side) {
    Clock::duration total{};
    for (int i = 0; i < side.calls; ++i) {
        side.prepare();
        const auto start = Clock::now();
        side.call();
        total += Clock::now() - start;
    }
    return std::chrono::duration<double, std::micro>(total).count() / side.calls;
}

double median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

struct Ratio {
    double top;    // median time of the first side, us
    double under;  // median time of the second side, us
    double ratio;  // median of the rounds' ratios
};

Ratio measure(int rounds, const Side& top, const Side& under) {
    roundMicros(top);  // warm up: the engine compiles what it runs often
    roundMicros(under);
    std::vector<double> tops, unders, ratios;
    for (int r = 0; r < rounds; ++r) {
        const bool topFirst = r % 2 == 0;
        const double first = roundMicros(topFirst ? top : under);
        const double second = roundMicros(topFirst ? under : top);
        tops.push_back(topFirst ? first : second);
        unders.push_back(topFirst ? second : first);
        ratios.push_back(tops.back() / unders.back());
    }
    return {median(tops), median(unders), median(ratios)};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    quirewell::bench::BridgeOnSim sim;
    const auto none = [] {};
    const auto emptyDocument = [&] { sim.indesign.resetDocument(); };

    quirewell::SettingsValues settings;
    const quirewell::SelectionBounds frames = quirewell::bench::frameGrid(1000);
    long long counted = 0;
    quirewell::MakeUp engine(settings, frames, [&counted](auto&&...) { return ++counted, true; });

    const Ratio a = measure(15, {3, none, [&] { engine.kobetsu(); }}, {1, emptyDocument, [&] {
                                                                           for (int i = 0; i < 100; ++i)
                                                                               sim.drawLine(i);
                                                                       }});
    counted = 0;
    engine.kobetsu();

    const std::string script = sim.lineScript();
    const Ratio b = measure(21, {100, emptyDocument, [&] { sim.drawLine(0); }},
                            {100, emptyDocument, [&] { sim.indesign.evaluateInEngine(script); }});

    std::printf("engine pass, 1000 frames (%lld lines counted): %10.1f us\n", counted, a.top);
    std::printf("100 lines through the bridge:                 %10.1f us\n", a.under);
    std::printf("one line through makeLine and RunJS:          %10.1f us\n", b.top);
    std::printf("one LineScript evaluation in the engine:      %10.1f us\n", b.under);
    std::printf("ratio (a) engine pass / 100 bridge lines:     %10.3f  (target below 1)\n", a.ratio);
    std::printf("ratio (b) bridge line / engine evaluation:    %10.3f  (target at most 2)\n", b.ratio);
    return 0;
}
