#pragma once
// Qt lets a coarse timer of a few seconds fire up to 5 % early or late, to
// land on a round fraction of the monotonic clock's second. Starting a wait
// just after a whole second makes such a timer fire early every time, so a
// test of a time-out that must not end early fails reliably when it would.

#include <chrono>
#include <thread>

namespace quirewell::testing {

inline void waitUntilJustAfterAWholeSecond() {
    using namespace std::chrono;
    for (;;) {
        const auto fraction = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()) %
                              seconds(1);
        if (fraction >= milliseconds(120) && fraction < milliseconds(180)) return;
        std::this_thread::sleep_for(milliseconds(5));
    }
}

}  // namespace quirewell::testing
