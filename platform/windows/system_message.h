#pragma once
// The system's own text for an HRESULT or a Win32 error code.

#include <cstdint>
#include <string>

namespace quirewell::platform::windows {

// FormatMessage's text without its trailing line end; "Error 0x8XXXXXXX" when
// the system has no text for the code.
std::string systemMessage(std::uint32_t code);

}  // namespace quirewell::platform::windows
