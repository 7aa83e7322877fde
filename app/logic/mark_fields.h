#pragma once
// Checks the three number fields of the main window before anything is drawn:
// each must be a plain decimal number (optional minus, digits, optional
// fraction; no blanks, no exponent) and the line weight not below zero. The
// mark length and the bleed, which the engine reads as numbers, must also be
// numbers the engine takes (parseUsableNumber), so that the engine never
// refuses a value that passed here.

#include <string>

namespace quirewell {

bool isPlainDecimal(const std::string& text);

// Empty when all three are fine; otherwise the message for the first field that
// is not, naming it by its label ("トンボ長：", "トンボ幅：", "塗り足し：").
std::string markFieldProblem(const std::string& markLength, const std::string& lineWeight,
                             const std::string& bleed);

}  // namespace quirewell
