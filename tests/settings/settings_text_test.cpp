/*
 * Tests the conversions between the nine settings values and the dialog controls, and the text
 * forms of a settings file. collectSettingsValues reads a FakeSettingsControls into strings,
 * settingsWriterText joins values into the file text, and applySettingsValues writes values back
 * while the fake records the order of changes. The parsing helpers decide how stored strings
 * become check states and list rows. Expected texts are compared byte for byte with fixture files.
 */
#include "app/logic/settings_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "settings/fake_settings_controls.h"

namespace quirewell {
namespace {

using testing::FakeSettingsControls;

// Reads the file in binary mode so CR LF pairs reach the comparison unchanged; a file that cannot
// be opened yields an empty string, which then fails the comparison.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(QUIREWELL_FIXTURES) + "/settings/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The size check pins the length on its own, apart from the fixture file's content.
TEST(SettingsText, BuiltInDefaultIsTheTwelveLineFileByteForByte) {
    const std::string& text = builtInDefaultSettingsText();
    EXPECT_EQ(text.size(), 361u);
    EXPECT_EQ(text, fixture("builtin_default.xml"));
}

TEST(SettingsText, WriterTextOfTheDesignValuesJoinsFourteenLinesWithCrLf) {
    FakeSettingsControls controls;
    EXPECT_EQ(settingsWriterText(collectSettingsValues(controls)), fixture("writer_text_design.txt"));
}

// Values go between the quotes verbatim: a quote, a '<' and entity text are not escaped, and an
// empty value gives empty quotes. PopupMenu2 is the last item, followed directly by the closing
// tags.
TEST(SettingsText, WriterTextPutsValuesBetweenTheQuotesUnescaped) {
    std::vector<std::string> values = {"a\"b", "<", "&amp;", "", "x", "y", "z", "7", "8"};
    const std::string text = settingsWriterText(values);
    EXPECT_NE(text.find("<Item name=\"TextField1\" value=\"a\"b\" />\r\n"), std::string::npos);
    EXPECT_NE(text.find("<Item name=\"TextField2\" value=\"<\" />\r\n"), std::string::npos);
    EXPECT_NE(text.find("<Item name=\"TextField3\" value=\"&amp;\" />\r\n"), std::string::npos);
    EXPECT_NE(text.find("<Item name=\"RadioButton1\" value=\"\" />\r\n"), std::string::npos);
    EXPECT_NE(text.find("<Item name=\"PopupMenu2\" value=\"8\" />\r\n</Coefficient>\r\n</qrwl>"),
              std::string::npos);
}

// The order is three text fields, two radio buttons, the check box, the combo box and two popups.
// Booleans become "0" or "1" and selections become decimal indexes.
TEST(SettingsText, CollectsTheControlsInTableOrder) {
    FakeSettingsControls controls;
    controls.text[0] = "12.5";
    controls.text[1] = "";
    controls.text[2] = "-1";
    controls.radio[0] = false;
    controls.radio[1] = true;
    controls.check = false;
    controls.combo = 3;
    controls.popup[0] = 2;
    controls.popup[1] = 1;
    EXPECT_EQ(collectSettingsValues(controls),
              (std::vector<std::string>{"12.5", "", "-1", "0", "1", "0", "3", "2", "1"}));
}

// Rows 5 and 17 lie above four and are stored as "0", while -1 for no row passes through.
TEST(SettingsText, SwatchIndexAboveFourIsStoredAsZeroAndNoRowAsMinusOne) {
    struct Case { int row; const char* stored; };
    for (const Case c : {Case{0, "0"}, Case{4, "4"}, Case{5, "0"}, Case{17, "0"}, Case{-1, "-1"}})
        EXPECT_EQ(swatchIndexValue(c.row), c.stored) << c.row;
}

// Only the exact text "0" is off; "00", "0.0", padded zeros, the empty string and words all count
// as on.
TEST(SettingsText, OnlyTheWholeValueZeroIsOff) {
    struct Case { const char* value; bool on; };
    for (const Case c : {Case{"0", false}, Case{"1", true}, Case{"0.0", true}, Case{" 0", true},
                         Case{"0 ", true}, Case{"", true}, Case{"00", true}, Case{"off", true}})
        EXPECT_EQ(settingValueIsOn(c.value), c.on) << "[" << c.value << "]";
}

// Truncation is toward zero, so "-0.5" gives 0 and "-1.7" gives -1. Leading spaces and a plus sign
// are allowed, trailing text is ignored ("2abc" gives 2), out-of-range values clamp to INT_MAX or
// INT_MIN, and unparsable text or "nan" gives 0.
TEST(SettingsText, SwatchValueIsReadAsDecimalTruncatedTowardZero) {
    struct Case { const char* value; int row; };
    for (const Case c : {Case{"0", 0}, Case{"3", 3}, Case{"2.9", 2}, Case{"-0.5", 0}, Case{"-1", -1},
                         Case{"-1.7", -1}, Case{" 4", 4}, Case{"1e0", 1}, Case{"", 0},
                         Case{"Black", 0}, Case{"2abc", 2}, Case{"1e300", INT_MAX},
                         Case{"-1e300", INT_MIN}, Case{"nan", 0}, Case{" +3.5", 3}})
        EXPECT_EQ(swatchRowFromValue(c.value), c.row) << "[" << c.value << "]";
}

// Whole-number parsing stops at the decimal point ("1.9" gives 1), and "in" gives 0 rather than
// being read as infinity.
TEST(SettingsText, PopupValueIsReadAsWholeNumber) {
    struct Case { const char* value; int row; };
    for (const Case c : {Case{"0", 0}, Case{"2", 2}, Case{" 1", 1}, Case{"1.9", 1}, Case{"", 0},
                         Case{"in", 0}, Case{"-1", -1}, Case{"+2", 2}})
        EXPECT_EQ(popupRowFromValue(c.value), c.row) << "[" << c.value << "]";
}

// With seven values the popups keep 2 and 1, ComboBox1's "2.9" is stored as row 2, and only the
// seven controls are changed, in table order.
TEST(SettingsText, SevenValuesLeaveThePopupsAndNineSetThemLast) {
    FakeSettingsControls seven;
    seven.popup[0] = 2;
    seven.popup[1] = 1;
    applySettingsValues(seven, {"5", "0.1", "2", "0", "1", "0", "2.9"});
    EXPECT_EQ(seven.values(),
              (std::vector<std::string>{"5", "0.1", "2", "0", "1", "0", "2", "2", "1"}));
    EXPECT_EQ(seven.changes,
              (std::vector<std::string>{"TextField1", "TextField2", "TextField3", "RadioButton1",
                                        "RadioButton2", "CheckBox1", "ComboBox1"}));

    // With nine values the popups are set after every other control, so PopupMenu2 is the last
    // change.
    FakeSettingsControls nine;
    applySettingsValues(nine, {"10", "0.2", "3", "1", "0", "1", "0", "2", "1"});
    EXPECT_EQ(nine.popup[0], 2);
    EXPECT_EQ(nine.popup[1], 1);
    EXPECT_EQ(nine.changes.back(), "PopupMenu2");
}

// Every count other than seven or nine throws invalid_argument, and the empty change list shows
// the count is checked before any control is touched.
TEST(SettingsText, OtherValueCountsAreRefusedBeforeAnythingIsApplied) {
    for (std::size_t n : {0u, 6u, 8u, 10u}) {
        FakeSettingsControls controls;
        EXPECT_THROW(applySettingsValues(controls, std::vector<std::string>(n, "1")),
                     std::invalid_argument)
            << n;
        EXPECT_TRUE(controls.changes.empty()) << n;
    }
}

}  // namespace
}  // namespace quirewell
