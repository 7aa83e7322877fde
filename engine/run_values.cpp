/*
 * Gathers a run's inputs. The weight and swatch are copied as typed, while the bleed, the mark
 * length and every bound must parse. Any failure answers nothing.
 */
#include "engine/run_values.h"

#include <cmath>

#include "engine/number_text.h"

namespace quirewell {

std::optional<RunValues> readRunValues(const MainWindowSettings& settings,
                                       const SelectionBounds& bounds, double parUnit) {
    // BX1 sets the count. The other three arrays are checked against it before any bound is read.
    const std::size_t count = bounds.BX1.size();
    const auto bleed = parseUsableNumber(settings.bleedText());
    const auto markLength = parseUsableNumber(settings.markLengthText());
    RunValues run;
    run.weight = settings.lineWeightText();
    run.swatch = settings.swatchName();

    if (!bleed || !markLength) return std::nullopt;
    // parUnit is not parsed from text, so it gets the same limit here. NaN and infinity fail
    // isfinite.
    if (!std::isfinite(parUnit) || std::fabs(parUnit) > kLargestUsable) return std::nullopt;
    if (bounds.BY1.size() != count || bounds.BY2.size() != count || bounds.BX2.size() != count)
        return std::nullopt;

    run.bleed = *bleed;
    run.markLength = *markLength;
    run.frames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto top = parseUsableNumber(bounds.BY1[i]);
        const auto left = parseUsableNumber(bounds.BX1[i]);
        const auto bottom = parseUsableNumber(bounds.BY2[i]);
        const auto right = parseUsableNumber(bounds.BX2[i]);
        // One unreadable bound in any frame discards every frame read so far.
        if (!top || !left || !bottom || !right) return std::nullopt;
        run.frames.push_back({*top, *left, *bottom, *right});
    }
    return run;
}

}  // namespace quirewell
