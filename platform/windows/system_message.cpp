/*
 * Fetches the system's text for a code as UTF-8 without its line end, or a hexadecimal fallback
 * when the system has none.
 */
#include "platform/windows/system_message.h"

#include <windows.h>

#include <cstdio>

#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

std::string systemMessage(std::uint32_t code) {
    wchar_t* buffer = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER has the system allocate the text into buffer, which LocalFree
    // releases below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length > 0 && buffer) text.assign(buffer, length);
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty()) {
        char fallback[32];
        // For example, 0x1234 with no text gives "Error 0x00001234".
        std::snprintf(fallback, sizeof fallback, "Error 0x%08lX", static_cast<unsigned long>(code));
        return fallback;
    }
    return wideToUtf8(text);
}

}  // namespace quirewell::platform::windows
