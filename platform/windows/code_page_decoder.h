#pragma once
// Shift_JIS through Windows' code page 932.

#include "platform/text_decoder.h"

namespace quirewell::platform::windows {

class CodePage932Decoder : public TextDecoder {
public:
    // Bytes that are not valid in the code page come out as the replacement
    // characters that MultiByteToWideChar chooses.
    std::string shiftJisToUtf8(std::string_view bytes) override;
};

}  // namespace quirewell::platform::windows
