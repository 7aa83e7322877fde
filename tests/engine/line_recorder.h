#pragma once
// A line-drawing callable for engine tests: records every call, in order, and
// can refuse one of them the way the bridge does when InDesign fails; and an
// engine run that draws into it.

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "bridge/main_window_settings.h"
#include "engine/make_up.h"
#include "engine/selection_bounds.h"

namespace quirewell::test {

// The four coordinate texts of one line, as handed to the callable.
struct Segment {
    std::string x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Segment& s) {
    return os << "(" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
}

struct DrawCall {
    Segment segment;
    std::string weight;
    std::string swatch;
};

class LineRecorder {
public:
    std::vector<DrawCall> calls;  // including the refused one
    std::size_t refuseCall = 0;   // 1-based number of the call to answer false; 0: none

    LineDrawer drawer() {
        return [this](const std::string& x1, const std::string& y1, const std::string& x2,
                      const std::string& y2, const std::string& weight,
                      const std::string& swatch) {
            calls.push_back({{x1, y1, x2, y2}, weight, swatch});
            return calls.size() != refuseCall;
        };
    }

    std::vector<Segment> segments() const {
        std::vector<Segment> out;
        for (const auto& c : calls) out.push_back(c.segment);
        return out;
    }

    std::vector<Segment> segments(std::size_t from, std::size_t count) const {
        const auto all = segments();
        return {all.begin() + from, all.begin() + from + count};
    }
};

// A frame as InDesign's geometricBounds texts: top, left, bottom, right.
struct FrameText {
    std::string top, left, bottom, right;
};

inline SelectionBounds selectionOf(const std::vector<FrameText>& frames) {
    SelectionBounds b;
    for (const auto& f : frames) {
        b.BY1.push_back(f.top);
        b.BX1.push_back(f.left);
        b.BY2.push_back(f.bottom);
        b.BX2.push_back(f.right);
    }
    return b;
}

// One engine run over a selection, drawing into a recorder.
struct EngineRun {
    SettingsValues settings;  // mm, mark length 10, bleed 3, weight 0.2, centre marks on
    SelectionBounds bounds;
    LineRecorder recorder;
    double parUnit = 1.0;

    bool kobetsu() { return engine().kobetsu(); }
    bool zentai() { return engine().zentai(); }

private:
    MakeUp engine() {
        MakeUp made(settings, bounds, recorder.drawer());
        made.parUnit = parUnit;
        return made;
    }
};

}  // namespace quirewell::test
