#pragma once
// Number texts crossing between the window, the engine and InDesign.

#include <optional>
#include <string>
#include <string_view>

namespace quirewell {

// Reads a decimal number as InDesign and the main window's fields write it:
// optional blanks around it, an optional sign, digits with an optional
// fraction and an optional exponent ("12.5", "-3", "+2", ".5", "1e-7"),
// always with "." as the decimal point whatever the locale. Anything else is no
// number: empty text, words, "nan", "inf", hex, a decimal comma, a trailing
// unit, and values beyond double range ("1e999", "1e-400").
std::optional<double> parseDecimal(std::string_view text);

// Like parseDecimal, but also refuses magnitudes above kLargestUsable, so that
// no sum or difference the mark arithmetic forms can overflow to infinity.
inline constexpr double kLargestUsable = 1e300;
std::optional<double> parseUsableNumber(std::string_view text);

// Fixed-point text with at most twelve fraction digits, rounded half away from
// zero, no exponent, no trailing zeros or ".", no grouping, and never "-0".
std::string formatFixed12(double value);

}  // namespace quirewell
