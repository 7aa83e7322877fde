// From the selection in the simulated InDesign to mark lines in its document,
// through the real bridge and engine.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include <cfloat>
#include <cmath>

#include "e2e/e2e_road.h"

namespace quirewell {
namespace {

using quirewell::testing::AskedLine;
using quirewell::testing::kFrameAndTextDocument;
using quirewell::testing::number;
using quirewell::testing::pointsPer;
using quirewell::testing::Road;
using quirewell::testing::ScenarioOptions;
using quirewell::testing::selectionFromAnswer;

// Two frames 20 pt apart and a third below, all selected; millimetres on screen.
const QByteArray kThreeFrames =
    R"({"page": [0, 0, 841.89, 595.28], "viewUnits": "MILLIMETERS",)"
    R"( "swatches": ["None", "Registration", "Paper", "Black", "C=0 M=100 Y=0 K=0"],)"
    R"( "items": [{"bounds": [100, 70, 260, 270]}, {"bounds": [100, 290, 260, 520]},)"
    R"( {"bounds": [340, 120, 560, 470]}, {"bounds": [640, 70, 760, 520]}], "selection": [0, 1, 2]})";

// Every line the engine asked for is in the document, in points, in order.
void expectDrawn(const Road& road, const std::vector<AskedLine>& asked) {
    const QJsonArray lines = road.graphicLines();
    // ASSERT returns only from this helper, so a count mismatch skips the per-line checks. Lines
    // are compared in the order the engine asked for them.
    ASSERT_EQ(lines.size(), qsizetype(asked.size()));
    // The engine's coordinates are text in settings.unit; multiplying by pointsPer gives the
    // points the document stores, e.g. 10 mm becomes 10 × 72/25.4 ≈ 28.35 pt.
    const double unit = pointsPer(road.settings.unit);
    // The stroke weight has its own unit, weightUnitText, so a weight of 0.2 with pt is expected
    // as 0.2 points whatever the coordinate unit.
    const double weight = number(road.settings.lineWeight) * pointsPer(road.settings.weightUnitText);
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const QJsonObject line = lines[qsizetype(i)].toObject();
        const QJsonArray b = line.value("bounds").toArray();
        // Document bounds run top, left, bottom, right, so each asked line's y and x texts are
        // swapped into that order.
        const double expected[4] = {number(asked[i].y1) * unit, number(asked[i].x1) * unit,
                                    number(asked[i].y2) * unit, number(asked[i].x2) * unit};
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(b[k].toDouble(), expected[k], 1e-9) << "line " << i;
        EXPECT_NEAR(line.value("strokeWeight").toDouble(), weight, 1e-12) << "line " << i;
        EXPECT_EQ(line.value("strokeColor").toString().toStdString(), road.settings.swatch) << "line " << i;
    }
}

TEST(Road, LocatorFindsTheRunningInDesign) {
    const QByteArray bracketFolder = R"("C:\\Program Files\\Adobe [2024]\\InDesign.exe")";
    const QByteArray backtickFolder = R"("D:\\a`b\\InDesign.exe")";
    // Each case sets whether a copy is running and whether wmic exists. The expected id carries
    // the version only when a copy is running, and the last three cases put brackets or a backtick
    // into the executable path.
    const struct {
        bool running;
        bool wmicInstalled;
        const char* progId;
        // Cases that give no path keep the scenario's default one.
        QByteArray executablePath = ScenarioOptions{}.executablePath;
    } cases[] = {
        {true, true, "InDesign.Application.2024"},
        {true, false, "InDesign.Application.2024"},
        {false, true, "InDesign.Application"},
        {false, false, "InDesign.Application"},
        {true, true, "InDesign.Application.2024", bracketFolder},
        {true, false, "InDesign.Application.2024", bracketFolder},
        {true, true, "InDesign.Application.2024", backtickFolder},
    };
    for (const auto& c : cases) {
        Road road{ScenarioOptions{.running = c.running, .wmicInstalled = c.wmicInstalled, .executablePath = c.executablePath}};
        // inddVer answers true in every case, also when nothing runs and only the unversioned id
        // is chosen.
        EXPECT_TRUE(road.bridge.inddVer());
        EXPECT_EQ(road.bridge.InDVer, c.progId) << c.running << c.wmicInstalled << c.executablePath.toStdString();
    }
}

TEST(Road, SelectionComesBackAsTextArraysInTheChosenUnit) {
    // The expected texts are 100 pt and 340 pt in each unit, 100/72 = 1.3888888888888888 in and
    // 100 × 25.4/72 = 35.27777777777778 mm. They are compared as exact strings, so the number
    // formatting is checked too.
    const struct {
        const char* unit;
        std::vector<std::string> top;  // BY1 of the three frames
    } cases[] = {
        {"pt", {"100", "100", "340"}},
        {"in", {"1.3888888888888888", "1.3888888888888888", "4.722222222222222"}},
        {"mm", {"35.27777777777778", "35.27777777777778", "119.94444444444444"}},
    };
    for (const auto& c : cases) {
        // A fresh document per unit, since asking for the selection switches its view units and
        // must restore them.
        Road road{ScenarioOptions{.document = kThreeFrames}};
        road.settings.unit = c.unit;
        road.bridge.inddVer();
        // selectionFromAnswer turns the script's answer into one text array per edge, one entry
        // per selected frame.
        const SelectionBounds b = selectionFromAnswer(road.askSelection());
        EXPECT_EQ(b.BY1, c.top) << c.unit;
        ASSERT_EQ(b.BX2.size(), 3u) << c.unit;
        // The third frame's right edge is 470 pt; scaling its text back to points must give 470 in
        // every unit.
        EXPECT_NEAR(number(b.BX2[2]) * pointsPer(c.unit), 470, 1e-9) << c.unit;
        // the script put the document's units back
        EXPECT_EQ(road.bridge.RunJS("myResult = String(app.activeDocument.viewPreferences.horizontalMeasurementUnits);"),
                  "MILLIMETERS");
    }
}

TEST(Road, SelectionAnswersFalseWhenNothingIsSelectedAndAnErrorForAText) {
    // Items exist but there is no selection key, so the answer is the text false, not an error.
    Road empty{ScenarioOptions{.document = R"({"page": [0, 0, 100, 100], "viewUnits": "POINTS", "items": [{"bounds": [1, 2, 3, 4]}]})"}};
    empty.bridge.inddVer();
    EXPECT_EQ(empty.askSelection(), "false");

    Road text{ScenarioOptions{.document = kFrameAndTextDocument}};
    text.bridge.inddVer();
    EXPECT_THAT(text.askSelection(), ::testing::StartsWith("Error: "));
}

TEST(Road, MarksAreDrawnIntoTheDocument) {
    const struct {
        const char* what;
        const char* unit;
        const char* weightUnit;
        bool perFrame;
        const char* swatch;
    } cases[] = {
        {"per frame, mm", "mm", "pt", true, "Registration"},
        {"whole selection, mm", "mm", "mm", false, "C=0 M=100 Y=0 K=0"},
        {"per frame, pt", "pt", "pt", true, "Black"},
        {"whole selection, in", "in", "pt", false, "Black"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Road road{ScenarioOptions{.document = kThreeFrames}};
        road.settings.unit = c.unit;
        road.settings.weightUnitText = c.weightUnit;
        road.settings.radioPerFrame = c.perFrame;
        // Both radio flags are set so exactly one mode is on.
        road.settings.radioWhole = !c.perFrame;
        road.settings.swatch = c.swatch;
        // Mark length and bleed are given in the case's unit, and the millimetre cases keep the
        // defaults. The chained assignment sets both to 20.
        if (std::string(c.unit) == "pt") road.settings.markLength = road.settings.bleed = "20";
        if (std::string(c.unit) == "in") road.settings.markLength = "0.4", road.settings.bleed = "0.1";
        road.bridge.inddVer();
        const SelectionBounds bounds = selectionFromAnswer(road.askSelection());
        std::vector<AskedLine> asked;
        EXPECT_TRUE(road.drawMarks(bounds, asked));
        // Three selected frames with at least 16 corner lines each; the count depends on the mode,
        // so only a lower bound is checked.
        EXPECT_GT(asked.size(), 3u * 16u);
        EXPECT_TRUE(road.prompts.messages.empty());
        expectDrawn(road, asked);
    }
}

TEST(Road, UnknownSwatchLeavesTheFirstLineAndStops) {
    Road road{ScenarioOptions{.document = kThreeFrames}};
    road.settings.swatch = "Gold";
    road.bridge.inddVer();
    const SelectionBounds bounds = selectionFromAnswer(road.askSelection());
    std::vector<AskedLine> asked;
    EXPECT_FALSE(road.drawMarks(bounds, asked));
    // Drawing stops at the first refused line, and the prompt shows the script's answer false.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(road.prompts.messages, std::vector<std::string>{"false"});

    const QJsonArray lines = road.graphicLines();
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject line = lines[0].toObject();
    // The unit is millimetres here, and one millimetre is 72/25.4 points.
    const double mm = 72 / 25.4;
    const QJsonArray b = line.value("bounds").toArray();
    EXPECT_NEAR(b[0].toDouble(), number(asked[0].y1) * mm, 1e-9);
    EXPECT_NEAR(b[1].toDouble(), number(asked[0].x1) * mm, 1e-9);
    // The line left behind has weight 0.2 and colour Black, not the unknown swatch.
    EXPECT_NEAR(line.value("strokeWeight").toDouble(), 0.2, 1e-12);
    EXPECT_EQ(line.value("strokeColor").toString(), "Black");
    // the failed script never put the view units back
    EXPECT_EQ(road.document().value("viewUnits").toString(), "POINTS");
}

// A swatch name that holds JavaScript's quote, backslash and line ends reaches
// InDesign as the same name, not as code.
TEST(Road, SwatchNameArrivesIntact) {
    // One name holding a double quote, a backslash, CR, LF and a multi-byte UTF-8 sequence.
    const std::string swatch = "Spot \"Gold\"\\1\r\n\xE2\x80\xA8x";
    QJsonObject document = QJsonDocument::fromJson(kThreeFrames).object();
    // The name must be among the document's swatches, or makeLine would fail as with Gold.
    document["swatches"] = QJsonArray{"Black", QString::fromStdString(swatch)};
    Road road{ScenarioOptions{.document = QJsonDocument(document).toJson(QJsonDocument::Compact)}};
    road.bridge.inddVer();

    // makeLine is called directly with text coordinates, weight and swatch, without the engine.
    EXPECT_TRUE(road.bridge.makeLine("10", "20", "10", "30", "0.2", swatch));
    EXPECT_TRUE(road.prompts.messages.empty());
    const QJsonArray lines = road.graphicLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toObject().value("strokeColor").toString().toStdString(), swatch);
}

TEST(Road, NoDocumentOpenDrawsNothing) {
    Road road{ScenarioOptions{.document = "null"}};
    road.bridge.inddVer();
    EXPECT_FALSE(road.bridge.makeLine("10", "20", "10", "30", "0.2", "Black"));
    EXPECT_EQ(road.prompts.messages, std::vector<std::string>{"false"});
    // The document file is unchanged, so nothing was written.
    EXPECT_EQ(road.folder.read("document.json"), "null\n");
}

TEST(Road, NumberTextsReadBackThroughUnitValue) {
    Road road{ScenarioOptions{.document = kThreeFrames}};
    const double values[] = {0,     -0.0,  1,     -1,        0.1,          12.5,          -12.5,
                             1.0 / 3, -2.0 / 3, 28.346456692913385, 1e-12, 4.9e-13, 5e-13,
                             123.456789012345, -987.654321098765, 595.28, 841.89, 0.000123456789012};
    for (double v : values) {
        for (const char* unit : {"mm", "pt", "in"}) {
            // DtS writes the number as text and the unit is appended, e.g. 12.5mm. UnitValue
            // parses it in the simulated engine and as() reads it back in the same unit.
            const std::string text = MakeUp::DtS(v) + unit;
            const std::string answer =
                testing::doScript(road.indesign, "UnitValue('" + text + "').as('" + unit + "')");
            const double back = number(answer);
            // The tolerance is 5e-13 absolute plus four DBL_EPSILON relative; for 841.89 that adds
            // about 7.5e-13.
            EXPECT_NEAR(back, v, 5e-13 + std::fabs(v) * 4 * DBL_EPSILON) << text << " -> " << answer;
        }
    }
}

}  // namespace
}  // namespace quirewell
