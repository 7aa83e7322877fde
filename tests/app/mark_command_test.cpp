// "作成" end to end on the simulated InDesign: the locator, the selection
// query, the engine and the lines that land in the document.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <cmath>

#include "app_harness.h"
#include "update/update_check.h"

namespace quirewell::testing {
namespace {

// A line in millimetres, from (x1, y1) to (x2, y2).
struct LineMm {
    double x1, y1, x2, y2;
};

bool sameLine(const QJsonValue& drawn, const LineMm& expected) {
    const QJsonArray b = drawn.toObject().value("bounds").toArray();  // y1, x1, y2, x2 in points
    const double want[] = {pt(expected.y1), pt(expected.x1), pt(expected.y2), pt(expected.x2)};
    for (int i = 0; i < 4; ++i)
        if (std::abs(b.at(i).toDouble() - want[i]) > 1e-6) return false;
    return true;
}

std::string describe(const QJsonValue& drawn) {
    const QJsonArray b = drawn.toObject().value("bounds").toArray();
    std::string text;
    for (const auto& v : b) text += std::to_string(v.toDouble() * 25.4 / 72.0) + " ";
    return text + "(mm: y1 x1 y2 x2)";
}

// Frames A and B lie more than a mark length apart, so nothing is clipped.
ScenarioOptions twoFrames() {
    ScenarioOptions o;
    o.frames = {{50, 20, 150, 120}, {30, 140, 100, 200}, {400, 20, 450, 60}};
    o.selection = {0, 1};
    return o;
}

void pressCreate(Window1& w) { QTest::mouseClick(w.BevelButton1(), Qt::LeftButton); }

TEST(MarkCommand, PerFrameDrawsEachFramesMarksInTurn) {
    AppHarness h(twoFrames());
    Window1& w = h.window();
    std::vector<std::size_t> raisesAtEachMessage;
    h.prompts.onMessage = [&](const std::string&) { raisesAtEachMessage.push_back(h.raiser.raised.size()); };
    pressCreate(w);

    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{"完了しました。"});
    EXPECT_EQ(raisesAtEachMessage, std::vector<std::size_t>{1});  // raised before the answer
    ASSERT_EQ(h.raiser.raised.size(), 1u);
    EXPECT_EQ(h.raiser.raised[0], static_cast<std::uintptr_t>(w.winId()));

    const QJsonArray lines = h.drawnLines();
    ASSERT_EQ(lines.size(), 48);  // 16 corner and 8 centre lines per frame
    for (const auto& line : lines) {
        EXPECT_EQ(line.toObject().value("strokeColor").toString(), "Registration");
        EXPECT_NEAR(line.toObject().value("strokeWeight").toDouble(), 0.2, 1e-9);
    }
    // Frame A first: corner rows 1, 4, 5, 9, then its centre stems and crossbars.
    const std::pair<int, LineMm> checks[] = {
        {0, {10, 50, 20, 50}},    {3, {10, 53, 20, 53}},    {4, {10, 147, 20, 147}},
        {8, {20, 40, 20, 50}},    {11, {23, 40, 23, 50}},   {12, {117, 40, 117, 50}},
        {13, {117, 150, 117, 160}}, {16, {70, 40, 70, 49}}, {17, {70, 151, 70, 160}},
        {18, {60, 46, 80, 46}},   {20, {10, 100, 19, 100}}, {23, {124, 90, 124, 110}},
        // Frame B from line 24 on: its top-left horizontal edge line.
        {24, {130, 30, 140, 30}},
    };
    for (const auto& [index, expected] : checks)
        EXPECT_TRUE(sameLine(lines.at(index), expected)) << "line " << index << ": " << describe(lines.at(index));
}

TEST(MarkCommand, WholeSelectionDrawsOneSetOfCentreMarksAroundAll) {
    AppHarness h(twoFrames());
    Window1& w = h.window();
    QTest::mouseClick(w.RadioButton2(), Qt::LeftButton);
    pressCreate(w);

    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{"完了しました。"});
    const QJsonArray lines = h.drawnLines();
    ASSERT_EQ(lines.size(), 40);
    const LineMm centre[] = {
        {110, 20, 110, 29}, {110, 151, 110, 160}, {100, 26, 120, 26}, {100, 154, 120, 154},
        {10, 90, 19, 90},   {201, 90, 210, 90},   {16, 80, 16, 100},  {204, 80, 204, 100},
    };
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(sameLine(lines.at(32 + i), centre[i])) << "centre line " << i << ": " << describe(lines.at(32 + i));
    EXPECT_TRUE(sameLine(lines.at(16), {130, 30, 140, 30}));  // B's corners follow A's
}

