/*
 * Runs zentai and checks the exact segments it draws: each frame's corner rows in selection order,
 * then one set of centre marks around the box holding the whole selection. The tests cover turning
 * centre marks off and an empty selection. They also show the box ignores order and inner frames,
 * and the centre marks ignore the mark length and are not clipped. Further cases cover a unit
 * factor other than 1 and a refused line, which ends the run with the earlier lines kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/main_window_settings.h"
#include "engine/make_up.h"
#include "line_recorder.h"

namespace quirewell {
namespace {

using test::EngineRun;
using test::FrameText;
using test::LineRecorder;
using test::Segment;
using test::selectionOf;

// A and B together span top 30, left 20, bottom 150 and right 200, so the centre marks sit at x
// 110 and y 90.
const FrameText kA{"50", "20", "150", "120"};
const FrameText kB{"30", "140", "100", "200"};

// Two frames 20 mm apart, mark length 10, bleed 3, in millimetres: each frame's
// corner lines, then the centre lines around the box over both.
const std::vector<Segment> kTwoFrameExample = {
    // A
    {"10", "50", "20", "50"}, {"120", "50", "130", "50"}, {"120", "53", "130", "53"},
    {"10", "53", "20", "53"}, {"10", "147", "20", "147"}, {"120", "147", "130", "147"},
    {"120", "150", "130", "150"}, {"10", "150", "20", "150"}, {"20", "40", "20", "50"},
    {"20", "150", "20", "160"}, {"23", "150", "23", "160"}, {"23", "40", "23", "50"},
    {"117", "40", "117", "50"}, {"117", "150", "117", "160"}, {"120", "150", "120", "160"},
    {"120", "40", "120", "50"},
    // B
    {"130", "30", "140", "30"}, {"200", "30", "210", "30"}, {"200", "33", "210", "33"},
    {"130", "33", "140", "33"}, {"130", "97", "140", "97"}, {"200", "97", "210", "97"},
    {"200", "100", "210", "100"}, {"130", "100", "140", "100"}, {"140", "20", "140", "30"},
    {"140", "100", "140", "110"}, {"143", "100", "143", "110"}, {"143", "20", "143", "30"},
    {"197", "20", "197", "30"}, {"197", "100", "197", "110"}, {"200", "100", "200", "110"},
    {"200", "20", "200", "30"},
    // around top 30, left 20, bottom 150, right 200
    {"110", "20", "110", "29"}, {"110", "151", "110", "160"}, {"100", "26", "120", "26"},
    {"100", "154", "120", "154"}, {"10", "90", "19", "90"}, {"201", "90", "210", "90"},
    {"16", "80", "16", "100"}, {"204", "80", "204", "100"},
};

// The 32 corner rows come first, then 8 centre lines. The top stem runs from 30 − 10 = 20 to 30 −
// 1 = 29 at x 110, and its crossbar sits at 30 − 4 = 26, from 100 to 120.
TEST(Zentai, TwoFramesThenCentreMarksAroundBoth) {
    EngineRun run;
    run.bounds = selectionOf({kA, kB});
    EXPECT_TRUE(run.zentai());
    EXPECT_EQ(run.recorder.segments(), kTwoFrameExample);
}

TEST(Zentai, CentreMarksOffDrawsCornersOnly) {
    EngineRun run;
    run.settings.centre = false;
    run.bounds = selectionOf({kA, kB});
    EXPECT_TRUE(run.zentai());
    // The first 32 entries are the two frames' corner rows, 16 each.
    const std::vector<Segment> corners(kTwoFrameExample.begin(), kTwoFrameExample.begin() + 32);
    EXPECT_EQ(run.recorder.segments(), corners);
}

// An empty selection counts as success, not failure, with centre marks on or off.
TEST(Zentai, EmptySelectionDrawsNothing) {
    for (bool centre : {true, false}) {
        EngineRun run;
        run.settings.centre = centre;
        EXPECT_TRUE(run.zentai());
        EXPECT_TRUE(run.recorder.calls.empty());
    }
}

// Around the selection no guard applies: with mark length 0 the corner marks
// vanish but all eight centre lines are drawn, stems reversed, crossbars whole.
TEST(Zentai, CentreLinesIgnoreTheMarkLength) {
    // With length 0 each stem runs from the edge to one unit out, so the top one goes from 50 to
    // 49. The crossbars keep the same place as with length 10: y 46, from 60 to 80.
    EngineRun run;
    run.settings.markLength = "0";
    run.bounds = selectionOf({kA});
    EXPECT_TRUE(run.zentai());
    EXPECT_EQ(run.recorder.segments(), (std::vector<Segment>{
                                           {"70", "50", "70", "49"},
                                           {"70", "151", "70", "150"},
                                           {"60", "46", "80", "46"},
                                           {"60", "154", "80", "154"},
                                           {"20", "100", "19", "100"},
                                           {"121", "100", "120", "100"},
                                           {"16", "90", "16", "110"},
                                           {"124", "90", "124", "110"},
                                       }));
}

TEST(Zentai, ShortMarksStillGetCrossbars) {
    EngineRun run;
    run.settings.markLength = "3";
    run.bounds = selectionOf({kA});
    EXPECT_TRUE(run.zentai());
    ASSERT_EQ(run.recorder.calls.size(), 24u);
    EXPECT_EQ(run.recorder.calls[18].segment, (Segment{"60", "46", "80", "46"}));
}

// The centre marks are never clipped, even when they cross a selected frame:
// here a frame sits right above the box's top stem and crossbar.
TEST(Zentai, CentreMarksAreNotClipped) {
    // The box is top −30, left 0, bottom 100, right 100. The top stem at x 50 must keep its full
    // length, from −30 − 10 = −40 to −31.
    EngineRun run;
    run.settings.centre = true;
    run.bounds = selectionOf({{"0", "0", "100", "100"}, {"-30", "40", "-2", "60"}});
    EXPECT_TRUE(run.zentai());
    const auto lines = run.recorder.segments();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[lines.size() - 8], (Segment{"50", "-40", "50", "-31"}));
}

// An inner frame adds corner rows but does not move the box, so the last 8 lines match
// kTwoFrameExample's in every order.
TEST(Zentai, BoxIgnoresSelectionOrderAndInnerFrames) {
    const FrameText inner{"60", "30", "140", "110"};  // inside A
    const std::vector<std::vector<FrameText>> orders = {
        {kA, kB, inner}, {inner, kB, kA}, {kB, inner, kA}};
    for (const auto& order : orders) {
        EngineRun run;
        run.bounds = selectionOf(order);
        EXPECT_TRUE(run.zentai());
        const auto lines = run.recorder.segments();
        ASSERT_GE(lines.size(), 8u);
        const std::vector<Segment> centre(lines.end() - 8, lines.end());
        EXPECT_EQ(centre, std::vector<Segment>(kTwoFrameExample.end() - 8, kTwoFrameExample.end()));
    }
}

TEST(Zentai, CentreMarksInPoints) {
    EngineRun run;
    // Factor 2.83465 scales the gap, the crossbar offset and the crossbar half-width, but not the
    // mark length 10. The top stem runs 20 to 30 − 2.83465 = 27.16535. Its crossbar sits at 30 − 4
    // × 2.83465 = 18.6614 and starts at 110 − 10 × 2.83465 = 81.6535.
    run.parUnit = 2.83465;
    run.bounds = selectionOf({kA, kB});
    EXPECT_TRUE(run.zentai());
    ASSERT_EQ(run.recorder.calls.size(), 40u);
    EXPECT_EQ(run.recorder.segments(32, 8), (std::vector<Segment>{
                                                {"110", "20", "110", "27.16535"},
                                                {"110", "152.83465", "110", "160"},
                                                {"81.6535", "18.6614", "138.3465", "18.6614"},
                                                {"81.6535", "161.3386", "138.3465", "161.3386"},
                                                {"10", "90", "17.16535", "90"},
                                                {"202.83465", "90", "210", "90"},
                                                {"8.6614", "61.6535", "8.6614", "118.3465"},
                                                {"211.3386", "61.6535", "211.3386", "118.3465"},
                                            }));
}

// refuse is the 1-based call the recorder answers false, and that call is recorded too, so exactly
// the first refuse lines of kTwoFrameExample appear. Call 21 is B's row 5, and call 35 is the top
// crossbar after both stems. Refusing call 40, the very last line, still fails the run.
TEST(Zentai, StopsAtTheFirstLineNotDrawn) {
    struct {
        const char* name;
        size_t refuse;
    } cases[] = {
        {"SecondFrameCornerRow5", 16 + 5},  // no centre line follows
        {"ThirdCentreLine", 32 + 3},        // the two stems stay drawn
        {"LastCentreLine", 40},
    };
    for (const auto& c : cases) {
        EngineRun run;
        run.recorder.refuseCall = c.refuse;
        run.bounds = selectionOf({kA, kB});
        EXPECT_FALSE(run.zentai()) << c.name;
        EXPECT_EQ(run.recorder.segments(),
                  std::vector<Segment>(kTwoFrameExample.begin(), kTwoFrameExample.begin() + c.refuse))
            << c.name;
    }
}

}  // namespace
}  // namespace quirewell
