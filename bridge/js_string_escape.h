#pragma once
// Values that the bridge writes between double quotes in a generated script.

#include <string>
#include <string_view>

namespace quirewell {

// Returns text (UTF-8) as the content of a JavaScript string literal: backslash,
// double quote, CR, LF, U+2028 and U+2029 are escaped, everything else is kept.
std::string escapeJsStringContent(std::string_view text);

}  // namespace quirewell
