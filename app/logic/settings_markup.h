#pragma once
// The markup a settings file may hold, checked on its bytes before any XML
// reader sees them. The writer makes UTF-8 text with one leading declaration
// and elements of at most two attributes; what goes beyond that shape, or what
// this scan cannot follow, is refused rather than handed to a reader that might
// read it otherwise (decode it afresh in another encoding, expand entities of
// a document type, compare a crowd of attributes pairwise).

#include <optional>
#include <string>
#include <string_view>

namespace quirewell {

// The most attributes an element of the settings file has: an Item's name and value.
inline constexpr int kMostSettingsAttributes = 2;

struct SettingsMarkupProblem {
    std::string what;
    int line = 0;    // from 1
    int column = 0;  // from 1, in characters
};

// Empty when the bytes keep to the writer's shape:
// - UTF-8 throughout (no byte-order mark, no U+0000, no invalid sequence);
// - at most a leading declaration <?xml version="1.0" ...?> naming no
//   encoding or UTF-8 (in any case), and no other processing instruction;
// - no document type and no other "<!" markup than comments and CDATA sections;
// - start tags of a name and at most kMostSettingsAttributes quoted attributes;
// - no reference but to the five predefined entities and to characters;
// - every tag, comment, section and quoted value closed.
// Otherwise the first departure and where it begins.
std::optional<SettingsMarkupProblem> settingsMarkupProblem(std::string_view bytes);

}  // namespace quirewell
