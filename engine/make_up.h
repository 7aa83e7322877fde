#pragma once
// MakeUp: the crop-mark layout engine. Computes the corner and centre marks of
// the selected frames, clips them against each other and draws every line
// through a line-drawing callable (INDDModule::makeLine in the program).

#include <array>
#include <functional>
#include <string>

#include "bridge/main_window_settings.h"
#include "engine/selection_bounds.h"

namespace quirewell {

// The twelve mark directions of a frame, anticlockwise from the top-left corner.
enum MarkDirection : int {
    TopLeftUp = 0,
    TopLeftLeft = 1,
    LeftCentre = 2,
    BottomLeftLeft = 3,
    BottomLeftDown = 4,
    BottomCentre = 5,
    BottomRightDown = 6,
    BottomRightRight = 7,
    RightCentre = 8,
    TopRightRight = 9,
    TopRightUp = 10,
    TopCentre = 11,
};

using MarkLengths = std::array<double, 12>;

// x1, y1, x2, y2, tHaba, LColor; answers whether the line was drawn.
using LineDrawer = std::function<bool(const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, const std::string&)>;

class MakeUp {
public:
    MakeUp(const MainWindowSettings& settings, const SelectionBounds& bounds, LineDrawer drawLine);

    // Coordinate units per millimetre: 2.83465 (pt), 1 (mm), 0.0393701 (in).
    double parUnit = 1.0;

    bool kobetsu();  // per-frame centre marks
    bool zentai();   // centre marks once around the whole selection

    // Shortens the entries of markLengths whose marks run into the other frame.
    MarkLengths& collision(double left, double top, double right, double bottom, double otherLeft,
                           double otherTop, double otherRight, double otherBottom,
                           double markLength, MarkLengths& markLengths, double bleed) const;

    // Number text "-#.############" for a coordinate.
    static std::string DtS(double value);

private:
    const MainWindowSettings& settings_;
    const SelectionBounds& bounds_;
    LineDrawer drawLine_;
};

}  // namespace quirewell
