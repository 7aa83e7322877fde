/*
 * Both functions find the path the same way, through pathStart. encodeAddressPath copies the
 * scheme and authority untouched and percent-encodes the path byte by byte. hasDotSegment walks
 * the path's segments and looks for "." or "..".
 */
#include "update/logic/download_address.h"

#include <cctype>
#include <string_view>

namespace quirewell {

namespace {

// Where the path starts: the first "/" after "scheme://authority".
std::size_t pathStart(const std::string& address) {
    const auto scheme = address.find("://");
    const auto from = scheme == std::string::npos ? 0 : scheme + 3;
    return address.find('/', from);
}

bool staysAsItIs(unsigned char c) {
    return std::isalnum(c) || std::string_view("-._~!$&'()*+,;=:@/").find(static_cast<char>(c)) !=
                                  std::string_view::npos;
}

}  // namespace

std::string encodeAddressPath(const std::string& address) {
    const auto start = pathStart(address);
    if (start == std::string::npos) return address;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = address.substr(0, start);
    for (std::size_t i = start; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        // Every byte of 0x80 or more is encoded, whatever the locale's isalnum says. So "é" (C3
        // A9) becomes "%C3%A9", a blank becomes "%20", and "%" becomes "%25".
        if (c < 0x80 && staysAsItIs(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high nibble comes first: 0x23 ("#") gives '2' then '3'.
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

bool hasDotSegment(const std::string& address) {
    const auto start = pathStart(address);
    if (start == std::string::npos) return false;
    std::size_t begin = start + 1;
    while (begin <= address.size()) {
        auto end = address.find_first_of("/\\", begin);
        if (end == std::string::npos) end = address.size();
        const std::string_view segment(address.data() + begin, end - begin);
        if (segment == "." || segment == "..") return true;
        begin = end + 1;
    }
    return false;
}

}  // namespace quirewell
