/*
 * Escapes UTF-8 text for a double-quoted JavaScript literal in one byte scan, matching the two
 * three-byte separators before the single-byte cases.
 */
#include "bridge/js_string_escape.h"

namespace quirewell {

std::string escapeJsStringContent(std::string_view text) {
    // U+2028 and U+2029 end a line inside a JavaScript string literal too.
    constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
    constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";

    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        // Setting i to the last byte of the sequence lets the loop's ++i step past all three
        // bytes.
        if (rest.starts_with(kLineSeparator)) {
            out += "\\u2028";
            i += kLineSeparator.size() - 1;
            continue;
        }
        if (rest.starts_with(kParagraphSeparator)) {
            out += "\\u2029";
            i += kParagraphSeparator.size() - 1;
            continue;
        }
        // Every other byte, including the bytes of other multi-byte characters, is copied as is;
        // e.g. a"b becomes a\"b.
        switch (text[i]) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += text[i]; break;
        }
    }
    return out;
}

}  // namespace quirewell