TEST(MarkCommand, PointsAndAnotherSwatchReachTheDocument) {
    AppHarness h(twoFrames());
    Window1& w = h.window();
    w.PopupMenu1()->setCurrentText("pt");
    w.TextField1()->setText("30");
    w.TextField3()->setText("0");
    w.TextField2()->setText("0.5");
    w.PopupMenu2()->setCurrentText("mm");
    w.ComboBox1()->setCurrentIndex(1);
    w.CheckBox1()->setChecked(false);
    pressCreate(w);

    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{"完了しました。"});
    const QJsonArray lines = h.drawnLines();
    ASSERT_EQ(lines.size(), 32);  // corners only
    EXPECT_EQ(lines.at(0).toObject().value("strokeColor").toString(), "Black");
    EXPECT_NEAR(lines.at(0).toObject().value("strokeWeight").toDouble(), pt(0.5), 1e-6);
    // The bounds came back in points: the mark runs 30 pt left of the frame.
    const double markEnd = 20 - 30 * 25.4 / 72;
    EXPECT_TRUE(sameLine(lines.at(0), {markEnd, 50, 20, 50})) << describe(lines.at(0));
    // Bleed 0: the inset line lies on the edge line.
    EXPECT_TRUE(sameLine(lines.at(3), {markEnd, 50, 20, 50})) << describe(lines.at(3));
}

TEST(MarkCommand, DemoScenarioGetsItsMarks) {
    ScenarioOptions demo;
    demo.demo = true;
    AppHarness h(demo);
    h.app().Event_Open();
    pressCreate(h.window());
    // The harness's update server cannot be reached.
    EXPECT_EQ(h.prompts.messages,
              (std::vector<std::string>{kUpdateCheckFailedMessage, "完了しました。"}));
    EXPECT_FALSE(h.drawnLines().isEmpty());
}

TEST(MarkCommand, NothingSelectedDrawsNothingAndDoesNotRaise) {
    ScenarioOptions o = twoFrames();
    o.selection = {};
    AppHarness h(o);
    pressCreate(h.window());
    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{"フレームが選択されていません。"});
    EXPECT_TRUE(h.raiser.raised.empty());
    EXPECT_TRUE(h.drawnLines().isEmpty());
}

