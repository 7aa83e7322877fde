/*
 * Draws the corner marks of one frame. Each corner direction with a length above zero gives two
 * parallel lines: one along the frame's edge and one moved inward by the bleed. Both run outward
 * from the frame by that length. A refused line returns false at once, after the earlier lines
 * were already handed to the sink.
 */
#include "engine/mark_passes.h"

namespace quirewell {

bool drawCornerPass(const FrameBox& f, const MarkLengths& m, double bleed,
                    const MarkLineSink& sink) {
    // A direction that is skipped counts as drawn, so the chain continues.
    const auto row = [&](bool drawn, double x1, double y1, double x2, double y2) {
        return !drawn || sink(x1, y1, x2, y2);
    };
    // Example: with top 0, left 0, bleed 3 and TopLeftLeft 10, the two lines run from x -10 to 0,
    // one at y 0 and one at y 3.
    const double up = m[TopLeftUp], tl = m[TopLeftLeft], bl = m[BottomLeftLeft];
    const double bld = m[BottomLeftDown], brd = m[BottomRightDown], br = m[BottomRightRight];
    const double tr = m[TopRightRight], tru = m[TopRightUp];

    // Horizontal pairs first, then vertical ones; && stops at the first failure.
    return row(tl > 0, f.left - tl, f.top, f.left, f.top) &&
           row(tr > 0, f.right, f.top, f.right + tr, f.top) &&
           row(tr > 0, f.right, f.top + bleed, f.right + tr, f.top + bleed) &&
           row(tl > 0, f.left - tl, f.top + bleed, f.left, f.top + bleed) &&
           row(bl > 0, f.left - bl, f.bottom - bleed, f.left, f.bottom - bleed) &&
           row(br > 0, f.right, f.bottom - bleed, f.right + br, f.bottom - bleed) &&
           row(br > 0, f.right, f.bottom, f.right + br, f.bottom) &&
           row(bl > 0, f.left - bl, f.bottom, f.left, f.bottom) &&
           row(up > 0, f.left, f.top - up, f.left, f.top) &&
           row(bld > 0, f.left, f.bottom, f.left, f.bottom + bld) &&
           row(bld > 0, f.left + bleed, f.bottom, f.left + bleed, f.bottom + bld) &&
           row(up > 0, f.left + bleed, f.top - up, f.left + bleed, f.top) &&
           row(tru > 0, f.right - bleed, f.top - tru, f.right - bleed, f.top) &&
           row(brd > 0, f.right - bleed, f.bottom, f.right - bleed, f.bottom + brd) &&
           row(brd > 0, f.right, f.bottom, f.right, f.bottom + brd) &&
           row(tru > 0, f.right, f.top - tru, f.right, f.top);
}

}  // namespace quirewell
