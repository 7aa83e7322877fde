#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bridge/main_window_settings.h"
#include "engine/make_up.h"
#include "engine/selection_bounds.h"

namespace quirewell {
namespace {

using Changes = std::vector<std::pair<MarkDirection, double>>;

// This frame: left 0, top 0, right 100, bottom 100; mark length 10, bleed 3,
// every entry 10 unless the case presets some.
struct CollisionCase {
    const char* name;
    double parUnit;
    double otherLeft, otherTop, otherRight, otherBottom;
    Changes before;
    Changes after;  // entries that must differ afterwards; all others keep their value
};

const CollisionCase kCases[] = {
    {"BeyondMarkLengthToTheRight", 1, 120, 40, 150, 60, {}, {}},
    {"TouchingTheGrownBoxButNotTheTip", 1, 110, 40, 150, 60, {}, {}},
    {"RightCentreCutToNeighbourEdge", 1, 105, 50, 130, 60, {}, {{RightCentre, 5}}},
    {"OutsideTheCentreBandInMillimetres", 1, 105, 75, 130, 80, {}, {}},
    {"InsideTheWiderCentreBandInPoints", 2.83465, 105, 75, 130, 80, {}, {{RightCentre, 5}}},
    {"BetweenTopLeftCornerAndTip", 1, -5, -8, 2, -2, {}, {{TopLeftUp, 2}}},
    {"BetweenTopRightCornerAndTip", 1, 98, -8, 105, -2, {}, {{TopRightUp, 2}}},
    {"CoveringTheTopLeftCorner", 1, -20, -5, 5, 20, {}, {{TopLeftUp, -20}, {TopLeftLeft, -5}}},
    {"BeyondAnAlreadyShortenedTip", 1, -5, -9, 2, -6, {{TopLeftUp, 4}}, {{TopLeftUp, 4}}},
    {"TopLeftLeft", 1, -8, 1, -5, 2, {}, {{TopLeftLeft, 5}}},
    {"LeftCentre", 1, -8, 45, -5, 55, {}, {{LeftCentre, 5}}},
    {"BottomLeftLeft", 1, -8, 95, -5, 99, {}, {{BottomLeftLeft, 5}}},
    {"BottomLeftDown", 1, -5, 102, 2, 108, {}, {{BottomLeftDown, 2}}},
    {"BottomCentre", 1, 45, 105, 55, 108, {}, {{BottomCentre, 5}}},
    {"BottomRightDown", 1, 98, 102, 105, 108, {}, {{BottomRightDown, 2}}},
    {"BottomRightRight", 1, 105, 95, 108, 99, {}, {{BottomRightRight, 5}}},
    {"TopRightRight", 1, 105, 1, 108, 2, {}, {{TopRightRight, 5}}},
    {"TopCentre", 1, 45, -8, 55, -5, {}, {{TopCentre, 5}}},
    // Comparisons inside a direction are strict: an edge on the frame's edge
    // line does not count as reaching into the corner strip.
    {"OtherRightOnTheLeftEdge", 1, -5, -8, 0, -2, {}, {}},
    {"OtherLeftOnTheInsetLine", 1, 3, -8, 8, -2, {}, {}},
    // The near test uses the mark length argument and counts touching, so
    // entries longer than it are still cut by a frame at exactly that distance.
    {"NearTestIncludesTouchingOnTheRight", 1, 110, 40, 150, 60,
     {{RightCentre, 20}}, {{RightCentre, 10}}},
    {"NearTestIncludesTouchingOnTheLeft", 1, -30, 40, -10, 60,
     {{LeftCentre, 20}}, {{LeftCentre, 10}}},
    {"NearTestIncludesTouchingAbove", 1, 40, -30, 60, -10,
     {{TopCentre, 20}}, {{TopCentre, 10}}},
    {"NearTestIncludesTouchingBelow", 1, 40, 110, 60, 130,
     {{BottomCentre, 20}}, {{BottomCentre, 10}}},
};

class CollisionTable : public ::testing::TestWithParam<CollisionCase> {};

TEST_P(CollisionTable, ShortensOnlyTheDirectionsTheOtherFrameBlocks) {
    const auto& c = GetParam();
    SettingsValues settings;
    SelectionBounds bounds;
    MakeUp engine(settings, bounds, nullptr);
    engine.parUnit = c.parUnit;

    MarkLengths lengths;
    lengths.fill(10);
    for (auto [d, v] : c.before) lengths[d] = v;
    MarkLengths expected = lengths;
    for (auto [d, v] : c.after) expected[d] = v;

    MarkLengths& result = engine.collision(0, 0, 100, 100, c.otherLeft, c.otherTop, c.otherRight,
                                           c.otherBottom, 10, lengths, 3);

    EXPECT_EQ(&result, &lengths) << "answers the caller's own array";
    EXPECT_EQ(lengths, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CollisionTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One direction at a time, with its entry already cut to 6 and every other
// entry at the full 10 (mark length 10, bleed 3): a frame that blocks it, and
// the same frame with one edge moved so that exactly one of the direction's
// four conditions just fails. Three of the moved edges sit exactly on their
// limit (the comparisons are strict); the one along the mark lies beyond the
// shortened tip but within the mark length, so it must be measured against
// the direction's own entry, not the mark length nor another direction's.
struct DirectionCase {
    const char* name;
    MarkDirection direction;
    double left, top, right, bottom;  // a frame that blocks the direction
    double cutTo;
    // The moved edges, one per case: other right, other left, other bottom, other top.
    double missRight, missLeft, missBottom, missTop;
};

const DirectionCase kDirectionCases[] = {
    {"TopLeftUp", TopLeftUp, 1, -8, 2, -2, 2, 0, 3, -8, 0},
    {"TopLeftLeft", TopLeftLeft, -8, 1, -5, 2, 5, -8, 0, 0, 3},
    {"LeftCentre", LeftCentre, -8, 45, -5, 55, 5, -8, 0, 40, 60},
    {"BottomLeftLeft", BottomLeftLeft, -8, 95, -5, 99, 5, -8, 0, 97, 100},
    {"BottomLeftDown", BottomLeftDown, 1, 102, 2, 108, 2, 0, 3, 100, 108},
    {"BottomCentre", BottomCentre, 45, 105, 55, 108, 5, 40, 60, 100, 108},
    {"BottomRightDown", BottomRightDown, 98, 102, 99, 108, 2, 97, 100, 100, 108},
    {"BottomRightRight", BottomRightRight, 105, 95, 108, 99, 5, 100, 108, 97, 100},
    {"RightCentre", RightCentre, 105, 50, 130, 60, 5, 100, 108, 40, 60},
    {"TopRightRight", TopRightRight, 105, 1, 108, 2, 5, 100, 108, 0, 3},
    {"TopRightUp", TopRightUp, 98, -8, 99, -2, 2, 97, 100, -8, 0},
    {"TopCentre", TopCentre, 45, -8, 55, -5, 5, 40, 60, -8, 0},
};

class CollisionDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(CollisionDirection, CutsOnlyWhenAllFourConditionsHold) {
    const auto& c = GetParam();
    SettingsValues settings;
    SelectionBounds bounds;
    MakeUp engine(settings, bounds, nullptr);
    auto entryAfter = [&](double left, double top, double right, double bottom) {
        MarkLengths lengths;
        lengths.fill(10);
        lengths[c.direction] = 6;
        engine.collision(0, 0, 100, 100, left, top, right, bottom, 10, lengths, 3);
        return lengths[c.direction];
    };

    EXPECT_EQ(entryAfter(c.left, c.top, c.right, c.bottom), c.cutTo);
    EXPECT_EQ(entryAfter(c.left, c.top, c.missRight, c.bottom), 6) << "other right moved";
    EXPECT_EQ(entryAfter(c.missLeft, c.top, c.right, c.bottom), 6) << "other left moved";
    EXPECT_EQ(entryAfter(c.left, c.top, c.right, c.missBottom), 6) << "other bottom moved";
    EXPECT_EQ(entryAfter(c.left, c.missTop, c.right, c.bottom), 6) << "other top moved";
}

INSTANTIATE_TEST_SUITE_P(Directions, CollisionDirection, ::testing::ValuesIn(kDirectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Collision, NeverLengthensAnEntry) {
    SettingsValues settings;
    SelectionBounds bounds;
    MakeUp engine(settings, bounds, nullptr);
    // Every other frame on a grid around and across this one, against entries
    // already cut to various lengths.
    for (double ol = -30; ol <= 120; ol += 7.5) {
        for (double ot = -30; ot <= 120; ot += 7.5) {
            for (double start : {10.0, 6.0, 2.5, 0.0, -3.0}) {
                MarkLengths lengths;
                lengths.fill(start);
                engine.collision(0, 0, 100, 100, ol, ot, ol + 12, ot + 9, 10, lengths, 3);
                for (double v : lengths) ASSERT_LE(v, start) << "other at " << ol << ", " << ot;
            }
        }
    }
}

}  // namespace
}  // namespace quirewell
