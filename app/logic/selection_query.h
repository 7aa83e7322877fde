#pragma once
// The selection query: the script that asks InDesign for the bounds of every
// selected item, and the reading of its answer into SelectionBounds.

#include <string>

#include "engine/selection_bounds.h"

namespace quirewell {

// The script, lines joined by a single CR, in the given MeasurementUnits
// member name ("POINTS", "MILLIMETERS", "INCHES").
std::string SelectionBoundsScript(const std::string& sUnit);

enum class SelectionAnswer {
    Filled,           // the bounds were replaced from the answer
    NothingSelected,  // the answer was "false"; the bounds are untouched
    Failed,           // an error text or anything else; the bounds are untouched
};

// Whether the answer is a brace list of numbers, as the script writes it.
bool isBoundsList(const std::string& answer);

// Reads the script's answer. Groups of four fields fill one entry of each
// array in turn (top, left, bottom, right); an incomplete first group fills
// what it has and leaves the rest empty; fields after the last full group are
// dropped.
SelectionAnswer parseSelectionAnswer(const std::string& answer, SelectionBounds& bounds);

}  // namespace quirewell
