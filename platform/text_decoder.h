#pragma once
// Shift_JIS (code page 932) to UTF-8: what wmic and powershell write into a pipe.

#include <string>
#include <string_view>

namespace quirewell::platform {

class TextDecoder {
public:
    virtual ~TextDecoder() = default;
    virtual std::string shiftJisToUtf8(std::string_view bytes) = 0;
};

}  // namespace quirewell::platform
