#include "update/logic/download_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "common/utf8.h"

namespace quirewell {

namespace {

using CodePoint = Utf8Sequence;

// Nothing when the text is not well-formed UTF-8.
std::optional<std::vector<CodePoint>> decodeUtf8(std::string_view text) {
    std::vector<CodePoint> out;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = utf8SequenceAt(text, i);
        if (c.bytes == 0) return std::nullopt;
        out.push_back(c);
        i += c.bytes;
    }
    return out;
}

std::size_t lengthIn(NameLimit::Units units, const CodePoint& c) {
    if (units == NameLimit::Units::Utf8Bytes) return c.bytes;
    return c.value > 0xFFFF ? 2 : 1;
}

std::optional<std::size_t> lengthIn(NameLimit::Units units, std::string_view text) {
    const auto points = decodeUtf8(text);
    if (!points) return std::nullopt;
    std::size_t length = 0;
    for (const auto& c : *points) length += lengthIn(units, c);
    return length;
}

// C0, DEL and C1 controls, the controls that reorder text on screen (a name
// "\u202Epiz.exe" shows as "exe.zip"), and the line and paragraph separators,
// which break the name over lines.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Windows opens the device, not a file, for these names, with any extension.
bool isReservedDeviceName(const std::string& name) {
    static constexpr std::array<std::string_view, 33> kDevices = {
        "CON",    "PRN",     "AUX",    "NUL",    "COM0",    "COM1",    "COM2",
        "COM3",   "COM4",    "COM5",   "COM6",   "COM7",    "COM8",    "COM9",
        "COM\u00B9", "COM\u00B2", "COM\u00B3", "LPT0", "LPT1", "LPT2", "LPT3",
        "LPT4",   "LPT5",    "LPT6",   "LPT7",   "LPT8",    "LPT9",    "LPT\u00B9",
        "LPT\u00B2", "LPT\u00B3", "CONIN$", "CONOUT$", "CLOCK$"};
    const std::string stem = upper(std::string_view(name).substr(0, name.find('.')));
    // "CON .txt" is CON as well: Windows drops blanks before the extension.
    const auto end = stem.find_last_not_of(' ');
    const std::string trimmed = end == std::string::npos ? std::string() : stem.substr(0, end + 1);
    return std::find(kDevices.begin(), kDevices.end(), trimmed) != kDevices.end();
}

bool startsWith(std::string_view text, std::string_view prefix, bool ignoreCase) {
    if (text.size() < prefix.size()) return false;
    const std::string_view head = text.substr(0, prefix.size());
    return ignoreCase ? upper(head) == upper(prefix) : head == prefix;
}

}  // namespace

bool isPartialFileName(std::string_view name, bool ignoreCase) {
    if (name.size() != kPartialPrefix.size() + kPartialIdDigits + kPartialSuffix.size())
        return false;
    if (!startsWith(name, kPartialPrefix, ignoreCase) ||
        !startsWith(name.substr(name.size() - kPartialSuffix.size()), kPartialSuffix, ignoreCase))
        return false;
    const std::string_view digits = name.substr(kPartialPrefix.size(), kPartialIdDigits);
    return std::all_of(digits.begin(), digits.end(), [&](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') ||
               (ignoreCase && c >= 'A' && c <= 'F');
    });
}

bool isWellFormedUtf8(std::string_view text) { return decodeUtf8(text).has_value(); }

std::string downloadFileName(const std::string& announced) {
    const auto slash = announced.find_last_of("/\\");
    return slash == std::string::npos ? announced : announced.substr(slash + 1);
}

bool isUsableFileName(const std::string& name, NameLimit limit) {
    if (name.empty() || name == "." || name == "..") return false;
    const auto points = decodeUtf8(name);
    if (!points) return false;
    for (const auto& c : *points) {
        if (isControl(c.value)) return false;
        if (c.value < 0x80 && std::string_view("<>:\"/\\|?*").find(static_cast<char>(c.value)) !=
                                  std::string_view::npos)
            return false;
    }
    // Windows strips these, so the file would get another name than asked for.
    if (name.back() == '.' || name.back() == ' ') return false;
    if (isReservedDeviceName(name)) return false;
    // The next download would sweep it away as a partial file of its own.
    if (isPartialFileName(name, true)) return false;
    // Refused now rather than after the transfer, when no free name would fit.
    return numberedFileName(name, 1, limit) && numberedFileName(name, kMaxNumberedNames, limit);
}

std::optional<std::string> numberedFileName(const std::string& name, int n, NameLimit limit) {
    const auto whole = lengthIn(limit.units, name);
    if (!whole) return std::nullopt;
    if (n <= 1) return *whole <= limit.max ? std::optional(name) : std::nullopt;

    const auto dot = name.find_last_of('.');
    const auto split = (dot == std::string::npos || dot == 0) ? name.size() : dot;
    const std::string tail = " (" + std::to_string(n) + ")" + name.substr(split);
    const std::size_t tailLength = *lengthIn(limit.units, tail);
    if (tailLength >= limit.max) return std::nullopt;

    // Whole characters come off the end of the part before the extension.
    auto stem = *decodeUtf8(std::string_view(name).substr(0, split));
    std::size_t stemLength = 0, stemBytes = 0;
    for (const auto& c : stem) stemLength += lengthIn(limit.units, c), stemBytes += c.bytes;
    while (!stem.empty() && stemLength + tailLength > limit.max) {
        stemLength -= lengthIn(limit.units, stem.back());
        stemBytes -= stem.back().bytes;
        stem.pop_back();
    }
    if (stem.empty()) return std::nullopt;
    return name.substr(0, stemBytes) + tail;
}

}  // namespace quirewell
