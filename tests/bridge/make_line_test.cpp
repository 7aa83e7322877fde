/*
 * Tests that makeLine sends one wrapped line script through the rig's scripted automation and
 * counts the line as drawn only when the run answers exactly "true". Each test builds a fresh
 * Drawer, sets the units and queues replies, then calls makeLine. It compares the first DoScript
 * argument with a fixture wrapped the same way and checks the prompt messages the module showed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/script_wrapper.h"
#include "bridge_rig.h"
#include "fixture_file.h"

namespace {

using quirewell::platform::AutomationError;
using quirewell::platform::DialogChoice;
using quirewell::testing::readBridgeFixture;

// ProgID the rig treats as located; the cancelled-dialog case refuses this exact ID to reach the
// version dialog.
constexpr const char* kLocated = "InDesign.Application.2024";

struct Drawer : quirewell::testing::BridgeRig<> {
    Drawer() : BridgeRig(kLocated) {}

    // Returns an empty string when nothing was sent, so the comparison fails instead of indexing
    // an empty vector; std::get throws if the first argument does not hold a string.
    std::string sentScript() const {
        return automation.calls.empty() ? std::string() : std::get<std::string>(automation.calls[0].args[0]);
    }
};

TEST(MakeLine, SendsTheLineScriptInTheWindowsUnits) {
    Drawer t;
    // Coordinates take settings.unit and the weight takes weightUnitText, so "10" and "0.2" reach
    // the script as "10mm" and "0.2pt", matching the values the LineScript test builds this
    // fixture from.
    t.settings.unit = "mm";
    t.settings.weightUnitText = "pt";
    t.automation.answerNextRun("true");

    EXPECT_TRUE(t.module.makeLine("10", "20", "10", "30", "0.2", "Black"));
    EXPECT_EQ(t.sentScript(), quirewell::wrapScript(readBridgeFixture("line_script_mm_pt.js")));
    EXPECT_TRUE(t.prompts.messages.empty());
}

TEST(MakeLine, InchesNegativeCoordinateAndAnAwkwardSwatch) {
    Drawer t;
    t.settings.unit = "in";
    t.settings.weightUnitText = "mm";
    t.automation.answerNextRun("true");

    // The raw swatch string holds a quote and a backslash, which the fixture expects escaped
    // inside the swatch literal; the negative coordinate passes through as text.
    EXPECT_TRUE(t.module.makeLine("-1.25", "0", "3.5", "0", "0.1", R"(Spot "A"\B)"));
    EXPECT_EQ(t.sentScript(), quirewell::wrapScript(readBridgeFixture("line_script_escaped_swatch.js")));
}

TEST(MakeLine, AnythingButTrueIsShownAndFails) {
    const AutomationError notRegistered("Invalid class string", -2147221005);
    struct Case {
        const char* name;
        std::function<void(Drawer&)> arrange;
        bool drawn;
        std::vector<std::string> messages;
    };
    // The answer is compared exactly, so "true" followed by CR LF fails, and each failure shows
    // the raw answer or error text once as a message.
    const Case cases[] = {
        {"true", [](Drawer& t) { t.automation.answerNextRun("true"); }, true, {}},
        {"false", [](Drawer& t) { t.automation.answerNextRun("false"); }, false, {"false"}},
        {"true with a line end", [](Drawer& t) { t.automation.answerNextRun("true\r\n"); }, false, {"true\r\n"}},
        {"script error",
         [](Drawer& t) { t.automation.answerNextRun("Error: No documents are open."); },
         false, {"Error: No documents are open."}},
        {"dialog cancelled",
         [&](Drawer& t) {
             // Refusing the located ProgID with the not-registered error brings up the version
             // dialog; answering Cancel yields the message "Canceld", spelled as the module writes
             // it.
             t.automation.refuse.emplace(kLocated, notRegistered);
             t.prompts.dialogAnswers = {DialogChoice::Cancel};
         },
         false, {"Canceld"}},
        {"not running",
         [](Drawer& t) {
             // A connect failure other than not-registered shows no dialog and becomes "OLE Error:
             // <text> / Code: <number>".
             t.automation.refuse.emplace(kLocated, AutomationError("Server execution failed", -2146959355));
         },
         false, {"OLE Error: Server execution failed / Code: -2146959355"}},
        {"DoScript refused",
         [](Drawer& t) {
             t.automation.replies.emplace_back(AutomationError("SyntaxError: Unexpected string", -2147352567));
         },
         false, {"OLE Error: SyntaxError: Unexpected string / Code: -2147352567"}},
    };
    for (const Case& c : cases) {
        Drawer t;
        c.arrange(t);
        // A new Drawer for each case keeps replies, refusals and messages from one case out of the
        // next; the case name tags any failure.
        EXPECT_EQ(t.module.makeLine("10", "20", "10", "30", "0.2", "Black"), c.drawn) << c.name;
        EXPECT_EQ(t.prompts.messages, c.messages) << c.name;
    }
}

}  // namespace
