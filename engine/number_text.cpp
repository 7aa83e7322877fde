#include "engine/number_text.h"

#include <charconv>
#include <cmath>

#include "engine/make_up.h"

namespace quirewell {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Adds one unit in the last place of a string of decimal digits and "." .
void incrementLastDigit(std::string& digits) {
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::optional<double> parseDecimal(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would take "inf" and "nan"; a number starts with a digit or ".".
    if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9')))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> parseUsableNumber(std::string_view text) {
    const auto value = parseDecimal(text);
    if (!value || std::fabs(*value) > kLargestUsable) return std::nullopt;
    return value;
}

std::string formatFixed12(double value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");

    const double magnitude = std::fabs(value);
    // Largest double: 309 integer digits, "." and 13 fraction digits.
    char buffer[400];
    std::string digits;
    // The exact value sits halfway between two 12-digit texts only when it is an
    // odd multiple of 2^-13; to_chars breaks that tie towards even, we break it
    // away from zero. Scaling by a power of two is exact.
    const double scaled = magnitude * 8192.0;
    const bool tie = scaled < 9007199254740992.0 && std::floor(scaled) == scaled &&
                     std::fmod(scaled, 2.0) == 1.0;
    if (tie) {
        // Thirteen digits hold the value exactly; the last one is the 5.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::fixed, 13);
        digits.assign(buffer, r.ptr - 1);
        incrementLastDigit(digits);
    } else {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                     std::chars_format::fixed, 12);
        digits.assign(buffer, r.ptr);
    }

    // Drop trailing fraction zeros, then a bare ".".
    const auto lastKept = digits.find_last_not_of('0');
    digits.erase(lastKept + 1);
    if (digits.back() == '.') digits.pop_back();

    if (digits == "0") return digits;  // no "-0", even for tiny negatives
    return value < 0 ? "-" + digits : digits;
}

std::string MakeUp::DtS(double value) { return formatFixed12(value); }

}  // namespace quirewell
