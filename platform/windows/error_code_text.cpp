/*
 * Turns a std::error_code into UTF-8 text, picking a wide-text message source by the code's
 * category, else the category's own message().
 */
#include "platform/windows/error_code_text.h"

#include <cwchar>
#include <string.h>

#include "platform/windows/system_message.h"
#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

std::string errorCodeText(const std::error_code& code) {
    if (code.category() == std::system_category()) return systemMessage(static_cast<std::uint32_t>(code.value()));
    if (code.category() == std::generic_category()) {
        const wchar_t* text = _wcserror(code.value());
        // Null or empty text falls through to message().
        if (text && *text) return wideToUtf8(text);
    }
    return code.message();
}

}  // namespace quirewell::platform::windows
