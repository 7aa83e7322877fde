#pragma once
// Shift_JIS to UTF-8 through Qt's ICU-backed converter, on Linux. The Qt for
// Windows has no ICU: Windows decodes through code page 932 (platform/windows).

#include "platform/text_decoder.h"

namespace quirewell::platform {

class QtTextDecoder : public TextDecoder {
public:
    std::string shiftJisToUtf8(std::string_view bytes) override;
};

}  // namespace quirewell::platform
