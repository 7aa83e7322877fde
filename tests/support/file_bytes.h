#pragma once
// Whole files as bytes and fresh folders, for the file tests on Linux and the checks under Wine
// alike (plain C++, no test framework).

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace quirewell::testing {

inline void writeFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An empty folder of that name in the temporary folder, whatever a run before left there.
inline std::filesystem::path freshTempFolder(const std::filesystem::path& name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    return folder;
}

// The file's bytes, or "<missing>" when it cannot be opened.
inline std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<missing>";
}

}  // namespace quirewell::testing
