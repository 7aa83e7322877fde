// The scripting objects of the simulated InDesign, driven through DoScript.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "sim/sim_test_folder.h"

namespace quirewell {
namespace {

using ::testing::HasSubstr;
using quirewell::testing::doScript;
using quirewell::testing::kFrameAndTextDocument;
using quirewell::testing::ScenarioOptions;
using quirewell::testing::SimFolder;

// Adds a graphic line to the active spread and binds it to l. Each script prefixed with it adds
// one more line to the document.
const char kNewLine[] = "var l = app.activeWindow.activeSpread.graphicLines.add();\n";

// The scenario document selects a frame and a text and shows millimetres. graphicLines parses the
// document.json that the simulation writes and returns its graphicLines array.
struct ObjectModelTest : ::testing::Test {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};

    std::string run(const std::string& script) { return doScript(indesign, script); }

    QJsonArray graphicLines() const {
        return QJsonDocument::fromJson(folder.read("document.json")).object().value("graphicLines").toArray();
    }
};

struct ScriptCase {
    const char* script;
    const char* answer;
};

// The answer is the last expression's value as text: arrays join with commas, and undefined or a
// var statement gives an empty string. Conversions use 72 pt and 25.4 mm to the inch, so 10 mm is
// 10 × 72 / 25.4 = 28.346… pt. UnitValue refuses a bare number, an unknown unit, trailing text,
// and conversion to cm. The frame's bounds, in points 72, 144, 144 and 216, read as 25.4, 50.8,
// 50.8 and 76.2 mm.
TEST_F(ObjectModelTest, AnswersAsInDesignDoes) {
    const ScriptCase cases[] = {
        // the last expression's value as text
        {"1 + 1", "2"},
        {"'x'", "x"},
        {"[1, 2]", "1,2"},
        {"undefined", ""},
        {"var a = 5;", ""},
        // UnitValue, with and without new, at 72 pt and 25.4 mm to the inch
        {"UnitValue('72pt').as('in')", "1"},
        {"new UnitValue('1in').as('pt')", "72"},
        {"UnitValue('25.4mm').as('pt').toFixed(9)", "72.000000000"},
        {"UnitValue('1in').as('mm').toFixed(9)", "25.400000000"},
        {"UnitValue('12.5mm').as('mm')", "12.5"},
        {"UnitValue(' -3.5 pt').as('pt')", "-3.5"},
        {"UnitValue('.5in').as('pt')", "36"},
        {"UnitValue('10mm').as('pt') + ' pt'", "28.34645669291339 pt"},
        {"UnitValue(3, 'in').as('pt')", "216"},
        {"UnitValue('10mm') instanceof UnitValue", "true"},
        // what UnitValue refuses
        {"try { UnitValue('12'); 'accepted' } catch (e) { 'threw' }", "threw"},
        {"try { UnitValue('abc'); 'accepted' } catch (e) { 'threw' }", "threw"},
        {"try { UnitValue('12cm'); 'accepted' } catch (e) { 'threw' }", "threw"},
        {"try { UnitValue('12 mm x'); 'accepted' } catch (e) { 'threw' }", "threw"},
        {"try { UnitValue('1in').as('cm'); 'accepted' } catch (e) { 'threw' }", "threw"},
        // the selection, in view units (millimetres here); a text has no bounds
        {"app.selection.length", "2"},
        {"app.selection[0].geometricBounds.map(function (v) { return v.toFixed(6); }).join()",
         "25.400000,50.800000,50.800000,76.200000"},
        {"typeof app.selection[1].geometricBounds", "undefined"},
        {"String(app.activeDocument.viewPreferences.horizontalMeasurementUnits)", "MILLIMETERS"},
        {"app.activeDocument.viewPreferences.verticalMeasurementUnits === MeasurementUnits.MILLIMETERS", "true"},
        {"app.activeDocument.swatches.item('Black').name", "Black"},
        {"app.activeDocument.swatches.item('Nope').isValid", "false"},
        {"app.activate(); 'front'", "front"},
    };
    for (const ScriptCase& c : cases) EXPECT_EQ(run(c.script), c.answer) << c.script;
}

// Bounds are top, left, bottom, right. With y in inches the frame's 72 and 144 pt become 1 and 2,
// while x stays at 144 and 216 pt.
TEST_F(ObjectModelTest, BoundsFollowEachAxisUnit) {
    run("var vp = app.activeDocument.viewPreferences;"
        "vp.horizontalMeasurementUnits = MeasurementUnits.POINTS;"
        "vp.verticalMeasurementUnits = MeasurementUnits.INCHES;");
    // y in inches, x in points; the units outlast the script that set them
    EXPECT_EQ(run("app.selection[0].geometricBounds.join()"), "1,144,2,216");
    EXPECT_EQ(run("String(app.activeDocument.viewPreferences.verticalMeasurementUnits)"), "INCHES");
}

// var, implicit and this-properties, functions and a replaced Math are all gone in the next
// script. An assignment to UnitValue is ignored even within the same script, so it still reads as
// a function.
TEST_F(ObjectModelTest, EveryScriptStartsInAFreshGlobalScope) {
    run("var a = 1; b = 2; function f() {} this.c = 3; Math = null; 'done'");
    EXPECT_EQ(run("typeof a + ' ' + typeof b + ' ' + typeof f + ' ' + typeof c + ' ' + typeof Math"),
              "undefined undefined undefined undefined object");
    // the objects a script cannot take away
    EXPECT_EQ(run("app = null; UnitValue = null; typeof app + typeof UnitValue"), "objectfunction");
}

// A global that cannot be deleted survives into later scripts with its value, yet a, b and a later
// c are still cleared, and a deleted Math comes back.
TEST_F(ObjectModelTest, GlobalsThatCannotBeRemovedDoNotHideLaterOnes) {
    run("Object.defineProperty(this, 'stuck', { value: 1 }); var a = 1;");
    run("b = 2; delete Math;");
    EXPECT_EQ(run("typeof a + ' ' + typeof b + ' ' + typeof Math + ' ' + stuck"), "undefined undefined object 1");
    run("c = 3;");
    EXPECT_EQ(run("typeof c"), "undefined");
}

// A key that was never set reads as an empty string, and a non-string value is refused with a
// message containing "Expected String".
TEST_F(ObjectModelTest, ScriptArgsOutlastTheScript) {
    run("app.scriptArgs.setValue('myResult', 'kept');");
    EXPECT_EQ(run("app.scriptArgs.getValue('myResult');"), "kept");
    EXPECT_EQ(run("app.scriptArgs.getValue('never set');"), "");
    EXPECT_THAT(run("try { app.scriptArgs.setValue('k', 5); 'stored' } catch (e) { e.message }"),
                HasSubstr("Expected String"));
}

// Plain numbers are view units, so 10 in millimetres is stored as 10 × 72 / 25.4 pt, while texts
// with units convert on their own: '1in' and '25.4mm' both give 72 pt. The plain weight 0.5 is
// stored as 0.5, and '1mm' becomes 72 / 25.4 pt.
TEST_F(ObjectModelTest, LineBoundsFromViewNumbersAndUnitTexts) {
    run(std::string(kNewLine) + "l.geometricBounds = [10, 20, 30, 40]; l.strokeWeight = 0.5;");
    run(std::string(kNewLine) + "l.geometricBounds = ['12.5 pt', '1in', '25.4mm', '7pt'];"
                                "l.strokeWeight = '1mm'; l.strokeColor = app.activeDocument.swatches.item('C=100 M=0 Y=0 K=0');");
    const QJsonArray lines = graphicLines();
    ASSERT_EQ(lines.size(), 2);
    const double mm = 72 / 25.4;
    const double expected[2][4] = {{10 * mm, 20 * mm, 30 * mm, 40 * mm}, {12.5, 72, 72, 7}};
    for (int i = 0; i < 2; ++i) {
        const QJsonArray bounds = lines[i].toObject().value("bounds").toArray();
        ASSERT_EQ(bounds.size(), 4);
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(bounds[k].toDouble(), expected[i][k], 1e-9) << i << k;
    }
    EXPECT_EQ(lines[0].toObject().value("strokeWeight").toDouble(), 0.5);
    EXPECT_NEAR(lines[1].toObject().value("strokeWeight").toDouble(), mm, 1e-12);
    EXPECT_EQ(lines[1].toObject().value("strokeColor").toString(), "C=100 M=0 Y=0 K=0");
}

// The refused colour throws with a message naming 'strokeColor'. The bounds and weight set before
// it in the same script stay, and the colour keeps a new line's Black.
TEST_F(ObjectModelTest, InvalidSwatchThrowsAndTheLineStays) {
    const std::string answer = run(std::string(kNewLine) +
                                   "l.geometricBounds = ['1 pt', '2 pt', '3 pt', '4 pt']; l.strokeWeight = '2 pt';"
                                   "try { l.strokeColor = app.activeDocument.swatches.item('Nope'); 'assigned' }"
                                   "catch (e) { e.message }");
    EXPECT_THAT(answer, HasSubstr("'strokeColor'"));
    const QJsonArray lines = graphicLines();
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject line = lines[0].toObject();
    EXPECT_EQ(line.value("bounds").toArray(), (QJsonArray{1, 2, 3, 4}));
    EXPECT_EQ(line.value("strokeWeight").toDouble(), 2);
    EXPECT_EQ(line.value("strokeColor").toString(), "Black");  // a new line's colour
}

// Refused are wrong element counts, non-numeric text, a string for bounds, NaN, a word or negative
// number for weight, a number or bare name for colour, strings or numbers for units, bounds on the
// text, and replacing activeDocument. Each message quotes the property name.
TEST_F(ObjectModelTest, WrongKindsThrowNamingTheProperty) {
    const struct {
        const char* assignment;
        const char* property;
    } cases[] = {
        {"l.geometricBounds = [1, 2, 3];", "geometricBounds"},
        {"l.geometricBounds = ['a', 'b', 'c', 'd'];", "geometricBounds"},
        {"l.geometricBounds = '1, 2, 3, 4';", "geometricBounds"},
        {"l.geometricBounds = [1, 2, 3, NaN];", "geometricBounds"},
        {"l.strokeWeight = 'thick';", "strokeWeight"},
        {"l.strokeWeight = -1;", "strokeWeight"},
        {"l.strokeColor = 5;", "strokeColor"},
        {"l.strokeColor = 'Nope';", "strokeColor"},
        {"app.activeDocument.viewPreferences.horizontalMeasurementUnits = 'POINTS';", "horizontalMeasurementUnits"},
        {"app.activeDocument.viewPreferences.verticalMeasurementUnits = 2;", "verticalMeasurementUnits"},
        {"app.selection[1].geometricBounds = [1, 2, 3, 4];", "geometricBounds"},
        {"app.activeDocument = null;", "activeDocument"},
    };
    for (const auto& c : cases) {
        const std::string answer = run(std::string(kNewLine) + "try { " + c.assignment +
                                       " 'accepted' } catch (e) { e.message }");
        EXPECT_THAT(answer, HasSubstr(std::string("'") + c.property + "'")) << c.assignment;
    }
    // the failed assignments left the lines as graphicLines.add() made them
    for (const QJsonValue& line : graphicLines())
        EXPECT_EQ(line.toObject().value("bounds").toArray(), (QJsonArray{0, 0, 0, 0}));
}

// UnitValue is restored rather than cleared between scripts, so a property put on it carries the
// first line into the third script. That script's change, 40 mm on the first line, must reach
// document.json.
TEST_F(ObjectModelTest, DocumentFilesFollowChangesMadeByLaterScripts) {
    // a script may keep a line where the next one finds it
    run(std::string(kNewLine) + "l.geometricBounds = [1, 2, 3, 4]; UnitValue.kept = l;");
    run(std::string(kNewLine) + "l.geometricBounds = [5, 6, 7, 8];");
    run("UnitValue.kept.geometricBounds = [10, 20, 30, 40]; UnitValue.kept.strokeWeight = 2;");
    const double mm = 72 / 25.4;
    const QJsonArray lines = graphicLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_NEAR(lines[0].toObject().value("bounds").toArray()[3].toDouble(), 40 * mm, 1e-9);
    EXPECT_EQ(lines[0].toObject().value("strokeWeight").toDouble(), 2);
    EXPECT_NEAR(lines[1].toObject().value("bounds").toArray()[3].toDouble(), 8 * mm, 1e-9);

    // moving the selected frame shows in both files
    run("var vp = app.activeDocument.viewPreferences;"
        "vp.horizontalMeasurementUnits = vp.verticalMeasurementUnits = MeasurementUnits.POINTS;"
        "app.selection[0].geometricBounds = [-100, 1000, -50, 1100];");
    const QJsonObject document = QJsonDocument::fromJson(folder.read("document.json")).object();
    EXPECT_EQ(document.value("items").toArray()[0].toObject().value("bounds").toArray(),
              (QJsonArray{-100, 1000, -50, 1100}));
    EXPECT_EQ(document.value("viewUnits").toString(), "POINTS");
    const QByteArray svg = folder.read("document.svg");
    EXPECT_THAT(svg.toStdString(), HasSubstr("<rect x=\"1000\" y=\"-100\" width=\"100\" height=\"50\""));
    EXPECT_THAT(svg.toStdString(), HasSubstr("viewBox=\"-36 -136 "));  // the page grew to take it in
}

// The golden file fixes the whole JSON byte for byte, including the second line's untouched
// defaults and the vertical unit set to inches.
TEST_F(ObjectModelTest, DocumentJsonLayout) {
    run(std::string(kNewLine) + "l.geometricBounds = ['1 pt', '2 pt', '3 pt', '4.5 pt']; l.strokeWeight = '0.25 pt';"
                                "l.strokeColor = app.activeDocument.swatches.item('C=100 M=0 Y=0 K=0');");
    run(std::string(kNewLine) + "app.activeDocument.viewPreferences.verticalMeasurementUnits = MeasurementUnits.INCHES;");
    QFile golden(QUIREWELL_FIXTURES "/sim/document_two_lines.json");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(folder.read("document.json"), golden.readAll());
}

// With no document, activeDocument and activeWindow throw "No documents are open." and the
// selection is empty. An uncaught error fails DoScript with kScriptException, carrying the
// message, and document.json holds "null".
TEST(ObjectModelNoDocument, ActiveDocumentAndWindowThrow) {
    SimFolder folder{ScenarioOptions{}};
    sim::SimInDesign indesign{folder.path()};
    EXPECT_EQ(doScript(indesign, "try { app.activeDocument; 'open' } catch (e) { e.message }"),
              "No documents are open.");
    EXPECT_EQ(doScript(indesign, "try { app.activeWindow; 'open' } catch (e) { e.message }"),
              "No documents are open.");
    EXPECT_EQ(doScript(indesign, "app.selection.length"), "0");
    try {
        doScript(indesign, "app.activeWindow.activeSpread.graphicLines.add();");
        ADD_FAILURE() << "an uncaught error must fail DoScript";
    } catch (const platform::AutomationError& e) {
        EXPECT_EQ(e.code(), sim::kScriptException);
        EXPECT_THAT(e.what(), HasSubstr("No documents are open."));
    }
    EXPECT_EQ(folder.read("document.json"), "null\n");
}

}  // namespace
}  // namespace quirewell
