/*
 * Copies a path byte by byte, doubling the apostrophe and the three-byte sequences of U+2018 to
 * U+201B, so that productNameCommand can place it between single quotes.
 */
#include "bridge/powershell_quote.h"

namespace quirewell {

std::string powerShellSingleQuoted(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\'') {
            out += "''";
            continue;
        }
        // U+2018 to U+201B in UTF-8: E2 80 98 to E2 80 9B.
        const std::string_view three = utf8.substr(i, 3);
        if (three.size() == 3 && three[0] == '\xE2' && three[1] == '\x80' &&
            static_cast<unsigned char>(three[2]) >= 0x98 && static_cast<unsigned char>(three[2]) <= 0x9B) {
            out += three;
            out += three;
            i += 2;
            continue;
        }
        out += utf8[i];
    }
    return out;
}

}  // namespace quirewell
