/*
 * Draws the centre marks of one box. Each side gets a stem from the mark's tip to 1 mm short of
 * the side, and a 20 mm crossbar 4 mm out from the side. The first line the sink refuses ends the
 * pass with false.
 */
#include "engine/mark_passes.h"

namespace quirewell {

bool drawCentrePass(const FrameBox& b, const CentreLengths& len, double parUnit,
                    CentreGuards guards, const MarkLineSink& sink) {
    const bool guarded = guards == CentreGuards::Apply;
    // Fixed distances are millimetres, turned into the coordinate unit here.
    const double gap = 1 * parUnit;         // side to the stem's inner end
    const double barOffset = 4 * parUnit;   // side to the crossbar
    const double barMinimum = 4.5 * parUnit;
    const double halfBar = 10 * parUnit;
    const double midX = (b.right - b.left) / 2 + b.left;
    const double midY = (b.bottom - b.top) / 2 + b.top;

    // With guards applied, a mark clipped to 3 mm keeps its stem but loses its crossbar, because 3
    // is not above 4.5.
    const auto stem = [&](double length) { return !guarded || length > 0; };
    const auto bar = [&](double length) { return !guarded || length > barMinimum; };
    const auto row = [&](bool drawn, double x1, double y1, double x2, double y2) {
        // A skipped line counts as success, so the chain goes on to the next line.
        return !drawn || sink(x1, y1, x2, y2);
    };

    // The top and bottom stems come first, then their crossbars, then the same for left and right.
    // With parUnit 1 and a top length of 10, the top stem runs from y = top-10 to top-1.
    return row(stem(len.top), midX, b.top - len.top, midX, b.top - gap) &&
           row(stem(len.bottom), midX, b.bottom + gap, midX, b.bottom + len.bottom) &&
           row(bar(len.top), midX - halfBar, b.top - barOffset, midX + halfBar,
               b.top - barOffset) &&
           row(bar(len.bottom), midX - halfBar, b.bottom + barOffset, midX + halfBar,
               b.bottom + barOffset) &&
           row(stem(len.left), b.left - len.left, midY, b.left - gap, midY) &&
           row(stem(len.right), b.right + gap, midY, b.right + len.right, midY) &&
           row(bar(len.left), b.left - barOffset, midY - halfBar, b.left - barOffset,
               midY + halfBar) &&
           row(bar(len.right), b.right + barOffset, midY - halfBar, b.right + barOffset,
               midY + halfBar);
}

}  // namespace quirewell
