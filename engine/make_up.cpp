#include "engine/make_up.h"

#include <algorithm>
#include <utility>

#include "engine/mark_passes.h"
#include "engine/run_values.h"

namespace quirewell {

namespace {

// Every direction starts at the full mark length and is cut back by every
// other frame in selection order, before and after this one.
MarkLengths clippedLengths(const MakeUp& engine, const RunValues& run, std::size_t i) {
    MarkLengths lengths;
    lengths.fill(run.markLength);
    const FrameBox& f = run.frames[i];
    for (std::size_t k = 0; k < run.frames.size(); ++k) {
        if (k == i) continue;
        const FrameBox& o = run.frames[k];
        lengths = engine.collision(f.left, f.top, f.right, f.bottom, o.left, o.top, o.right,
                                   o.bottom, run.markLength, lengths, run.bleed);
    }
    return lengths;
}

// The box around the whole selection: smallest top and left, largest bottom
// and right. Needs at least one frame.
FrameBox selectionBox(const std::vector<FrameBox>& frames) {
    FrameBox box = frames.front();
    for (const FrameBox& f : frames) {
        box.top = std::min(box.top, f.top);
        box.left = std::min(box.left, f.left);
        box.bottom = std::max(box.bottom, f.bottom);
        box.right = std::max(box.right, f.right);
    }
    return box;
}

}  // namespace

MakeUp::MakeUp(const MainWindowSettings& settings, const SelectionBounds& bounds,
               LineDrawer drawLine)
    : settings_(settings), bounds_(bounds), drawLine_(std::move(drawLine)) {}

bool MakeUp::kobetsu() {
    const auto run = readRunValues(settings_, bounds_, parUnit);
    if (!run) return false;
    const MarkLineSink sink(drawLine_, run->weight, run->swatch);

    for (std::size_t i = 0; i < run->frames.size(); ++i) {
        const FrameBox& frame = run->frames[i];
        const MarkLengths lengths = clippedLengths(*this, *run, i);
        if (!drawCornerPass(frame, lengths, run->bleed, sink)) return false;
        if (settings_.centreMarks()) {
            const CentreLengths centre{lengths[TopCentre], lengths[BottomCentre],
                                       lengths[LeftCentre], lengths[RightCentre]};
            if (!drawCentrePass(frame, centre, parUnit, CentreGuards::Apply, sink)) return false;
        }
    }
    return true;
}

bool MakeUp::zentai() {
    const auto run = readRunValues(settings_, bounds_, parUnit);
    if (!run) return false;
    const MarkLineSink sink(drawLine_, run->weight, run->swatch);

    for (std::size_t i = 0; i < run->frames.size(); ++i) {
        const MarkLengths lengths = clippedLengths(*this, *run, i);
        if (!drawCornerPass(run->frames[i], lengths, run->bleed, sink)) return false;
    }
    if (run->frames.empty()) return true;

    const FrameBox box = selectionBox(run->frames);
    if (!settings_.centreMarks()) return true;
    // Around the whole selection every centre line is drawn, unclipped, at the
    // typed mark length.
    const double len = run->markLength;
    return drawCentrePass(box, {len, len, len, len}, parUnit, CentreGuards::Ignore, sink);
}

}  // namespace quirewell
