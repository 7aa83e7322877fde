#pragma once
// Giving a finished file its name in the same folder without ever replacing
// what is there: no overwrite, no writing through a link, no copy.

#include <filesystem>

namespace quirewell::platform {

enum class MoveResult {
    Moved,      // the file now has the new name and no longer the old one
    NameTaken,  // something, even a dangling link, has the name: left as it was
    Failed,     // anything else (the file is gone, the folder refuses)
};

MoveResult moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace quirewell::platform
