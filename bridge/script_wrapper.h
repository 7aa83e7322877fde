#pragma once
// The texts that RunJS sends to InDesign's DoScript.

#include <string>
#include <string_view>

namespace quirewell {

// Reads back what the wrapped script stored; the second DoScript of every run.
inline constexpr std::string_view kReadBackScript = "app.scriptArgs.getValue('myResult');";

// Wraps a caller's script so that its myResult, or the message of what it
// threw, is stored in app.scriptArgs for the read-back. The script goes in
// unchanged, line ends included.
std::string wrapScript(std::string_view script);

}  // namespace quirewell
