// The files of the simulated InDesign's state folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include "platform/sim/sim_commands.h"
#include "sim/sim_test_folder.h"

namespace quirewell {
namespace {

using ::testing::HasSubstr;
using quirewell::testing::doScript;
using quirewell::testing::kFrameAndTextDocument;
using quirewell::testing::ScenarioOptions;
using quirewell::testing::SimFolder;

// Adds one graphic line whose bounds are in top, left, bottom, right order, so it runs level at 10
// pt from 20 pt to 50 pt, stroked with the C=100 M=0 Y=0 K=0 swatch; several tests use it as a
// script that changes the document.
const char kLineScript[] =
    "var l = app.activeWindow.activeSpread.graphicLines.add();\r\n"
    "l.geometricBounds = ['10 pt', '20 pt', '10 pt', '50 pt'];\r\n"
    "l.strokeWeight = '0.5669 pt';\r\n"
    "l.strokeColor = app.activeDocument.swatches.item('C=100 M=0 Y=0 K=0');\r\n";

// Creating the simulator on an empty folder writes the demo scenario, and neither a script nor a
// command rewrites it afterwards.
TEST(SimStateFolder, WritesTheDemoScenarioWhenMissingAndNeverChangesIt) {
    SimFolder folder;
    {
        sim::SimInDesign indesign{folder.path()};
        EXPECT_EQ(folder.read("scenario.json"), sim::demoScenarioJson());
        doScript(indesign, kLineScript);
    }
    // A command run through SimCommands must leave the scenario file byte for byte as the demo
    // wrote it.
    sim::SimCommands commands{folder.path()};
    commands.run("wmic csproduct get identifyingnumber");
    EXPECT_EQ(folder.read("scenario.json"), sim::demoScenarioJson());

    // a scenario of one's own is read, not replaced, even after the document changed
    const QByteArray own = quirewell::testing::scenarioJson(ScenarioOptions{.document = kFrameAndTextDocument});
    // A hand-written scenario that lists only the unversioned and 2024 ProgIDs replaces the demo
    // file.
    folder.write("scenario.json", own);
    sim::SimInDesign indesign{folder.path()};
    doScript(indesign, kLineScript);
    EXPECT_EQ(folder.read("scenario.json"), own);
    // The own scenario lists no 2020 ProgID, so creating that object must fail with
    // AutomationError.
    EXPECT_THROW(indesign.createObject("InDesign.Application.2020"), platform::AutomationError);
}

// Parses the built-in demo scenario and checks that some pair among its three selected frames lies
// closer than 10 mm.
TEST(SimStateFolder, DemoScenarioSelectsThreeFramesTwoOfThemCloserThanTenMillimetres) {
    const sim::SimScenario demo = sim::parseScenario(sim::demoScenarioJson());
    ASSERT_TRUE(demo.problem.isEmpty()) << demo.problem.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(demo.documentJson).object();
    EXPECT_EQ(document.value("viewUnits").toString(), "MILLIMETERS");
    EXPECT_EQ(document.value("page").toArray(), (QJsonArray{0, 0, 841.89, 595.28}));
    const QJsonArray items = document.value("items").toArray();
    const QJsonArray selection = document.value("selection").toArray();
    EXPECT_GE(items.size(), 4);
    ASSERT_EQ(selection.size(), 3);
    // Starts above any real gap so the first pair always replaces it.
    double closest = 1e9;
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            const QJsonArray p = items[selection[a].toInt()].toObject().value("bounds").toArray();
            const QJsonArray q = items[selection[b].toInt()].toObject().value("bounds").toArray();
            // Bounds are top, left, bottom, right; each gap is how far one box lies past the
            // other's far edge, zero when they overlap on that axis, and a pair's distance is the
            // larger gap. For p = [0, 0, 10, 10] and q = [15, 30, 25, 40]: dy = 5, dx = 20,
            // distance 20.
            const double dy = std::max({0.0, q[0].toDouble() - p[2].toDouble(), p[0].toDouble() - q[2].toDouble()});
            const double dx = std::max({0.0, q[1].toDouble() - p[3].toDouble(), p[1].toDouble() - q[3].toDouble()});
            closest = std::min(closest, std::max(dx, dy));
        }
    // Ten millimetres in points: 720 / 25.4 is about 28.35.
    EXPECT_LT(closest, 10 * 72 / 25.4);
    EXPECT_TRUE(demo.running);
    EXPECT_EQ(demo.productName, "Adobe InDesign 2024");
}

TEST(SimStateFolder, UnreadableScenarioIsLeftAloneAndTheDemoStandsIn) {
    SimFolder folder;
    folder.write("scenario.json", "{ not json");
    sim::SimInDesign indesign{folder.path()};
    EXPECT_EQ(folder.read("scenario.json"), "{ not json");
    // The parse problem is kept on the scenario while the demo answers in its place, so creating
    // the 2024 application still works.
    EXPECT_THAT(indesign.scenario().problem.toStdString(), HasSubstr("not valid JSON"));
    EXPECT_NE(indesign.createObject("InDesign.Application.2024"), nullptr);
}

// Checks that document.json mirrors the scenario's document plus the added line, with every length
// in points.
TEST(SimStateFolder, DocumentJsonHoldsTheDocumentAndItsLinesInPoints) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    doScript(indesign, kLineScript);

