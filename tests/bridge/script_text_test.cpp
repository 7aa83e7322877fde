/*
 * Tests the script texts directly. wrapScript places the caller's script inside a try/catch that
 * stores myResult, or "Error: " plus the message, in app.scriptArgs, with CR LF between lines.
 * kReadBackScript must match its fixture, and buildLineScript fills its template from values that
 * already carry their units, escaping them as JavaScript string content.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/line_script.h"
#include "bridge/script_wrapper.h"
#include "fixture_file.h"

using quirewell::buildLineScript;
using quirewell::kReadBackScript;
using quirewell::LineScriptValues;
using quirewell::wrapScript;
using quirewell::testing::readBridgeFixture;

TEST(ScriptWrapper, WrapsTheScriptUnchangedBetweenCrLfLines) {
    // The caller's own LF line end stays inside; no line end after the last brace.
    EXPECT_EQ(wrapScript("var myResult = 'ok';\nmyResult += '!';"), readBridgeFixture("wrapped_script.js"));
}

TEST(ScriptWrapper, EmptyScriptStillGetsItsOwnLine) {
    // Even an empty script keeps its own line, which leaves an empty line after "try {".
    EXPECT_EQ(wrapScript(""),
              "try {\r\n\r\n  app.scriptArgs.setValue('myResult', myResult);\r\n} catch(e) {\r\n"
              "  app.scriptArgs.setValue('myResult', 'Error: ' + e.message);\r\n}");
}

TEST(ScriptWrapper, ReadBackScript) { EXPECT_EQ(kReadBackScript, readBridgeFixture("read_back.js")); }

TEST(LineScript, PlainValuesGiveTheExactScript) {
    const LineScriptValues values{"10mm", "20mm", "10mm", "30mm", "0.2pt", "Black"};
    EXPECT_EQ(buildLineScript(values), readBridgeFixture("line_script_mm_pt.js"));
}

TEST(LineScript, QuoteAndBackslashInTheSwatchStayInsideItsLiteral) {
    const LineScriptValues values{"-1.25in", "0in", "3.5in", "0in", "0.1mm", R"(Spot "A"\B)"};
    EXPECT_EQ(buildLineScript(values), readBridgeFixture("line_script_escaped_swatch.js"));
}

TEST(LineScript, LineEndsInAValueDoNotAddScriptLines) {
    // The values carry LF, CR LF and the UTF-8 bytes of U+2028, each of which would break a script
    // line if written raw.
    const LineScriptValues values{"1\nmm", "2mm", "3mm", "4mm", "0.2pt", "Bl\r\nack\xE2\x80\xA8"};
    const std::string script = buildLineScript(values);
    EXPECT_NE(script.find(R"(    var x1 = "1\nmm"; // 左)"), std::string::npos);
    EXPECT_NE(script.find(R"(    var LColor = "Bl\r\nack\u2028";  // 線色)"), std::string::npos);
    // Only the 39 joins remain as raw line ends.
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 39);
    EXPECT_EQ(std::count(script.begin(), script.end(), '\r'), 39);
    EXPECT_EQ(script.find("\xE2\x80\xA8"), std::string::npos);
}
