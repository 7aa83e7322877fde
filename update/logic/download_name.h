#pragma once
// Choosing the desktop file for a downloaded update. The announced name comes
// from the network, so it is checked before anything is written with it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quirewell {

// How the desktop's file system measures a file name, and its longest one.
struct NameLimit {
    enum class Units { Utf16, Utf8Bytes };
    Units units;
    std::size_t max;
};
#ifdef _WIN32
inline constexpr NameLimit kDesktopNameLimit{NameLimit::Units::Utf16, 255};
#else
inline constexpr NameLimit kDesktopNameLimit{NameLimit::Units::Utf8Bytes, 255};
#endif

// Far more than any desktop holds of one name; keeps the search for a free
// name finite.
inline constexpr int kMaxNumberedNames = 10000;

// A download writes into a hidden file of this shape, the prefix, 32 lowercase
// hex digits and the suffix, until the whole body is in.
inline constexpr std::string_view kPartialPrefix = ".quirewell-";
inline constexpr std::string_view kPartialSuffix = ".part";
inline constexpr std::size_t kPartialIdDigits = 32;

// True for a name of that shape; with ignoreCase in any letter case, as
// Windows compares names.
bool isPartialFileName(std::string_view name, bool ignoreCase = false);

// True when the text is well-formed UTF-8 (no stray, overlong or surrogate
// sequences).
bool isWellFormedUtf8(std::string_view text);

// The part of the announced name after its last "/" or "\".
std::string downloadFileName(const std::string& announced);

// True when the name (UTF-8) can be one file in the desktop folder on Windows:
// not empty, not "." or "..", no <>:"/\|?*, control, bidirectional control or
// line and paragraph separator characters, no trailing dot or blank, not a
// reserved device name such as CON or LPT1, not the shape of a partial file,
// and short enough for the limit even with the " (n)" of any free name
// numberedFileName may give it.
bool isUsableFileName(const std::string& name, NameLimit limit = kDesktopNameLimit);

// "name.ext" for n = 1, else "name (n).ext", the extension starting at the
// last dot that is not the first character. A numbered name longer than the
// limit loses characters at the end of "name"; nothing when even that cannot
// make it fit, or when n = 1 and the name itself is too long.
std::optional<std::string> numberedFileName(const std::string& name, int n,
                                            NameLimit limit = kDesktopNameLimit);

}  // namespace quirewell
