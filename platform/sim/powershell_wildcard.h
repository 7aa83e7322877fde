#pragma once
// How Get-Item without -LiteralPath reads its path: as a PowerShell wildcard
// pattern. Plain C++ on any string of characters, so that the simulated
// commands (QString's UTF-16) and the Windows stand-in (wchar_t) share it.
//
//   *       any run of characters within one folder name
//   ?       one character other than a backslash
//   [a-z0]  one character of the set; a range between two characters
//   `c      the character c itself (also inside a set); a backtick at the
//           end stands for itself
//
// A '[' without its ']' makes the pattern invalid, and PowerShell refuses it.

#include <cstddef>

namespace quirewell::sim {

// True when the path holds a character that makes PowerShell match it as a
// pattern rather than look the name up: then a pattern that matches nothing
// gives nothing and no error.
template <typename String>
bool hasWildcard(const String& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '`') ++i;
        else if (path[i] == '*' || path[i] == '?' || path[i] == '[') return true;
    }
    return false;
}

namespace wildcard_detail {

// The pattern from p on against the name from n on; the pattern is valid.
template <typename String>
bool matchesFrom(const String& pattern, const String& name, std::size_t p, std::size_t n) {
    while (p < pattern.size()) {
        const auto c = pattern[p];
        if (c == '*') {
            for (std::size_t rest = n;; ++rest) {
                if (matchesFrom(pattern, name, p + 1, rest)) return true;
                if (rest == name.size() || name[rest] == '\\') return false;
            }
        }
        if (n == name.size()) return false;
        if (c == '[') {
            bool inSet = false;
            for (++p; pattern[p] != ']'; ++p) {
                if (pattern[p] == '`') ++p;
                const auto low = pattern[p];
                auto high = low;
                if (p + 2 < pattern.size() && pattern[p + 1] == '-' && pattern[p + 2] != ']') {
                    p += 2;
                    if (pattern[p] == '`') ++p;
                    high = pattern[p];
                }
                if (low <= name[n] && name[n] <= high) inSet = true;
            }
            if (!inSet) return false;
        } else if (c == '?') {
            if (name[n] == '\\') return false;
        } else {
            const auto literal = c == '`' && p + 1 < pattern.size() ? pattern[++p] : c;
            if (literal != name[n]) return false;
        }
        ++p;
        ++n;
    }
    return n == name.size();
}

}  // namespace wildcard_detail

// Whether the pattern can be read: every '[' has its ']'.
template <typename String>
bool isValidWildcard(const String& pattern) {
    bool inSet = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '`') {
            ++i;
        } else if (pattern[i] == '[' && !inSet) {
            inSet = true;
        } else if (pattern[i] == ']' && inSet) {
            inSet = false;
        }
    }
    return !inSet;
}

// Whether name matches the valid pattern, character for character as the
// names are written.
template <typename String>
bool wildcardMatches(const String& pattern, const String& name) {
    return wildcard_detail::matchesFrom(pattern, name, 0, 0);
}

// What Get-Item makes of a path among the files that exist.
enum class GetItemOutcome {
    Found,           // the file is there: its item is answered
    NoMatch,         // a pattern that matches no file: nothing, and no error
    Missing,         // no such file: an error
    InvalidPattern,  // a pattern PowerShell cannot read: an error
};

// Get-Item's answer for path, given with -LiteralPath (literal) or without
// it, when the files that exist are those of files.
template <typename String, typename Files>
GetItemOutcome getItem(const String& path, bool literal, const Files& files) {
    if (!literal && !isValidWildcard(path)) return GetItemOutcome::InvalidPattern;
    for (const String& file : files)
        if (literal ? file == path : wildcardMatches(path, file)) return GetItemOutcome::Found;
    return !literal && hasWildcard(path) ? GetItemOutcome::NoMatch : GetItemOutcome::Missing;
}

}  // namespace quirewell::sim
