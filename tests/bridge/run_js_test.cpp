/*
 * Tests RunJS, which connects to the ProgID held in InDVer and sends two DoScript calls: the
 * wrapped script, then a read-back script. It returns the read-back result as text, or an error
 * string. When the located ProgID is not registered, a dialog offers to open through the bare
 * ProgID. Other connect and DoScript errors come back as "OLE Error: <text> / Code: <number>".
 * Each case starts a fresh Runner and checks which ProgIDs were connected, how many dialogs and
 * calls there were, and that InDVer still names the located ProgID afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge_rig.h"
#include "fixture_file.h"

namespace {

using quirewell::platform::AutomationError;
using quirewell::platform::DialogChoice;
using quirewell::platform::Variant;
using quirewell::testing::BridgeRig;
using quirewell::testing::ScriptedAutomation;

constexpr const char* kLocated = "InDesign.Application.2025";
constexpr const char* kBare = "InDesign.Application";
constexpr std::int32_t kNotRegistered = -2147221005;   // 0x800401F3
constexpr std::int32_t kServerFailed = -2146959355;    // 0x80080005
constexpr std::int32_t kException = -2147352567;       // 0x80020009

struct Runner : BridgeRig<> {
    Runner() : BridgeRig(kLocated) {}
};

TEST(RunJS, SendsTheWrappedScriptThenReadsBack) {
    Runner t;
    t.automation.answerNextRun("true");

    // The script's own LF stays inside the wrapper; the fixture holds the expected wrapped text.
    EXPECT_EQ(t.module.RunJS("var myResult = 'ok';\nmyResult += '!';"), "true");
    EXPECT_EQ(t.automation.connects, std::vector<std::string>{kLocated});
    ASSERT_EQ(t.automation.calls.size(), 2u);
    const Variant language{std::uint32_t{1246973031u}};
    for (const auto& call : t.automation.calls) {
        EXPECT_EQ(call.progId, kLocated);
        EXPECT_EQ(call.method, "DoScript");
        ASSERT_EQ(call.args.size(), 2u);
        EXPECT_EQ(call.args[1], language);  // an unsigned 32-bit integer, not a signed one
    }
    EXPECT_EQ(t.automation.calls[0].args[0], Variant{quirewell::testing::readBridgeFixture("wrapped_script.js")});
    EXPECT_EQ(t.automation.calls[1].args[0], Variant{quirewell::testing::readBridgeFixture("read_back.js")});
    EXPECT_TRUE(t.prompts.dialogs.empty());
}

TEST(RunJS, ReadBackResultOfAnyKindIsText) {
    Runner t;
    // The first, empty reply answers the wrapped script and is not used; the second, an int32, is
    // read back and turned into the text "-3".
    t.automation.replies = {Variant{}, Variant{std::int32_t{-3}}};
    EXPECT_EQ(t.module.RunJS("myResult = -3;"), "-3");
}

// Every way a run can end, with what was asked and sent on the way.
TEST(RunJS, FailureTable) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, AutomationError>> refuse;
        std::vector<DialogChoice> dialogAnswers;
        std::vector<ScriptedAutomation::Reply> replies;
        std::string answer;
        std::vector<std::string> connects;
        std::size_t dialogsShown;
        std::size_t doScriptCalls;
    };
    const AutomationError notRegistered("Invalid class string", kNotRegistered);
    const AutomationError serverFailed("Server execution failed", kServerFailed);
    // The call count is 1 when the first DoScript throws, so the read-back is never sent, and 0
    // when no connection was made; only Cancel gives "Canceld", while closing the dialog any other
    // way returns the not-registered error text.
    const Case cases[] = {
        {"script threw inside the wrapper",
         {}, {}, {Variant{}, Variant{std::string("Error: x is not defined")}},
         "Error: x is not defined", {kLocated}, 0, 2},
        {"script answered false",
         {}, {}, {Variant{}, Variant{std::string("false")}},
         "false", {kLocated}, 0, 2},
        {"first DoScript refused",
         {}, {}, {AutomationError("SyntaxError: Unexpected token", kException)},
         "OLE Error: SyntaxError: Unexpected token / Code: -2147352567", {kLocated}, 0, 1},
        {"read-back DoScript failed",
         {}, {}, {Variant{}, AutomationError("The RPC server is unavailable.", -2147023174)},
         "OLE Error: The RPC server is unavailable. / Code: -2147023174", {kLocated}, 0, 2},
        {"other connect failure shows no dialog",
         {{kLocated, serverFailed}}, {}, {},
         "OLE Error: Server execution failed / Code: -2146959355", {kLocated}, 0, 0},
        {"not registered, cancel",
         {{kLocated, notRegistered}}, {DialogChoice::Cancel}, {},
         "Canceld", {kLocated}, 1, 0},
        {"not registered, dialog closed otherwise",
         {{kLocated, notRegistered}}, {DialogChoice::Closed}, {},
         "OLE Error: Invalid class string / Code: -2147221005", {kLocated}, 1, 0},
        {"not registered, open through the bare ProgID",
         {{kLocated, notRegistered}}, {DialogChoice::Action}, {Variant{}, Variant{std::string("true")}},
         "true", {kLocated, kBare}, 1, 2},
        {"not registered, bare ProgID fails too",
         {{kLocated, notRegistered}, {kBare, serverFailed}}, {DialogChoice::Action, DialogChoice::Action}, {},
         "OLE Error: Server execution failed / Code: -2146959355", {kLocated, kBare}, 1, 0},
        {"not registered, bare ProgID not registered either",
         {{kLocated, notRegistered}, {kBare, AutomationError("Class missing", kNotRegistered)}},
         {DialogChoice::Action, DialogChoice::Action}, {},
         "OLE Error: Class missing / Code: -2147221005", {kLocated, kBare}, 1, 0},
    };
    for (const Case& c : cases) {
        Runner t;
        // Refusals are keyed by ProgID, so the located and bare IDs can fail differently within
        // one case.
        for (const auto& [progId, error] : c.refuse) t.automation.refuse.emplace(progId, error);
        t.prompts.dialogAnswers.assign(c.dialogAnswers.begin(), c.dialogAnswers.end());
        t.automation.replies.assign(c.replies.begin(), c.replies.end());

        EXPECT_EQ(t.module.RunJS("myResult = 'true';"), c.answer) << c.name;
        EXPECT_EQ(t.automation.connects, c.connects) << c.name;
        EXPECT_EQ(t.prompts.dialogs.size(), c.dialogsShown) << c.name;
        EXPECT_EQ(t.automation.calls.size(), c.doScriptCalls) << c.name;
        // InDVer stays the located ID even when the run went through the bare one.
        EXPECT_EQ(t.module.InDVer, kLocated) << c.name;
        // RunJS returns failures as its answer and shows no message box of its own.
        EXPECT_TRUE(t.prompts.messages.empty()) << c.name;
    }
}

TEST(RunJS, VersionFallbackDialog) {
    Runner t;
    t.automation.refuse.emplace(kLocated, AutomationError("Invalid class string", kNotRegistered));
    t.prompts.dialogAnswers = {DialogChoice::Cancel};
    // The answer is not used here; only the contents of the one dialog shown are checked.
    t.module.RunJS("myResult = 'true';");

    ASSERT_EQ(t.prompts.dialogs.size(), 1u);
    const auto& d = t.prompts.dialogs[0];
    EXPECT_EQ(d.title, "Quirewell");
    EXPECT_EQ(d.message, "該当するバージョンが見つかりません。");
    EXPECT_EQ(d.explanation, "インストールされたInDesignで開きますか？");
    EXPECT_EQ(d.iconCode, 0);
    EXPECT_EQ(d.actionCaption, "開く");
    EXPECT_TRUE(d.showCancel);
}

TEST(RunJS, OpeningThroughTheBareProgIdAsksAgainOnTheNextRun) {
    Runner t;
    t.automation.refuse.emplace(kLocated, AutomationError("Invalid class string", kNotRegistered));
    // Two Action answers are queued because the bare-ID fallback is not remembered: the second run
    // tries the located ProgID again and asks again.
    t.prompts.dialogAnswers = {DialogChoice::Action, DialogChoice::Action};
    t.automation.answerNextRun("true");
    t.automation.answerNextRun("{{1, 2, 3, 4}}");

    EXPECT_EQ(t.module.RunJS("myResult = 'true';"), "true");
    EXPECT_EQ(t.module.RunJS("myResult = '{{1, 2, 3, 4}}';"), "{{1, 2, 3, 4}}");
    EXPECT_EQ(t.prompts.dialogs.size(), 2u);
    // Both runs connect to the located ID first and then to the bare one, and every DoScript call
    // goes to the bare object.
    EXPECT_EQ(t.automation.connects, (std::vector<std::string>{kLocated, kBare, kLocated, kBare}));
    EXPECT_EQ(t.module.InDVer, kLocated);
    for (const auto& call : t.automation.calls) EXPECT_EQ(call.progId, kBare);
}

TEST(RunJS, OtherErrorsPassToTheCaller) {
    // bad_alloc is not an AutomationError, so RunJS must let it reach the caller rather than turn
    // it into an answer.
    struct Broken : ScriptedAutomation {
        std::unique_ptr<quirewell::platform::AutomationObject> createObject(const std::string&) override {
            throw std::bad_alloc();
        }
    };
    BridgeRig<Broken> t(kLocated);
    EXPECT_THROW(t.module.RunJS("myResult = 'true';"), std::bad_alloc);
}

}  // namespace
