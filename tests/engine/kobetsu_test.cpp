/*
 * Drives the engine's kobetsu run through EngineRun, whose LineRecorder keeps every requested line
 * as text coordinates with its weight and swatch, and can refuse a chosen call. Each frame yields
 * 16 corner lines and then, with centre marks on, a stem and a crossbar for each side, frame after
 * frame in selection order. The tests compare these texts with worked coordinates in millimetres,
 * points and inches. They also check the mark length guards, the cutting of marks that face a
 * neighbour frame, and that the run stops at the first line refused.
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

// The frame of the worked examples: top 50, left 20, bottom 150, right 120.
const FrameText kFrame{"50", "20", "150", "120"};

// Its lines in millimetres with mark length 10 and bleed 3, in drawing order.
const std::vector<Segment> kFrameCornerLines = {
    {"10", "50", "20", "50"},     {"120", "50", "130", "50"},   {"120", "53", "130", "53"},
    {"10", "53", "20", "53"},     {"10", "147", "20", "147"},   {"120", "147", "130", "147"},
    {"120", "150", "130", "150"}, {"10", "150", "20", "150"},   {"20", "40", "20", "50"},
    {"20", "150", "20", "160"},   {"23", "150", "23", "160"},   {"23", "40", "23", "50"},
    {"117", "40", "117", "50"},   {"117", "150", "117", "160"}, {"120", "150", "120", "160"},
    {"120", "40", "120", "50"},
};
// Segments are x1, y1, x2, y2. The frame's centre is x 70, y 100. Each stem runs from the tip, 10
// out from the edge, to 1 off it (40 to 49 on top). Each crossbar sits 4 off the edge with
// half-width 10, e.g. 60 to 80 at y 46. The order is top, bottom, left and right stems and
// crossbars as listed.
const std::vector<Segment> kFrameCentreLines = {
    {"70", "40", "70", "49"},   {"70", "151", "70", "160"}, {"60", "46", "80", "46"},
    {"60", "154", "80", "154"}, {"10", "100", "19", "100"}, {"121", "100", "130", "100"},
    {"16", "90", "16", "110"},  {"124", "90", "124", "110"},
};

// Takes the first list by value and appends the second, giving corner lines followed by centre
// lines.
std::vector<Segment> joined(std::vector<Segment> a, const std::vector<Segment>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(Kobetsu, SingleFrameInMillimetres) {
    EngineRun run;
    run.bounds = selectionOf({kFrame});
    EXPECT_TRUE(run.kobetsu());
    // Default settings here are millimetres, mark length 10, bleed 3 and centre marks on, so a
    // lone frame gives exactly these 24 lines.
    EXPECT_EQ(run.recorder.segments(), joined(kFrameCornerLines, kFrameCentreLines));
}

TEST(Kobetsu, WeightAndSwatchPassAsTyped) {
    EngineRun run;
    // The weight text with its spaces and comma, and the swatch with its quotes and backslash,
    // must reach every line unchanged; nothing on this path parses or escapes them.
    run.settings.lineWeight = " 0,25 ";
    run.settings.swatch = R"(C=0 "M" \100)";
    run.bounds = selectionOf({kFrame});
    EXPECT_TRUE(run.kobetsu());
    // 16 corner lines plus 8 centre lines.
    ASSERT_EQ(run.recorder.calls.size(), 24u);
    for (const auto& call : run.recorder.calls) {
        EXPECT_EQ(call.weight, " 0,25 ");
        EXPECT_EQ(call.swatch, R"(C=0 "M" \100)");
    }
}

TEST(Kobetsu, CentreMarksOffDrawsCornersOnly) {
    EngineRun run;
    run.settings.centre = false;
    run.bounds = selectionOf({kFrame});
    EXPECT_TRUE(run.kobetsu());
    // Without centre marks only the 16 corner lines are asked for.
    EXPECT_EQ(run.recorder.segments(), kFrameCornerLines);
}

TEST(Kobetsu, EmptySelectionDrawsNothing) {
    EngineRun run;
    // EngineRun's default bounds hold no frame; the run still reports success.
    EXPECT_TRUE(run.kobetsu());
    EXPECT_TRUE(run.recorder.calls.empty());
}

// Fixed distances follow the unit; the mark length is used as typed.
TEST(Kobetsu, CentreMarksInPoints) {
    EngineRun run;
    // 2.83465 is the factor the points cases use. It scales the fixed 1, 4 and 10 distances, while
    // mark length 30 goes in unscaled: the top stem runs from 50 − 30 = 20 to 50 − 2.83465 =
    // 47.16535.
    run.parUnit = 2.83465;
    run.settings.markLength = "30";
    run.bounds = selectionOf({kFrame});
    EXPECT_TRUE(run.kobetsu());
    ASSERT_EQ(run.recorder.calls.size(), 24u);
    // Rows 16 to 23 are the centre lines. The top crossbar sits at 50 − 4 × 2.83465 = 38.6614 and
    // reaches 70 ± 10 × 2.83465.
    EXPECT_EQ(run.recorder.segments(16, 8), (std::vector<Segment>{
                                                {"70", "20", "70", "47.16535"},
                                                {"70", "152.83465", "70", "180"},
                                                {"41.6535", "38.6614", "98.3465", "38.6614"},
                                                {"41.6535", "161.3386", "98.3465", "161.3386"},
                                                {"-10", "100", "17.16535", "100"},
                                                {"122.83465", "100", "150", "100"},
                                                {"8.6614", "71.6535", "8.6614", "128.3465"},
                                                {"131.3386", "71.6535", "131.3386", "128.3465"},
                                            }));
}

TEST(Kobetsu, CentreMarksInInches) {
    EngineRun run;
    // 0.0393701 scales the fixed distances, so 1 becomes 0.0393701 and 4 becomes 0.1574804, on a
    // frame from x 1 to 4 and y 1 to 3.
    run.parUnit = 0.0393701;
    run.settings.markLength = "0.5";
    run.settings.bleed = "0.125";
    run.bounds = selectionOf({{"1", "1", "3", "4"}});
    EXPECT_TRUE(run.kobetsu());
    ASSERT_EQ(run.recorder.calls.size(), 24u);
    // The first two corner lines run mark length 0.5 out from left 1 and from right 4 along the
    // top edge.
    EXPECT_EQ(run.recorder.segments(0, 2), (std::vector<Segment>{
                                               {"0.5", "1", "1", "1"},
                                               {"4", "1", "4.5", "1"},
                                           }));
    // Centre is x 2.5, y 2. The crossbar half-width is 10 × 0.0393701 = 0.393701, giving 2.106299
    // to 2.893701.
    EXPECT_EQ(run.recorder.segments(16, 8), (std::vector<Segment>{
                                                {"2.5", "0.5", "2.5", "0.9606299"},
                                                {"2.5", "3.0393701", "2.5", "3.5"},
                                                {"2.106299", "0.8425196", "2.893701", "0.8425196"},
                                                {"2.106299", "3.1574804", "2.893701", "3.1574804"},
                                                {"0.5", "2", "0.9606299", "2"},
                                                {"4.0393701", "2", "4.5", "2"},
                                                {"0.8425196", "1.606299", "0.8425196", "2.393701"},
                                                {"4.1574804", "1.606299", "4.1574804", "2.393701"},
                                            }));
}

// A crossbar needs a mark longer than 4.5 mm in the coordinate unit; stems only
// need a length above zero.
struct GuardCase {
    const char* name;
    double parUnit;
    const char* markLength;
    // Expected call count: 0 when nothing is drawn, 20 for corners and stems, 24 with crossbars.
    size_t lines;
};

// The 4.5 threshold is scaled by parUnit, to about 12.7559 in points and 0.17717 in inches, so
// each pair sits on either side of it. Exactly 4.5 still gets no crossbar, since the length must
// exceed it.
const GuardCase kGuardCases[] = {
    {"ZeroLength", 1, "0", 0},
    {"NegativeLength", 1, "-5", 0},
    {"ExactlyCrossbarThresholdMm", 1, "4.5", 20},
    {"JustAboveCrossbarThresholdMm", 1, "4.500001", 24},
    {"ShortStemsMm", 1, "0.5", 20},
    {"BelowCrossbarThresholdPt", 2.83465, "12.75", 20},
    {"AboveCrossbarThresholdPt", 2.83465, "12.76", 24},
    {"BelowCrossbarThresholdIn", 0.0393701, "0.17", 20},
    {"AboveCrossbarThresholdIn", 0.0393701, "0.2", 24},
};

class KobetsuGuards : public ::testing::TestWithParam<GuardCase> {};

TEST_P(KobetsuGuards, DrawOnlyMarksLongEnough) {
    EngineRun run;
    run.parUnit = GetParam().parUnit;
    run.settings.markLength = GetParam().markLength;
    run.bounds = selectionOf({kFrame});
    EXPECT_TRUE(run.kobetsu());
    EXPECT_EQ(run.recorder.calls.size(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, KobetsuGuards, ::testing::ValuesIn(kGuardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stem of 1 mm or less still runs from the tip to 1 mm off the side.
TEST(Kobetsu, ShortStemsKeepTheirFormula) {
    struct {
        const char* markLength;
        Segment topStem;
    } cases[] = {
        {"1", {"70", "49", "70", "49"}},
        {"0.5", {"70", "49.5", "70", "49"}},
    };
    // Length 1 gives a zero-length stem at 49, and 0.5 one from 49.5 back to 49; both are still
    // drawn.
    for (const auto& c : cases) {
        EngineRun run;
        run.settings.markLength = c.markLength;
        run.bounds = selectionOf({kFrame});
        EXPECT_TRUE(run.kobetsu());
        // No crossbars at these lengths, so 16 corners plus 4 stems, and call 16 is the top stem.
        ASSERT_EQ(run.recorder.calls.size(), 20u);
        EXPECT_EQ(run.recorder.calls[16].segment, c.topStem) << c.markLength;
    }
}

TEST(Kobetsu, ZeroBleedDrawsInsetLinesOnTheEdgeLines) {
    EngineRun run;
    run.settings.bleed = "0";
    run.settings.centre = false;
    run.bounds = selectionOf({kFrame});
    EXPECT_TRUE(run.kobetsu());
    const auto lines = run.recorder.segments();
    ASSERT_EQ(lines.size(), 16u);
    // Rows paired as edge line / inset line of one direction (0-based).
    const std::pair<int, int> pairs[] = {{0, 3}, {1, 2}, {4, 7}, {5, 6},
                                         {8, 11}, {9, 10}, {12, 15}, {13, 14}};
    // With bleed 0 each inset line falls on its edge line, so paired rows are equal, yet both are
    // still asked for.
    for (auto [edge, inset] : pairs) EXPECT_EQ(lines[edge], lines[inset]) << edge;
    EXPECT_EQ(lines[0], (Segment{"10", "50", "20", "50"}));
}

// A neighbour 5 mm to the right of the frame's middle: both frames cut the
// marks that face each other back to the other's edge, frame 0 first.
TEST(Kobetsu, NeighboursClipEachOther) {
    EngineRun run;
    // Frame 1 spans x 105 to 130 and y 50 to 60, 5 to the right of frame 0 and within mark length
    // 10.
    run.bounds = selectionOf({{"0", "0", "100", "100"}, {"50", "105", "60", "130"}});
    EXPECT_TRUE(run.kobetsu());
    // Each frame still gives 24 lines; here the cuts shorten lines but drop none.
    ASSERT_EQ(run.recorder.calls.size(), 48u);
    // Frame 0: only the right centre mark is cut to 5; its crossbar still fits.
    EXPECT_EQ(run.recorder.segments(16, 8), (std::vector<Segment>{
                                                {"50", "-10", "50", "-1"},
                                                {"50", "101", "50", "110"},
                                                {"40", "-4", "60", "-4"},
                                                {"40", "104", "60", "104"},
                                                {"-10", "50", "-1", "50"},
                                                {"101", "50", "105", "50"},
                                                {"-4", "40", "-4", "60"},
                                                {"104", "40", "104", "60"},
                                            }));
    // Frame 1: its left horizontals and left centre mark end on frame 0's right edge.
    EXPECT_EQ(run.recorder.segments(24, 24), (std::vector<Segment>{
                                                 {"100", "50", "105", "50"},
                                                 {"130", "50", "140", "50"},
                                                 {"130", "53", "140", "53"},
                                                 {"100", "53", "105", "53"},
                                                 {"100", "57", "105", "57"},
                                                 {"130", "57", "140", "57"},
                                                 {"130", "60", "140", "60"},
                                                 {"100", "60", "105", "60"},
                                                 {"105", "40", "105", "50"},
                                                 {"105", "60", "105", "70"},
                                                 {"108", "60", "108", "70"},
                                                 {"108", "40", "108", "50"},
                                                 {"127", "40", "127", "50"},
                                                 {"127", "60", "127", "70"},
                                                 {"130", "60", "130", "70"},
                                                 {"130", "40", "130", "50"},
                                                 {"117.5", "40", "117.5", "49"},
                                                 {"117.5", "61", "117.5", "70"},
                                                 {"107.5", "46", "127.5", "46"},
                                                 {"107.5", "64", "127.5", "64"},
                                                 {"100", "55", "104", "55"},
                                                 {"131", "55", "140", "55"},
                                                 {"101", "45", "101", "65"},
                                                 {"134", "45", "134", "65"},
                                             }));
}

// A frame over the top-left corner cuts both lines of both top-left pairs;
// the other twelve corner lines stay.
TEST(Kobetsu, DirectionCutToNothingLosesBothLines) {
    EngineRun run;
    run.settings.centre = false;
    // Frame 1 spans x −20 to 5 and y −5 to 20, covering frame 0's top-left corner.
    run.bounds = selectionOf({{"0", "0", "100", "100"}, {"-5", "-20", "20", "5"}});
    EXPECT_TRUE(run.kobetsu());
    // Rows 0, 3, 8 and 11 of the usual order are gone: the top-left edge and inset lines of both
    // directions.
    EXPECT_EQ(run.recorder.segments(0, 12), (std::vector<Segment>{
                                                {"100", "0", "110", "0"},
                                                {"100", "3", "110", "3"},
                                                {"-10", "97", "0", "97"},
                                                {"100", "97", "110", "97"},
                                                {"100", "100", "110", "100"},
                                                {"-10", "100", "0", "100"},
                                                {"0", "100", "0", "110"},
                                                {"3", "100", "3", "110"},
                                                {"97", "-10", "97", "0"},
                                                {"97", "100", "97", "110"},
                                                {"100", "100", "100", "110"},
                                                {"100", "-10", "100", "0"},
                                            }));
    // Frame 1's first line starts at its left −20 minus 10, so frame 0 gave only 12 lines before
    // it.
    EXPECT_EQ(run.recorder.calls[12].segment.x1, "-30") << "frame 1 follows";
}

TEST(Kobetsu, StopsAtTheFirstLineNotDrawn) {
    struct {
        const char* name;
        size_t refuse;
    } cases[] = {{"FirstLine", 1}, {"SecondFrameCornerRow5", 24 + 5}, {"LastLine", 48}};
    // refuse counts calls from 1; the refused call is recorded, the run answers false and no later
    // call is made.
    for (const auto& c : cases) {
        EngineRun run;
        run.recorder.refuseCall = c.refuse;
        // The frames lie 20 apart, beyond mark length 10, so neither cuts the other and frame 1
        // starts at call 25.
        run.bounds = selectionOf({{"50", "20", "150", "120"}, {"30", "140", "100", "200"}});
        EXPECT_FALSE(run.kobetsu()) << c.name;
        EXPECT_EQ(run.recorder.calls.size(), c.refuse) << c.name;
    }
    EngineRun run;
    run.recorder.refuseCall = 29;
    run.bounds = selectionOf({{"50", "20", "150", "120"}, {"30", "140", "100", "200"}});
    run.kobetsu();
    // Call 29 is frame 1's fifth corner line: from left 140 − 10 to 140 at bottom 100 − bleed 3 =
    // 97.
    EXPECT_EQ(run.recorder.calls.back().segment, (Segment{"130", "97", "140", "97"}));
}

}  // namespace
}  // namespace quirewell
