#pragma once
// What a run takes from the main window and the selection before it draws.

#include <optional>
#include <string>
#include <vector>

#include "bridge/main_window_settings.h"
#include "engine/mark_passes.h"
#include "engine/selection_bounds.h"

namespace quirewell {

struct RunValues {
    std::vector<FrameBox> frames;  // in selection order
    double bleed = 0;
    double markLength = 0;
    std::string weight;  // as typed, the bridge appends its unit
    std::string swatch;
};

// Reads the frame count (from BX1), the bleed, the mark length, the weight and
// the swatch in that order, then converts every bound. Answers nothing when a
// number does not read as a usable number (see parseUsableNumber), when the
// four bounds arrays differ in length, or when parUnit is unusable: a run must
// then draw nothing at all rather than stop half-way with junk in the document.
std::optional<RunValues> readRunValues(const MainWindowSettings& settings,
                                       const SelectionBounds& bounds, double parUnit);

}  // namespace quirewell
