#include "update/logic/identifying_number.h"

#include "bridge/wmic_fallback.h"

namespace quirewell {

namespace {

constexpr int kMaxAttempts = 6;
constexpr const char* kPlaceholder = "Default string";

// Field 2 of text split at sep: from the end of the first occurrence to the
// start of the next one (or the end). Empty when sep does not occur.
std::string secondField(const std::string& text, const std::string& sep) {
    const auto first = text.find(sep);
    if (first == std::string::npos) return {};
    const auto start = first + sep.size();
    const auto next = text.find(sep, start);
    return text.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

std::string removeAll(std::string text, const std::string& what) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (auto hit = text.find(what); hit != std::string::npos; hit = text.find(what, pos)) {
        out.append(text, pos, hit - pos);
        pos = hit + what.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

}  // namespace

platform::CommandResult runIdentifyingNumberCommand(platform::CommandRunner& runner) {
    return runWmicQuery(runner, kWmicIdentifyingNumber, kCimIdentifyingNumber, "IdentifyingNumber");
}

std::string identifyingNumberFromOutput(const std::string& text) {
    std::string field = secondField(text, "  ");
    field = removeAll(std::move(field), "\r\n");
    field = removeAll(std::move(field), "\r");
    if (field == kPlaceholder) return {};
    return field;
}

std::string getSerial(platform::CommandRunner& runner, platform::TextDecoder& decoder) {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // The exit code is not looked at: whatever came back is parsed.
        const auto result = runIdentifyingNumberCommand(runner);
        std::string number = identifyingNumberFromOutput(decoder.shiftJisToUtf8(result.output));
        if (!number.empty()) return number;
    }
    return {};
}

}  // namespace quirewell
