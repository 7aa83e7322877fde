#pragma once
// UTF-8 read one sequence at a time, taking only the well-formed: no invalid
// or cut-off sequence, no overlong form, no surrogate, nothing past U+10FFFF.

#include <cstddef>
#include <string_view>

namespace quirewell {

struct Utf8Sequence {
    char32_t value = 0;
    std::size_t bytes = 0;  // its length in the text; 0 when it is not well-formed
};

inline Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xC2 ? 0 : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || text.size() - i < length) return {};
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return {};
        value = (value << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

}  // namespace quirewell
