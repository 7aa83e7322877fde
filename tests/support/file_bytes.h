#pragma once
// Whole files as bytes, for the file tests on Linux and the checks under Wine
// alike (plain C++, no test framework).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quirewell::testing {

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file's bytes, or "<missing>" when it cannot be opened.
inline std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

}  // namespace quirewell::testing