    const QJsonObject document = QJsonDocument::fromJson(folder.read("document.json")).object();
    const QJsonObject scenarioDocument = QJsonDocument::fromJson(kFrameAndTextDocument).object();
    // These four members must come through exactly as the scenario gave them.
    for (const char* key : {"page", "swatches", "items", "selection"})
        EXPECT_EQ(document.value(key), scenarioDocument.value(key)) << key;
    // the line script restored nothing, so the view units are as it left them
    EXPECT_EQ(document.value("viewUnits").toString(), "MILLIMETERS");
    const QJsonArray lines = document.value("graphicLines").toArray();
    ASSERT_EQ(lines.size(), 1);
    // Values given with a pt suffix are stored as plain numbers, and the colour is stored by its
    // swatch name.
    EXPECT_EQ(lines[0].toObject(), (QJsonObject{{"bounds", QJsonArray{10, 20, 10, 50}},
                                                {"strokeWeight", 0.5669},
                                                {"strokeColor", "C=100 M=0 Y=0 K=0"}}));

    // Switching both axes to points is itself a change, so document.json is rewritten with the new
    // view units.
    doScript(indesign, "var vp = app.activeDocument.viewPreferences;"
                       "vp.horizontalMeasurementUnits = MeasurementUnits.POINTS;"
                       "vp.verticalMeasurementUnits = MeasurementUnits.POINTS;");
    EXPECT_EQ(QJsonDocument::fromJson(folder.read("document.json")).object().value("viewUnits").toString(),
              "POINTS");
}

TEST(SimStateFolder, DocumentFilesAreRewrittenOnlyWhenTheDocumentChanged) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    // Removing whatever the constructor left lets the checks below tell whether a script writes
    // the files anew.
    QFile::remove(folder.file("document.json"));
    QFile::remove(folder.file("document.svg"));

    // reading, and changing the units and putting them back, changes nothing
    doScript(indesign, "var vp = app.activeDocument.viewPreferences; var old = vp.horizontalMeasurementUnits;"
                       "vp.horizontalMeasurementUnits = MeasurementUnits.POINTS; app.selection[0].geometricBounds;"
                       "vp.horizontalMeasurementUnits = old;");
    // Setting the units and restoring them in the same script leaves the document as it was, so
    // neither file appears.
    EXPECT_FALSE(folder.exists("document.json"));
    EXPECT_FALSE(folder.exists("document.svg"));

    doScript(indesign, kLineScript);
    EXPECT_TRUE(folder.exists("document.json"));
    EXPECT_TRUE(folder.exists("document.svg"));
    // No partial file is left beside the finished one.
    EXPECT_FALSE(folder.exists("document.json.part"));
}

