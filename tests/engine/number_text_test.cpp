/*
 * Pins number text in both directions. MakeUp::DtS writes a double as plain fixed-point text
 * rounded to twelve decimals, and parseDecimal and parseUsableNumber read such text back. Table
 * tests give exact expected strings, and a sweep of 400001 values checks the format and the round
 * trip. The parse table fixes which spellings are taken and which give nullopt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/make_up.h"
#include "engine/number_text.h"

namespace quirewell {
namespace {

struct DtSCase {
    double value;
    const char* text;
};

// Rounding is to twelve decimals, half away from zero, with trailing zeros and a bare point
// dropped and negative zero written as 0. So 4.9e-13 becomes 0 and 5.1e-13 becomes 0.000000000001.
// Large values keep every integer digit. 123456789.123456789 shows the twelve decimals of the
// nearest double, not of the literal.
const DtSCase kDtSCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.0, "1"},
    {-3.0, "-3"},
    {1234567.0, "1234567"},
    {12.5, "12.5"},
    {-12.5, "-12.5"},
    {0.1 + 0.2, "0.3"},
    {2.83465 * 4, "11.3386"},
    {2.83465 * 10, "28.3465"},
    {0.0393701 * 4.5, "0.17716545"},
    {0.000001, "0.000001"},
    {1e-12, "0.000000000001"},
    {-1e-12, "-0.000000000001"},
    {1e-13, "0"},
    {-1e-13, "0"},
    {4.9e-13, "0"},
    {5.1e-13, "0.000000000001"},
    {1.0 / 3, "0.333333333333"},
    {2.0 / 3, "0.666666666667"},
    {-2.0 / 3, "-0.666666666667"},
    {1.0000000000004, "1"},
    {1.0000000000006, "1.000000000001"},
    {0.9999999999996, "1"},
    {-0.9999999999996, "-1"},
    // Exactly halfway at the thirteenth digit: away from zero, both signs.
    {1.0 / 8192, "0.000122070313"},
    {-1.0 / 8192, "-0.000122070313"},
    {3.0 / 8192, "0.000366210938"},
    {1e15 + 0.5, "1000000000000000.5"},
    {123456789.123456789, "123456789.123456791043"},
    {1e20, "100000000000000000000"},
    {-1e20, "-100000000000000000000"},
    {std::numeric_limits<double>::denorm_min(), "0"},
};

TEST(DtS, WritesPlainFixedPointText) {
    for (const auto& c : kDtSCases)
        EXPECT_EQ(MakeUp::DtS(c.value), c.text) << "value " << c.value;
}

// The largest double has 309 integer digits and must come out in full, with no exponent and
// nothing but digits.
TEST(DtS, LargestDoubleInFullDigits) {
    const std::string text = MakeUp::DtS(std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 309u);
    EXPECT_EQ(text.substr(0, 6), "179769");
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos);
}

// Read back, the text is the same number to twelve decimals, and it is the
// kind of text InDesign's UnitValue takes once a unit is appended.
TEST(DtS, RoundTripsToTwelveDecimals) {
    // i / 7.0 * 1e-9 adds a small non-terminating part, so most values use all twelve decimals;
    // the range covers both signs.
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 0.0731 + i / 7.0 * 1e-9;
        const std::string text = MakeUp::DtS(x);
        ASSERT_EQ(text.find_first_of("eE,+"), std::string::npos) << text;
        ASSERT_NE(text, "-0");
        const auto dot = text.find('.');
        if (dot != std::string::npos) {
            ASSERT_LE(text.size() - dot - 1, 12u) << text;
            ASSERT_NE(text.back(), '0') << text;
            ASSERT_NE(text.back(), '.') << text;
        }
        const auto back = parseDecimal(text);
        ASSERT_TRUE(back.has_value()) << text;
        // The tolerance is half a unit in the twelfth decimal plus two ulps of x. Far from zero,
        // the double itself is coarser than 1e-12.
        const double ulp = std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
        ASSERT_LE(std::fabs(*back - x), 5e-13 + 2 * ulp) << x << " -> " << text;
        // Below 1000 the text must also be stable: formatting the parsed value again gives the
        // same text.
        if (std::fabs(x) < 1000) {
            ASSERT_EQ(MakeUp::DtS(*back), text) << x;
        }
    }
}

struct ParseCase {
    const char* text;
    std::optional<double> value;
};

// Surrounding blanks, a sign, a bare leading or trailing point and an exponent are all taken.
// Names such as nan and inf, hex, a decimal comma, a unit suffix, doubled signs, full-width
// digits, overflow and an underflow like 1e-400 all give nullopt.
const ParseCase kParseCases[] = {
    {"12.5", 12.5},
    {"-3", -3.0},
    {"+2", 2.0},
    {"0", 0.0},
    {"1e-7", 1e-7},
    {"2.5E3", 2500.0},
    {".5", 0.5},
    {"5.", 5.0},
    {" 10 ", 10.0},
    {"\t-0.25\r\n", -0.25},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"nan", std::nullopt},
    {"NaN", std::nullopt},
    {"inf", std::nullopt},
    {"-inf", std::nullopt},
    {"Infinity", std::nullopt},
    {"1e999", std::nullopt},
    {"-1e999", std::nullopt},
    {"1e-400", std::nullopt},
    {"0x10", std::nullopt},
    {"1,5", std::nullopt},
    {"10mm", std::nullopt},
    {"1 0", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"1e", std::nullopt},
    {"１０", std::nullopt},  // full-width digits
};

TEST(ParseDecimal, TakesPlainDecimalsOnly) {
    for (const auto& c : kParseCases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

// On top of parseDecimal, a magnitude limit applies: 1e300 passes in both signs, while 1.1e300 and
// -1e308 are refused.
TEST(ParseUsableNumber, RefusesMagnitudesThatCouldOverflow) {
    EXPECT_EQ(parseUsableNumber("1e300"), 1e300);
    EXPECT_EQ(parseUsableNumber("-1e300"), -1e300);
    EXPECT_EQ(parseUsableNumber("1.1e300"), std::nullopt);
    EXPECT_EQ(parseUsableNumber("-1e308"), std::nullopt);
    EXPECT_EQ(parseUsableNumber("nan"), std::nullopt);
}

}  // namespace
}  // namespace quirewell