// Error answers of the query were once drawn as a frame at the origin.
TEST(MarkCommand, QueryErrorsAreShownAndNothingIsDrawn) {
    struct Case {
        const char* label;
        ScenarioOptions options;
        std::string answerStart;
    };
    ScenarioOptions noDocument = twoFrames();
    noDocument.documentOpen = false;
    ScenarioOptions textToo = twoFrames();
    textToo.textSelected = true;
    const Case cases[] = {
        {"no document open", noDocument, "Error: "},
        {"a selected text has no bounds", textToo, "Error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AppHarness h(c.options);
        Window1& w = h.window();
        const SelectionBounds before = w.bounds();
        // The window is raised before the first message, so neither opens behind InDesign.
        std::vector<std::size_t> raisesAtEachMessage;
        h.prompts.onMessage = [&](const std::string&) { raisesAtEachMessage.push_back(h.raiser.raised.size()); };
        pressCreate(w);
        EXPECT_EQ(raisesAtEachMessage, (std::vector<std::size_t>{1, 1}));
        EXPECT_EQ(h.raiser.raised, std::vector<std::uintptr_t>{static_cast<std::uintptr_t>(w.winId())});
        ASSERT_EQ(h.prompts.messages.size(), 2u);
        EXPECT_EQ(h.prompts.messages[0].rfind(c.answerStart, 0), 0u) << h.prompts.messages[0];
        EXPECT_EQ(h.prompts.messages[1], "失敗しました。");
        EXPECT_TRUE(h.drawnLines().isEmpty());
        EXPECT_EQ(w.bounds().BY1, before.BY1);
    }
}

TEST(MarkCommand, UnknownSwatchStopsAtTheFirstLine) {
    AppHarness h(twoFrames());
    Window1& w = h.window();
    w.ComboBox1()->setEditText("Spot Gold");
    pressCreate(w);
    ASSERT_EQ(h.prompts.messages.size(), 2u);
    EXPECT_NE(h.prompts.messages[0], "true");
    EXPECT_EQ(h.prompts.messages[1], "失敗しました。");
    EXPECT_EQ(h.raiser.raised.size(), 1u);
    EXPECT_EQ(h.drawnLines().size(), 1);  // the failed line stays, nothing after it
}

TEST(MarkCommand, FieldsThatAreNoPlainNumberStopBeforeInDesign) {
    struct Case {
        int field;
        std::string text;
        const char* message;
    };
    const std::string beyondTheEngine = "1" + std::string(301, '0');  // 1e301
    const Case cases[] = {
        {1, "abc", "トンボ長：の値が正しくありません。数値を入力して下さい。"},
        {1, "1 0", "トンボ長：の値が正しくありません。数値を入力して下さい。"},
        {1, beyondTheEngine, "トンボ長：の値が正しくありません。数値を入力して下さい。"},
        {2, "", "トンボ幅：の値が正しくありません。数値を入力して下さい。"},
        {2, "-0.2", "トンボ幅：の値が正しくありません。0以上の数値を入力して下さい。"},
        {3, "3mm", "塗り足し：の値が正しくありません。数値を入力して下さい。"},
        {3, "-" + beyondTheEngine, "塗り足し：の値が正しくありません。数値を入力して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AppHarness h(twoFrames());
        Window1& w = h.window();
        w.setTextField(c.field, c.text);
        pressCreate(w);
        EXPECT_EQ(h.prompts.messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(QFile::exists(h.state.filePath("scripts.log")));
        EXPECT_TRUE(h.drawnLines().isEmpty());
    }
}

TEST(MarkCommand, NegativeMarkLengthIsNoInputError) {
    AppHarness h(twoFrames());
    Window1& w = h.window();
    w.TextField1()->setText("-5");
    pressCreate(w);
    // Negative marks are drawn by the same formulas: no corner line (nor, as
    // short as that, any centre line), and the answer is still done.
    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{"完了しました。"});
    EXPECT_TRUE(h.drawnLines().isEmpty());
}

TEST(StartUp, InDesignNotRunningIsReportedOnce) {
    ScenarioOptions stopped = twoFrames();
    stopped.running = false;
    AppHarness h(stopped);
    h.window();
    h.app().Event_Open();
    // The update check still runs after the warning.
    EXPECT_EQ(h.prompts.messages,
              (std::vector<std::string>{"InDesignを起動して下さい。", kUpdateCheckFailedMessage}));
    EXPECT_EQ(h.app().indd().InDVer, "InDesign.Application");
}

TEST(StartUp, RunningInDesignIsFoundSilently) {
    AppHarness h(twoFrames());
    h.window();
    h.app().Event_Open();
    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{kUpdateCheckFailedMessage});
    EXPECT_EQ(h.app().indd().InDVer, "InDesign.Application.2024");
}

ScenarioOptions unversionedOnly() {
    ScenarioOptions o = twoFrames();
    o.progIds = {"InDesign.Application"};
    return o;
}

TEST(VersionFallback, CancelAnswersCanceldAndDrawsNothing) {
    AppHarness h(unversionedOnly());
    Window1& w = h.window();
    h.app().Event_Open();  // the ProgID is versioned, so no start-up warning
    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{kUpdateCheckFailedMessage});
    h.prompts.messages.clear();
    h.prompts.dialogAnswers = {platform::DialogChoice::Cancel};
    pressCreate(w);
    ASSERT_EQ(h.prompts.dialogs.size(), 1u);
    EXPECT_EQ(h.prompts.dialogs[0].title, "Quirewell");
    EXPECT_EQ(h.prompts.dialogs[0].message, "該当するバージョンが見つかりません。");
    EXPECT_EQ(h.prompts.dialogs[0].actionCaption, "開く");
    EXPECT_EQ(h.prompts.messages, (std::vector<std::string>{"Canceld", "失敗しました。"}));
    EXPECT_TRUE(h.drawnLines().isEmpty());
}

TEST(VersionFallback, OpenConnectsThroughTheBareProgIdEveryTime) {
    AppHarness h(unversionedOnly());
    Window1& w = h.window();
    h.prompts.dialogAnswers.assign(200, platform::DialogChoice::Action);
    pressCreate(w);
    EXPECT_EQ(h.prompts.messages, std::vector<std::string>{"完了しました。"});
    const QJsonArray lines = h.drawnLines();
    EXPECT_EQ(lines.size(), 48);
    // The query and every line each asked again.
    EXPECT_EQ(h.prompts.dialogs.size(), std::size_t(1 + lines.size()));
}

}  // namespace
}  // namespace quirewell::testing
