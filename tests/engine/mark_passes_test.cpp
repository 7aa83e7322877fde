/*
 * Checks the two mark passes on their own, each drawing through a LineRecorder and returning the
 * segments in call order. The corner pass is compared with the sixteen rows of kCornerRows, first
 * with every length set and then with one direction cut to zero or below. The centre pass is run
 * with per-side lengths under CentreGuards::Apply. Because every direction has its own length, a
 * row that reads the wrong entry shows up as a wrong coordinate.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/mark_passes.h"
#include "line_recorder.h"

namespace quirewell {
namespace {

using test::LineRecorder;
using test::Segment;

// Frame top 50, left 20, bottom 150, right 120, bleed 3, and every direction
// at its own length (direction n at n + 1), so that a row reading another
// direction's entry, or guarded by it, shows.
const FrameBox kFrame{50, 20, 150, 120};

// Direction d gets length d + 1. So TopLeftLeft (2) draws 18 to 20 and TopRightRight (10) draws
// 120 to 130 in the rows below.
MarkLengths distinctLengths() {
    MarkLengths m;
    for (int d = 0; d < 12; ++d) m[d] = d + 1;
    return m;
}

// Each direction gives an edge line and an inset line moved in by the bleed of 3. Row 1 runs 2 out
// from left 20 at top 50, and row 4 repeats it at 50 + 3 = 53. The vertical rows do the same in x,
// as 117 = 120 − 3 does.
const std::vector<Segment> kCornerRows = {
    {"18", "50", "20", "50"},     // 1  TopLeftLeft 2
    {"120", "50", "130", "50"},   // 2  TopRightRight 10
    {"120", "53", "130", "53"},   // 3
    {"18", "53", "20", "53"},     // 4
    {"16", "147", "20", "147"},   // 5  BottomLeftLeft 4
    {"120", "147", "128", "147"}, // 6  BottomRightRight 8
    {"120", "150", "128", "150"}, // 7
    {"16", "150", "20", "150"},   // 8
    {"20", "49", "20", "50"},     // 9  TopLeftUp 1
    {"20", "150", "20", "155"},   // 10 BottomLeftDown 5
    {"23", "150", "23", "155"},   // 11
    {"23", "49", "23", "50"},     // 12
    {"117", "39", "117", "50"},   // 13 TopRightUp 11
    {"117", "150", "117", "157"}, // 14 BottomRightDown 7
    {"120", "150", "120", "157"}, // 15
    {"120", "39", "120", "50"},   // 16
};

// Draws with bleed 3. The pass must report success, since this recorder refuses no call.
std::vector<Segment> cornerPass(const MarkLengths& lengths) {
    LineRecorder recorder;
    const LineDrawer draw = recorder.drawer();
    const std::string weight = "0.2", swatch = "Black";
    EXPECT_TRUE(drawCornerPass(kFrame, lengths, 3, MarkLineSink(draw, weight, swatch)));
    return recorder.segments();
}

TEST(CornerPass, EachRowUsesItsOwnDirection) {
    EXPECT_EQ(cornerPass(distinctLengths()), kCornerRows);
}

// A direction cut to nothing loses exactly its edge line and its inset line.
TEST(CornerPass, EachGuardLeavesOutItsPairOnly) {
    // The rows are 1-based positions in kCornerRows that must vanish when this direction's length
    // is cut.
    const struct {
        const char* name;
        MarkDirection direction;
        std::set<int> rows;  // 1-based
    } cases[] = {
        {"TopLeftLeft", TopLeftLeft, {1, 4}},         {"TopRightRight", TopRightRight, {2, 3}},
        {"BottomLeftLeft", BottomLeftLeft, {5, 8}},   {"BottomRightRight", BottomRightRight, {6, 7}},
        {"TopLeftUp", TopLeftUp, {9, 12}},            {"BottomLeftDown", BottomLeftDown, {10, 11}},
        {"TopRightUp", TopRightUp, {13, 16}},         {"BottomRightDown", BottomRightDown, {14, 15}},
    };
    for (const auto& c : cases) {
        MarkLengths lengths = distinctLengths();
        std::vector<Segment> expected;
        for (int row = 1; row <= 16; ++row)
            if (!c.rows.contains(row)) expected.push_back(kCornerRows[row - 1]);
        // Zero and a negative length must both count as cut. Each cut overwrites the same entry,
        // so only this direction ever differs from distinctLengths.
        for (double cut : {0.0, -4.0}) {
            lengths[c.direction] = cut;
            EXPECT_EQ(cornerPass(lengths), expected) << c.name << " at " << cut;
        }
    }
}

// With 1 as third argument, stems stop one unit off the edge (49 for top 50). Crossbars sit four
// units out (46) and span ten either side of the centre 70.
std::vector<Segment> centrePass(const CentreLengths& lengths, CentreGuards guards) {
    LineRecorder recorder;
    const LineDrawer draw = recorder.drawer();
    const std::string weight = "0.2", swatch = "Black";
    EXPECT_TRUE(drawCentrePass(kFrame, lengths, 1, guards, MarkLineSink(draw, weight, swatch)));
    return recorder.segments();
}

// Each side's stem and crossbar follow that side's own length: the left side
// here is too short for its crossbar, the others are not.
TEST(CentrePass, EachSideUsesItsOwnLength) {
    // Top 12 gives a stem from 50 − 12 = 38 to 49, plus a crossbar. Left 3 reaches only 17 to 19,
    // short of where its crossbar would sit at 16, so that side gets none.
    const CentreLengths lengths{.top = 12, .bottom = 6, .left = 3, .right = 9};
    EXPECT_EQ(centrePass(lengths, CentreGuards::Apply), (std::vector<Segment>{
                                                            {"70", "38", "70", "49"},
                                                            {"70", "151", "70", "156"},
                                                            {"60", "46", "80", "46"},
                                                            {"60", "154", "80", "154"},
                                                            {"17", "100", "19", "100"},
                                                            {"121", "100", "129", "100"},
                                                            {"124", "90", "124", "110"},
                                                        }));
}

// A side with length zero or below draws nothing. The crossbar appears for 4.6 and 5 but not for
// 4.5, even though the 4.5 stem runs past the crossbar line at 154.
TEST(CentrePass, GuardsPerSide) {
    const struct {
        const char* name;
        CentreLengths lengths;
        std::vector<Segment> lines;
    } cases[] = {
        {"TopOnly", {.top = 4.6, .bottom = 0, .left = -1, .right = 0},
         {{"70", "45.4", "70", "49"}, {"60", "46", "80", "46"}}},
        {"BottomStemWithoutCrossbar", {.top = 0, .bottom = 4.5, .left = 0, .right = 0},
         {{"70", "151", "70", "154.5"}}},
        {"RightOnly", {.top = 0, .bottom = 0, .left = 0, .right = 5},
         {{"121", "100", "125", "100"}, {"124", "90", "124", "110"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centrePass(c.lengths, CentreGuards::Apply), c.lines) << c.name;
}

}  // namespace
}  // namespace quirewell
