#pragma once
// A value put between single quotes in a PowerShell command.

#include <string>
#include <string_view>

namespace quirewell {

// The value with every quote character doubled: the apostrophe and the
// typographic single quotes U+2018 to U+201B, which PowerShell also takes as
// the end of a single-quoted string. Doubled, each stands for itself. A value
// without them comes back unchanged.
std::string powerShellSingleQuoted(std::string_view utf8);

}  // namespace quirewell
