#pragma once
// Golden texts of the bridge, read byte for byte.

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace quirewell::testing {

inline std::string readBridgeFixture(const std::string& name) {
    const std::string path = std::string(QUIREWELL_FIXTURES) + "/bridge/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quirewell::testing
