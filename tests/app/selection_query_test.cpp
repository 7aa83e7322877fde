// The selection script's text and the reading of its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/logic/selection_query.h"

namespace quirewell {
namespace {

// A missing fixture yields an empty string, which the ASSERT_FALSE in the golden test catches.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(QUIREWELL_FIXTURES) + "/app/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SelectionBoundsScript, MatchesTheGoldenTextByteForByte) {
    const std::string expected = readFixture("selection_script_points.txt");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(SelectionBoundsScript("POINTS"), expected);
}

// Twenty-two lines joined by carriage returns give 21 of them, with none after the last line and
// no line feed anywhere. The unit name is written into both the horizontal and the vertical
// setting, the vertical one padded so the equals signs line up.
TEST(SelectionBoundsScript, JoinsTwentyTwoLinesWithSingleCarriageReturns) {
    const std::string script = SelectionBoundsScript("INCHES");
    EXPECT_EQ(script.find('\n'), std::string::npos);
    EXPECT_EQ(std::count(script.begin(), script.end(), '\r'), 21);
    EXPECT_NE(script.back(), '\r');
    EXPECT_NE(script.find("    vp.horizontalMeasurementUnits = MeasurementUnits.INCHES;\r"), std::string::npos);
    EXPECT_NE(script.find("    vp.verticalMeasurementUnits   = MeasurementUnits.INCHES;\r"), std::string::npos);
}

using Column = std::vector<std::string>;

// Expected contents of the four columns, one entry per selected item. PrintTo makes a failing case
// show its label instead of raw bytes.
struct ParseCase {
    const char* label;
    std::string answer;
    Column by1, bx1, by2, bx2;
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }
};

class ParseSelectionAnswer : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSelectionAnswer, FillsTheFourArraysInSelectionOrder) {
    const ParseCase& c = GetParam();
    // Every column starts as {"old"}, so a pass shows that Filled replaces the columns rather than
    // appending to them.
    SelectionBounds bounds{{"old"}, {"old"}, {"old"}, {"old"}};
    EXPECT_EQ(parseSelectionAnswer(c.answer, bounds), SelectionAnswer::Filled);
    EXPECT_EQ(bounds.BY1, c.by1);
    EXPECT_EQ(bounds.BX1, c.bx1);
    EXPECT_EQ(bounds.BY2, c.by2);
    EXPECT_EQ(bounds.BX2, c.bx2);
}

// Fields are taken in fours, in the order BY1, BX1, BY2, BX2. Seven fields give one item and
// eleven give two, with the leftovers dropped. Two fields still give one item whose last two
// entries are empty, and "{}" leaves all columns empty. Numbers are kept as text, so "1e+21" stays
// as written.
INSTANTIATE_TEST_SUITE_P(
    Answers, ParseSelectionAnswer,
    ::testing::Values(
        ParseCase{"one frame", "{{10, 20, 110, 220}}", {"10"}, {"20"}, {"110"}, {"220"}},
        ParseCase{"two frames",
                  "{{10, 20, 110, 220}, {5, 300, 50, 400}}",
                  {"10", "5"}, {"20", "300"}, {"110", "50"}, {"220", "400"}},
        ParseCase{"negative and fractional pass through",
                  "{{-12.5, 0.25, 3.125, -0.5}}", {"-12.5"}, {"0.25"}, {"3.125"}, {"-0.5"}},
        ParseCase{"exponent form as JavaScript writes tiny numbers",
                  "{{4.547473508864641e-13, 1e+21, 2, 3}}",
                  {"4.547473508864641e-13"}, {"1e+21"}, {"2"}, {"3"}},
        ParseCase{"blanks anywhere are dropped", "{ { 1 ,2, 3 , 4 } }", {"1"}, {"2"}, {"3"}, {"4"}},
        ParseCase{"five fields: the fifth is ignored", "{{1, 2, 3, 4, 5}}", {"1"}, {"2"}, {"3"}, {"4"}},
        ParseCase{"two fields: the rest stays empty", "{{7, 8}}", {"7"}, {"8"}, {""}, {""}},
        ParseCase{"seven fields make one item", "{{1, 2, 3, 4, 5, 6, 7}}", {"1"}, {"2"}, {"3"}, {"4"}},
        ParseCase{"eleven fields make two items",
                  "{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11}}",
                  {"1", "5"}, {"2", "6"}, {"3", "7"}, {"4", "8"}},
        ParseCase{"an empty list empties the arrays", "{}", {}, {}, {}, {}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The columns are first filled with two items, so that "unchanged" after a false answer is
// something that can be checked.
TEST(ParseSelectionAnswerFalse, KeepsThePreviousArrays) {
    SelectionBounds bounds;
    ASSERT_EQ(parseSelectionAnswer("{{10, 20, 110, 220}, {5, 300, 50, 400}}", bounds),
              SelectionAnswer::Filled);
    const SelectionBounds before = bounds;
    // Read after the braces and blanks are removed, as every answer is.
    for (const char* answer : {"false", " false ", "{false}"}) {
        // The extra blanks and braces are stripped before the word is read, so all three spellings
        // count as no selection.
        EXPECT_EQ(parseSelectionAnswer(answer, bounds), SelectionAnswer::NothingSelected) << answer;
        EXPECT_EQ(bounds.BY1, before.BY1) << answer;
        EXPECT_EQ(bounds.BX2, before.BX2) << answer;
    }
}

// Error texts were once read as one frame at the origin; now they fail and
// leave the arrays as they were.
TEST(ParseSelectionAnswerFailure, ErrorTextsFailAndKeepTheArrays) {
    // Failures include error texts, empty input, "true" and wrong brace nesting. They also cover
    // empty or trailing fields, text after the closing braces, and number forms that are not plain
    // decimals with an optional exponent, such as NaN, Infinity, "1." and "1e+-5".
    const std::string failures[] = {
        "Error: No documents are open.",
        "Error: undefined is not an object (evaluating 'sel[i].geometricBounds.join')",
        "OLE Error: Invalid class string / Code: -2147221005",
        "Canceld",
        "",
        "true",
        "{{1, 2, 3, x}}",
        "{{1, 2,, 4}}",
        "{{1, 2, 3, 4}",
        "{{1, 2, 3, 4}}}",
        "{1, 2, 3, 4}",
        "{{}}",
        "{{1, 2}{3, 4}}",
        "{{1, 2, 3, 4},}",
        "1, 2, 3, 4",
        "{{NaN, 2, 3, 4}}",
        "{{Infinity, 2, 3, 4}}",
        "{{1., 2, 3, 4}}",
        "{{1e, 2, 3, 4}}",
        "{{e5, 2, 3, 4}}",
        "{{1e+-5, 2, 3, 4}}",
        "{{1e5.5, 2, 3, 4}}",
        "{{1e5e5, 2, 3, 4}}",
        "{{1, 2, 3, 4}} trailing",
        "{{1, 2, 3, 4}x",
    };
    for (const auto& answer : failures) {
        // Fresh columns for each answer, so one answer's outcome cannot carry into the next check.
        SelectionBounds bounds{{"10"}, {"20"}, {"110"}, {"220"}};
        EXPECT_EQ(parseSelectionAnswer(answer, bounds), SelectionAnswer::Failed) << answer;
        EXPECT_EQ(bounds.BY1, Column{"10"}) << answer;
        EXPECT_EQ(bounds.BX2, Column{"220"}) << answer;
    }
}

}  // namespace
}  // namespace quirewell
