#include "app/logic/mark_fields.h"

#include <cstddef>

#include "engine/number_text.h"

namespace quirewell {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string notANumber(const std::string& label) {
    return label + "の値が正しくありません。数値を入力して下さい。";
}

// A plain decimal below zero: a minus sign and some digit other than 0 ("-0.0" is zero).
bool isNegative(const std::string& decimal) {
    if (decimal.empty() || decimal[0] != '-') return false;
    for (char c : decimal)
        if (c >= '1' && c <= '9') return true;
    return false;
}

// A number field that the engine reads: a plain decimal that the engine also
// takes as a usable number (within its magnitude limit, not lost to underflow).
bool isUsableLength(const std::string& text) {
    return isPlainDecimal(text) && parseUsableNumber(text).has_value();
}

}  // namespace

bool isPlainDecimal(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (digits == 0) return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        std::size_t fraction = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++fraction;
        if (fraction == 0) return false;
    }
    return i == text.size();
}

std::string markFieldProblem(const std::string& markLength, const std::string& lineWeight,
                             const std::string& bleed) {
    if (!isUsableLength(markLength)) return notANumber("トンボ長：");
    if (!isPlainDecimal(lineWeight)) return notANumber("トンボ幅：");
    if (isNegative(lineWeight))
        return "トンボ幅：の値が正しくありません。0以上の数値を入力して下さい。";
    if (!isUsableLength(bleed)) return notANumber("塗り足し：");
    return {};
}

}  // namespace quirewell
