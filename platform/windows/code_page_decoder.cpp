/*
 * Converts Shift_JIS bytes to UTF-8 by decoding them to UTF-16 with code page 932 and passing that
 * to wideToUtf8.
 */
#include "platform/windows/code_page_decoder.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

namespace {
constexpr UINT kShiftJis = 932;
}

std::string CodePage932Decoder::shiftJisToUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // The first call only measures; a result of zero or less, meaning failure, answers an empty
    // text.
    const int length = MultiByteToWideChar(kShiftJis, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(kShiftJis, 0, bytes.data(), size, wide.data(), length);
    return wideToUtf8(wide);
}

}  // namespace quirewell::platform::windows
