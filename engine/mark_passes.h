#pragma once
// The two passes that turn a frame and its mark lengths into lines.

#include <string>

#include "engine/make_up.h"

namespace quirewell {

// One frame in InDesign's geometricBounds order; y grows downward.
struct FrameBox {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
};

// Hands one line to the drawing callable with its coordinates as number text
// and the run's weight and swatch as typed. Answers false when the line was not
// drawn, which ends the run.
class MarkLineSink {
public:
    MarkLineSink(const LineDrawer& draw, const std::string& weight, const std::string& swatch)
        : draw_(draw), weight_(weight), swatch_(swatch) {}

    bool operator()(double x1, double y1, double x2, double y2) const {
        return draw_(MakeUp::DtS(x1), MakeUp::DtS(y1), MakeUp::DtS(x2), MakeUp::DtS(y2), weight_,
                     swatch_);
    }

private:
    const LineDrawer& draw_;
    const std::string& weight_;
    const std::string& swatch_;
};

// The sixteen corner lines, an edge line and an inset line per corner
// direction, skipping directions whose length is not above zero.
bool drawCornerPass(const FrameBox& frame, const MarkLengths& lengths, double bleed,
                    const MarkLineSink& sink);

// The mark lengths of the four centre marks.
struct CentreLengths {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

enum class CentreGuards { Apply, Ignore };

// The eight centre lines around a box: stem and crossbar per side. With
// CentreGuards::Apply a stem needs a length above zero and a crossbar a length
// above 4.5 mm; with Ignore every line is drawn.
bool drawCentrePass(const FrameBox& box, const CentreLengths& lengths, double parUnit,
                    CentreGuards guards, const MarkLineSink& sink);

}  // namespace quirewell
