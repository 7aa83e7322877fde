// The road's scenario and presses of "作成" on the simulated InDesign: the
// scripts it receives and the lines it draws are kept as golden files, which
// the Windows road (Quirewell.exe, real COM and a stand-in InDesign under
// Wine) must match byte for byte. QUIREWELL_UPDATE_GOLDEN=1 rewrites them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "app/logic/selection_query.h"
#include "app_harness.h"

namespace quirewell::testing {
namespace {

// Fixture folder with its trailing slash, so a file name can be appended directly.
const QString kRoad = QStringLiteral(QUIREWELL_FIXTURES "/road/");

// A file that fails to open is only reported as a non-fatal failure. The caller still gets what
// readAll returns, which is empty for an unopened file, so the test goes on running.
QByteArray readFixture(const QString& name) {
    QFile f(kRoad + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

struct Press {
    QString unit;
    bool centre;
    bool perFrame;
};

// Each line of clicks.txt that is not blank and not a '#' comment holds three fields separated by
// blanks. They are the unit, "on" for centre marks and "個別" for per-frame marks. Any other word in
// the second or third field means off or whole selection, so "mm on 個別" gives {mm, true, true} and
// "pt off 全体" gives {pt, false, false}.
std::vector<Press> presses() {
    std::vector<Press> out;
    for (const QByteArray& raw : readFixture("clicks.txt").split('\n')) {
        // Trimming drops a carriage return, so a fixture saved with CRLF line ends parses the
        // same.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(f.size(), 3) << line.toStdString();
        if (f.size() != 3) continue;
        out.push_back({f[0], f[1] == "on", f[2] == QStringLiteral("個別")});
    }
    return out;
}

// document.json's graphic lines, one text per line as the simulator writes them.
QByteArray lineEntries(const QByteArray& documentJson) {
    // The scan runs from the graphicLines key to the end of the text. It keeps every line that
    // starts with {"bounds", strips any trailing comma and ends it with a newline, so `{"bounds":
    // [..]},` becomes `{"bounds": [..]}` plus '\n'.
    const qsizetype start = documentJson.indexOf("\"graphicLines\": [");
    // With no such key the result is empty, and the golden comparison then fails on it.
    if (start < 0) return {};
    QByteArray out;
    for (const QByteArray& raw : documentJson.mid(start).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith("{\"bounds\"")) continue;
        out += (line.endsWith(',') ? line.chopped(1) : line) + '\n';
    }
    return out;
}

// When QUIREWELL_UPDATE_GOLDEN is set, the file is overwritten and nothing is compared, so the
// test passes.
void compareWithGolden(const QString& name, const QByteArray& actual) {
    if (qEnvironmentVariableIsSet("QUIREWELL_UPDATE_GOLDEN")) {
        QFile f(kRoad + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(actual);
        return;
    }
    const QByteArray golden = readFixture(name);
    // An empty golden ends only this helper, not the calling test.
    ASSERT_FALSE(golden.isEmpty()) << name.toStdString();
    if (actual == golden) return;
    // `at` ends at the first differing byte, or at the shorter length when one text is a prefix of
    // the other. Up to 80 bytes from there are shown from each side.
    qsizetype at = 0;
    while (at < actual.size() && at < golden.size() && actual[at] == golden[at]) ++at;
    ADD_FAILURE() << name.toStdString() << " differs from the golden file at byte " << at << ": golden ["
                  << golden.mid(at, 80).toStdString() << "], got [" << actual.mid(at, 80).toStdString() << "]";
}

// The scenario comes whole from scenario.json instead of frames set in code as the window tests
// do.
ScenarioOptions roadScenario() {
    ScenarioOptions options;
    options.file = readFixture("scenario.json");
    return options;
}

// Every press sets the unit, the centre check box and the radio button before clicking 作成. The
// golden files therefore record one script run and one set of lines per row of clicks.txt, in file
// order.
TEST(RoadLog, PressesOfCreateLogTheGoldenScriptsAndLines) {
    AppHarness h(roadScenario());
    Window1& w = h.window();
    const std::vector<Press> road = presses();
    ASSERT_FALSE(road.empty());
    for (const Press& p : road) {
        w.PopupMenu1()->setCurrentText(p.unit);
        w.CheckBox1()->setChecked(p.centre);
        // The radio button is clicked rather than set, so the pair switches as it would under the
        // mouse.
        QTest::mouseClick(p.perFrame ? w.RadioButton1() : w.RadioButton2(), Qt::LeftButton);
        QTest::mouseClick(w.BevelButton1(), Qt::LeftButton);
    }
    // One completion message per press and no dialog means no press was refused.
    EXPECT_EQ(h.prompts.messages, std::vector<std::string>(road.size(), "完了しました。"));
    EXPECT_TRUE(h.prompts.dialogs.empty());

    QFile log(h.state.filePath("scripts.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    compareWithGolden("scripts.log", log.readAll());

    QFile document(h.state.filePath("document.json"));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray lines = lineEntries(document.readAll());
    // The number of entries taken from document.json must equal the lines the harness saw drawn
    // before the text is compared.
    EXPECT_EQ(lines.count('\n'), h.drawnLines().size());
    compareWithGolden("lines.jsonl", lines);
}

// The answers the stand-in InDesign under Wine gives too.
TEST(RoadLog, SelectionAnswersInEveryUnit) {
    AppHarness h(roadScenario());
    const struct {
        const char* unit;
        const char* measurementUnits;
    } units[] = {{"pt", "POINTS"}, {"mm", "MILLIMETERS"}, {"in", "INCHES"}};
    // Running the locator first sets the module's InDVer, as the locator tests show, before any
    // script is run.
    h.app().indd().inddVer();
    int checked = 0;
    // Lines are split on tabs without trimming, so the expected answer after the tab is compared
    // exactly as stored.
    for (const QByteArray& raw : readFixture("selection_answers.txt").split('\n')) {
        if (raw.isEmpty() || raw.startsWith('#')) continue;
        const QList<QByteArray> f = raw.split('\t');
        ASSERT_EQ(f.size(), 2);
        for (const auto& u : units) {
            if (f[0] != u.unit) continue;
            EXPECT_EQ(h.app().indd().RunJS(SelectionBoundsScript(u.measurementUnits)), f[1].toStdString()) << u.unit;
            ++checked;
        }
    }
    // The count is the number of fixture lines whose unit is pt, mm or in. A missing or doubled
    // line for a unit changes it.
    EXPECT_EQ(checked, 3);
}

}  // namespace
}  // namespace quirewell::testing
