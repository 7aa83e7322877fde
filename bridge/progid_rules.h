#pragma once
// From the product name of the running InDesign.exe to the ProgID its
// automation server registers.

#include <string>
#include <string_view>

namespace quirewell {

inline constexpr std::string_view kBareProgId = "InDesign.Application";

// The number a field starts with: digits, then a "." and digits if present.
// A field that does not start with a digit reads 0. Whatever follows the
// number (a line end, letters) is ignored.
double readLeadingDecimal(std::string_view field);

// The ProgID for a product name as powershell prints it (line end included or
// not). Splits at every single blank: 3 fields ("Adobe InDesign 2024") or 4
// ("Adobe InDesign CC 2018") name a version, anything else gives the bare
// "InDesign.Application". The result holds no CR or LF.
std::string progIdFromProductName(std::string_view productName);

}  // namespace quirewell
