#pragma once
// The bounds of the selected items as InDesign wrote them, one entry per item,
// in the coordinate unit. Filled by the selection query, read by the engine.

#include <string>
#include <vector>

namespace quirewell {

struct SelectionBounds {
    std::vector<std::string> BY1;  // top
    std::vector<std::string> BX1;  // left
    std::vector<std::string> BY2;  // bottom
    std::vector<std::string> BX2;  // right
};

}  // namespace quirewell
