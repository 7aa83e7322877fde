#pragma once
// The text of a std::error_code in UTF-8. std::error_code::message() answers
// in the ANSI code page on Windows (Shift_JIS on a Japanese system), which
// the program's UTF-8 texts cannot carry.

#include <string>
#include <system_error>

namespace quirewell::platform::windows {

// Win32 codes (system category) through FormatMessageW, C library codes
// (generic category) through _wcserror; any other category as it says.
std::string errorCodeText(const std::error_code& code);

}  // namespace quirewell::platform::windows
