// The automation failures of the simulated InDesign, with InDesign's codes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/sim_test_folder.h"

namespace quirewell {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using quirewell::testing::doScript;
using quirewell::testing::kFrameAndTextDocument;
using quirewell::testing::ScenarioOptions;
using quirewell::testing::SimFolder;

// Returns the AutomationError the call throws. If nothing is thrown, the test records a non-fatal
// failure and returns an empty error with code 0, so the caller's checks still run and fail as
// well.
template <typename Call>
platform::AutomationError failureOf(Call call) {
    try {
        call();
    } catch (const platform::AutomationError& e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail";
    return platform::AutomationError("", 0);
}

// Only the versionless and 2024 program ids name a known class. "CC.2019", "2020" and the empty id
// fail as invalid class strings whether or not InDesign runs. A known id fails with "Server
// execution failed" only when the scenario says InDesign is stopped.
TEST(SimAutomation, ConnectFailures) {
    SimFolder runningFolder{ScenarioOptions{.running = true}};
    SimFolder stoppedFolder{ScenarioOptions{.running = false}};
    sim::SimInDesign running{runningFolder.path()};
    sim::SimInDesign stopped{stoppedFolder.path()};
    const struct {
        sim::SimInDesign& indesign;
        const char* progId;
        const char* message;
        std::int32_t code;
    } cases[] = {
        {running, "InDesign.Application.CC.2019", "Invalid class string", -2147221005},
        {running, "", "Invalid class string", -2147221005},
        {stopped, "InDesign.Application.2024", "Server execution failed", -2146959355},
        {stopped, "InDesign.Application", "Server execution failed", -2146959355},
        {stopped, "InDesign.Application.2020", "Invalid class string", -2147221005},
    };
    for (const auto& c : cases) {
        const auto error = failureOf([&] { c.indesign.createObject(c.progId); });
        EXPECT_STREQ(error.what(), c.message) << c.progId;
        EXPECT_EQ(error.code(), c.code) << c.progId;
    }
    // When InDesign is running, both known ids give an object.
    EXPECT_NE(running.createObject("InDesign.Application.2024"), nullptr);
    EXPECT_NE(running.createObject("InDesign.Application"), nullptr);
}

// DoScript takes the script text and a language value; variantToText turns the returned Variant
// into "42".
TEST(SimAutomation, DoScriptThroughTheApplicationObject) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    auto app = indesign.createObject("InDesign.Application.2024");
    const platform::Variant js = platform::kJavaScriptLanguage;

    EXPECT_EQ(platform::variantToText(app->invoke("DoScript", {std::string("6 * 7"), js})), "42");

    // Each failure has its own code: a language value other than JavaScript or a non-string script
    // is a bad parameter, a single argument is a wrong parameter count, and any method name other
    // than DoScript is an unknown name.
    const struct {
        const char* what;
        std::vector<platform::Variant> args;
        const char* method;
        std::int32_t code;
        const char* message;
    } failures[] = {
        {"another language", {std::string("1"), std::uint32_t(1095978087)}, "DoScript", -2147024809,
         "The parameter is incorrect."},
        {"no script text", {std::uint32_t(5), js}, "DoScript", -2147024809, "The parameter is incorrect."},
        {"one argument", {std::string("1")}, "DoScript", sim::kBadParamCount, "Invalid number of parameters."},
        {"unknown method", {std::string("1"), js}, "DoJavaScript", sim::kUnknownName, "Unknown name."},
    };
    for (const auto& f : failures) {
        const auto error = failureOf([&] { app->invoke(f.method, f.args); });
        EXPECT_EQ(error.code(), f.code) << f.what;
        EXPECT_STREQ(error.what(), f.message) << f.what;
    }
}

// Every uncaught script error shares one code, and the message begins with the engine's error
// name. A try block left open counts as a syntax error, and a thrown Error gives "Error: "
// followed by its message.
TEST(SimAutomation, ScriptErrorsFailTheCallWithTheEnginesMessage) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    const struct {
        const char* script;
        const char* messageStart;
    } cases[] = {
        {"var = ;", "SyntaxError"},
        {"try {\r\n  x = 1;\r\n", "SyntaxError"},
        {"null.x", "TypeError"},
        {"undeclaredName + 1", "ReferenceError"},
        {"throw new Error('own failure')", "Error: own failure"},
    };
    for (const auto& c : cases) {
        const auto error = failureOf([&] { doScript(indesign, c.script); });
        EXPECT_EQ(error.code(), -2147352567) << c.script;
        EXPECT_THAT(error.what(), StartsWith(c.messageStart)) << c.script;
    }
    // a failed script leaves nothing behind either
    EXPECT_THROW(doScript(indesign, "leftover = 1; null.x"), platform::AutomationError);
    // typeof on an undeclared name gives "undefined" without throwing, so this reads the global's
    // absence safely.
    EXPECT_EQ(doScript(indesign, "typeof leftover"), "undefined");
}

// The wrapper stores the script's result, or the caught error's message, in scriptArgs under
// myResult. A second DoScript reads it back; the scenario document selects two items, so the
// result is "2".
TEST(SimAutomation, RunsTheScriptWrapperAndReadBack) {
    SimFolder folder{ScenarioOptions{.document = kFrameAndTextDocument}};
    sim::SimInDesign indesign{folder.path()};
    const std::string wrapped =
        "try {\r\nvar myResult = String(app.selection.length);\r\n"
        "  app.scriptArgs.setValue('myResult', myResult);\r\n} catch(e) {\r\n"
        "  app.scriptArgs.setValue('myResult', 'Error: ' + e.message);\r\n}";
    doScript(indesign, wrapped);
    EXPECT_EQ(doScript(indesign, "app.scriptArgs.getValue('myResult');"), "2");

    // a script that never sets myResult makes the wrapper store the reference error
    doScript(indesign, "try {\r\n\r\n  app.scriptArgs.setValue('myResult', myResult);\r\n} catch(e) {\r\n"
                       "  app.scriptArgs.setValue('myResult', 'Error: ' + e.message);\r\n}");
    // The wrapper's catch stores the reference error, whose message names the missing variable
    // myResult.
    EXPECT_THAT(doScript(indesign, "app.scriptArgs.getValue('myResult');"),
                ::testing::AllOf(StartsWith("Error: "), HasSubstr("myResult")));
}

}  // namespace
}  // namespace quirewell