// Parses document.svg after the line script and counts its rectangles and lines.
TEST(SimStateFolder, DocumentSvgShowsPageItemsAndLines) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    doScript(indesign, kLineScript);

    QXmlStreamReader svg(folder.read("document.svg"));
    int rects = 0;
    std::vector<QString> lineStrokes;
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement) continue;
        if (svg.name() == u"rect") ++rects;
        if (svg.name() == u"line") {
            const auto a = svg.attributes();
            // The SVG puts left in x and top in y, so bounds [10, 20, 10, 50] become a line from
            // (20, 10) to (50, 10).
            EXPECT_EQ(a.value("x1"), u"20");
            EXPECT_EQ(a.value("y1"), u"10");
            EXPECT_EQ(a.value("x2"), u"50");
            EXPECT_EQ(a.value("y2"), u"10");
            lineStrokes.push_back(a.value("stroke").toString());
        }
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(rects, 4);  // pasteboard, page, frame, text
    // The C=100 M=0 Y=0 K=0 swatch is expected to be drawn as rgb(0,255,255).
    EXPECT_EQ(lineStrokes, std::vector<QString>{"rgb(0,255,255)"});
}

TEST(SimStateFolder, ResetDocumentDropsTheLinesAndKeepsScriptArgs) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    doScript(indesign, std::string(kLineScript) + "app.scriptArgs.setValue('k', 'v');"
                       "app.activeDocument.viewPreferences.verticalMeasurementUnits = MeasurementUnits.INCHES;");
    // Resetting returns to the scenario's document: the lines go and the view units return to
    // MILLIMETERS though the script set INCHES, while the value stored in scriptArgs outlives the
    // reset.
    indesign.resetDocument();
    const QJsonObject document = QJsonDocument::fromJson(folder.read("document.json")).object();
    EXPECT_TRUE(document.value("graphicLines").toArray().isEmpty());
    EXPECT_EQ(document.value("viewUnits").toString(), "MILLIMETERS");
    EXPECT_EQ(doScript(indesign, "app.scriptArgs.getValue('k')"), "v");
}

TEST(SimStateFolder, ScriptsLogKeepsEveryScriptWithItsEndLine) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    doScript(indesign, "1");
    // A script that fails to parse is still logged.
    EXPECT_THROW(doScript(indesign, "var = ;"), platform::AutomationError);
    doScript(indesign, "if (true) {\r\n  2;\r\n}\r\n");
    // Each script is logged as given, with a newline added only when it lacks one, so the script
    // ending in CRLF meets the end line directly.
    EXPECT_EQ(folder.read("scripts.log"),
              "1\n----- end of script -----\n"
              "var = ;\n----- end of script -----\n"
              "if (true) {\r\n  2;\r\n}\r\n----- end of script -----\n");
}

// The folder is QUIREWELL_SIM_DIR when that is non-empty, else XDG_DATA_HOME plus quirewell-sim,
// else the home folder's .local/share/quirewell-sim; an empty value counts as unset.
TEST(SimStateFolder, FolderComesFromTheEnvironment) {
    const QByteArray savedSim = qgetenv("QUIREWELL_SIM_DIR");
    const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
    const struct {
        const char* simDir;
        const char* xdg;
        QString expected;
    } cases[] = {
        {"/tmp/qw-sim", "/tmp/xdg", "/tmp/qw-sim"},
        {"", "/tmp/xdg", "/tmp/xdg/quirewell-sim"},
        {"", "", QDir::homePath() + "/.local/share/quirewell-sim"},
    };
    for (const auto& c : cases) {
        qputenv("QUIREWELL_SIM_DIR", c.simDir);
        qputenv("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(sim::defaultStateFolder(), c.expected) << c.simDir << " " << c.xdg;
    }
    // Puts the earlier values back so later tests see the environment they started with.
    qputenv("QUIREWELL_SIM_DIR", savedSim);
    qputenv("XDG_DATA_HOME", savedXdg);
}

}  // namespace
}  // namespace quirewell
