#include "engine/make_up.h"

namespace quirewell {

// Each direction's marks form a segment from the frame's edge out to the tip at
// the current length, and span a strip across it (edge line to inset line for a
// corner, the crossbar's band about the side's middle for a centre mark). When
// the other frame's open box overlaps both, the marks are cut back to its near
// edge. The two x conditions come first; && stops at the first that fails.
MarkLengths& MakeUp::collision(double left, double top, double right, double bottom,
                               double otherLeft, double otherTop, double otherRight,
                               double otherBottom, double markLength, MarkLengths& markLengths,
                               double bleed) const {
    // Near test, touching included: the other frame must meet this frame grown
    // by the full mark length on every side.
    if (!(otherRight >= left - markLength && right + markLength >= otherLeft &&
          otherBottom >= top - markLength && bottom + markLength >= otherTop))
        return markLengths;

    const double h = 10 * parUnit;  // half a crossbar
    const double midX = (right - left) / 2 + left;
    const double midY = (bottom - top) / 2 + top;
    auto& m = markLengths;

    if (otherRight > left && left + bleed > otherLeft &&
        otherBottom > top - m[TopLeftUp] && top > otherTop)
        m[TopLeftUp] = top - otherBottom;
    if (otherRight > left - m[TopLeftLeft] && left > otherLeft &&
        otherBottom > top && top + bleed > otherTop)
        m[TopLeftLeft] = left - otherRight;
    if (otherRight > left - m[LeftCentre] && left > otherLeft &&
        otherBottom > midY - h && midY + h > otherTop)
        m[LeftCentre] = left - otherRight;
    if (otherRight > left - m[BottomLeftLeft] && left > otherLeft &&
        otherBottom > bottom - bleed && bottom > otherTop)
        m[BottomLeftLeft] = left - otherRight;
    if (otherRight > left && left + bleed > otherLeft &&
        otherBottom > bottom && m[BottomLeftDown] + bottom > otherTop)
        m[BottomLeftDown] = otherTop - bottom;
    if (otherRight > midX - h && midX + h > otherLeft &&
        otherBottom > bottom && m[BottomCentre] + bottom > otherTop)
        m[BottomCentre] = otherTop - bottom;
    if (otherRight > right - bleed && right > otherLeft &&
        otherBottom > bottom && m[BottomRightDown] + bottom > otherTop)
        m[BottomRightDown] = otherTop - bottom;
    if (otherRight > right && m[BottomRightRight] + right > otherLeft &&
        otherBottom > bottom - bleed && bottom > otherTop)
        m[BottomRightRight] = otherLeft - right;
    if (otherRight > right && m[RightCentre] + right > otherLeft &&
        otherBottom > midY - h && midY + h > otherTop)
        m[RightCentre] = otherLeft - right;
    if (otherRight > right && m[TopRightRight] + right > otherLeft &&
        otherBottom > top && top + bleed > otherTop)
        m[TopRightRight] = otherLeft - right;
    if (otherRight > right - bleed && right > otherLeft &&
        otherBottom > top - m[TopRightUp] && top > otherTop)
        m[TopRightUp] = top - otherBottom;
    if (otherRight > midX - h && midX + h > otherLeft &&
        otherBottom > top - m[TopCentre] && top > otherTop)
        m[TopCentre] = top - otherBottom;

    return markLengths;
}

}  // namespace quirewell
