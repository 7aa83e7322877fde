#pragma once
// UTF-8 <-> UTF-16 for the Win32 "W" functions. The program keeps its texts in UTF-8.

#include <string>
#include <string_view>

namespace quirewell::platform::windows {

std::wstring utf8ToWide(std::string_view text);
std::string wideToUtf8(std::wstring_view text);

}  // namespace quirewell::platform::windows
