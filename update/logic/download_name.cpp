#include "update/logic/download_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace quirewell {

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Windows opens the device, not a file, for these names, with any extension.
bool isReservedDeviceName(const std::string& name) {
    static constexpr std::array<std::string_view, 22> kDevices = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
        "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
        "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    const std::string stem = upper(std::string_view(name).substr(0, name.find('.')));
    // "CON .txt" is CON as well: Windows drops blanks before the extension.
    const auto end = stem.find_last_not_of(' ');
    const std::string trimmed = end == std::string::npos ? std::string() : stem.substr(0, end + 1);
    return std::find(kDevices.begin(), kDevices.end(), trimmed) != kDevices.end();
}

}  // namespace

std::string downloadFileName(const std::string& announced) {
    const auto slash = announced.find_last_of("/\\");
    return slash == std::string::npos ? announced : announced.substr(slash + 1);
}

bool isUsableFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    // Windows strips these, so the file would get another name than asked for.
    if (name.back() == '.' || name.back() == ' ') return false;
    return !isReservedDeviceName(name);
}

std::string numberedFileName(const std::string& name, int n) {
    if (n <= 1) return name;
    const auto dot = name.find_last_of('.');
    const auto split = (dot == std::string::npos || dot == 0) ? name.size() : dot;
    return name.substr(0, split) + " (" + std::to_string(n) + ")" + name.substr(split);
}

}  // namespace quirewell
