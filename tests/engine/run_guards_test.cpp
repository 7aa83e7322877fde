/*
 * Checks that a run validates all of its input before drawing anything. Each entry of kBadInputs
 * spoils one setting, one frame text, one list length or the unit factor of a good two-frame run.
 * Then kobetsu and zentai must both return false with the recorder still empty. A last test shows
 * the spellings the run still accepts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "bridge/main_window_settings.h"
#include "engine/make_up.h"
#include "line_recorder.h"

namespace quirewell {
namespace {

using test::EngineRun;
using test::selectionOf;

// Input that cannot give finite coordinates stops the run before its first
// line, even when the bad value belongs to the last frame.
struct BadInput {
    const char* name;
    // spoil gets the run's settings, bounds and unit factor by reference. It changes exactly one
    // of them after the good selection is in place.
    std::function<void(SettingsValues&, SelectionBounds&, double& parUnit)> spoil;
};

// Each name becomes a test name through the generator in INSTANTIATE_TEST_SUITE_P, so names must
// stay unique identifiers. HugeMarkLength parses as a number but exceeds what parseUsableNumber
// takes. The last three bound cases leave the four lists of unequal length.
const BadInput kBadInputs[] = {
    {"EmptyMarkLength", [](auto& s, auto&, auto&) { s.markLength = ""; }},
    {"WordMarkLength", [](auto& s, auto&, auto&) { s.markLength = "abc"; }},
    {"NanMarkLength", [](auto& s, auto&, auto&) { s.markLength = "nan"; }},
    {"InfMarkLength", [](auto& s, auto&, auto&) { s.markLength = "inf"; }},
    {"OverflowingMarkLength", [](auto& s, auto&, auto&) { s.markLength = "1e999"; }},
    {"HugeMarkLength", [](auto& s, auto&, auto&) { s.markLength = "1e308"; }},
    {"MarkLengthWithUnit", [](auto& s, auto&, auto&) { s.markLength = "10mm"; }},
    {"EmptyBleed", [](auto& s, auto&, auto&) { s.bleed = ""; }},
    {"NegativeInfBleed", [](auto& s, auto&, auto&) { s.bleed = "-inf"; }},
    {"DecimalCommaBleed", [](auto& s, auto&, auto&) { s.bleed = "1,5"; }},
    {"LastTopNotANumber", [](auto&, auto& b, auto&) { b.BY1.back() = "abc"; }},
    {"LastLeftNan", [](auto&, auto& b, auto&) { b.BX1.back() = "nan"; }},
    {"LastBottomEmpty", [](auto&, auto& b, auto&) { b.BY2.back() = ""; }},
    {"LastRightOverflowing", [](auto&, auto& b, auto&) { b.BX2.back() = "-1e999"; }},
    {"ShortBottoms", [](auto&, auto& b, auto&) { b.BY2.pop_back(); }},
    {"ExtraLeft", [](auto&, auto& b, auto&) { b.BX1.push_back("5"); }},
    {"MissingLeft", [](auto&, auto& b, auto&) { b.BX1.pop_back(); }},
    {"NanUnitFactor", [](auto&, auto&, double& p) { p = std::nan(""); }},
    {"InfiniteUnitFactor", [](auto&, auto&, double& p) { p = INFINITY; }},
};

class BadRunInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadRunInput, DrawsNothingInEitherMode) {
    // A fresh EngineRun per mode keeps each mode's recorder empty at the start.
    for (bool perFrame : {true, false}) {
        EngineRun run;
        run.bounds = selectionOf({{"50", "20", "150", "120"}, {"30", "140", "100", "200"}});
        GetParam().spoil(run.settings, run.bounds, run.parUnit);

        EXPECT_FALSE(perFrame ? run.kobetsu() : run.zentai()) << perFrame;
        EXPECT_TRUE(run.recorder.calls.empty()) << perFrame;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadRunInput, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// What InDesign and the fields write still reads as numbers.
TEST(RunInput, AcceptsSignsExponentsAndBlanks) {
    EngineRun run;
    run.settings.markLength = " 1e1 ";
    run.settings.bleed = "+3";
    run.settings.centre = false;
    run.bounds = selectionOf({{"5e1", "20.0", "150", "1.2E2"}});
    EXPECT_TRUE(run.kobetsu());
    // " 1e1 " reads as 10 and "+3" as 3. With centre marks off, the one frame gives only its 16
    // corner rows. Call 3 is row 4, the left inset line at 50 + 3 = 53, running from 20 − 10 to
    // 20.
    ASSERT_EQ(run.recorder.calls.size(), 16u);
    EXPECT_EQ(run.recorder.calls[3].segment, (test::Segment{"10", "53", "20", "53"}));
}

}  // namespace
}  // namespace quirewell
