// The COM client against real automation objects. Scripting.Dictionary ships
// with Windows and with Wine and lives in a DLL; the client reaches it through
// the same road it takes to InDesign's local server.

#include <memory>
#include <string>
#include <vector>

#include "bridge/indd_module.h"
#include "checks.h"
#include "platform/windows/com_automation_client.h"
#include "platform/windows/system_message.h"
#include "support/fake_platform.h"

namespace quirewell::windows_checks {

namespace {

using platform::AutomationError;
using platform::Variant;

// The three dispatch failure codes are written as the signed 32-bit values AutomationError::code()
// gives, so expectEqual can compare them with Failure::code as the same type.
constexpr std::int32_t kUnknownName = -2147352570;  // DISP_E_UNKNOWNNAME
constexpr std::int32_t kBadParamCount = -2147352562;  // DISP_E_BADPARAMCOUNT
constexpr std::int32_t kException = -2147352567;      // DISP_E_EXCEPTION

// The outcome of one call: when the call returns normally, thrown stays false, message stays empty
// and code stays 0, so checks test thrown before they trust code or message.
struct Failure {
    bool thrown = false;
    std::string message;
    std::int32_t code = 0;
};

// Runs the call once and catches only AutomationError. Any other exception passes through to the
// caller.
template <typename Call>
Failure failureOf(Call call) {
    Failure f;
    try {
        call();
    } catch (const AutomationError& e) {
        f.thrown = true;
        f.message = e.what();
        f.code = e.code();
    }
    return f;
}

// The names are picked by index(), so their order must match the order of Variant's alternatives,
// and a new alternative needs a name here.
std::string kindOf(const Variant& v) {
    static const char* names[] = {"empty", "text", "uint32", "int32", "double", "bool"};
    return names[v.index()];
}

// Creating an object from a ProgID that nothing registers must throw platform::kClassNotRegistered
// with a non-empty message, instead of returning an object.
void unregisteredProgId(Checks& checks, platform::AutomationClient& client) {
    const Failure f = failureOf([&] { client.createObject("Quirewell.NoSuchServer.2024"); });
    checks.expect(f.thrown, "an unregistered ProgID throws AutomationError");
    checks.expectEqual(f.code, platform::kClassNotRegistered, "an unregistered ProgID gives -2147221005");
    checks.expect(!f.message.empty(), "an unregistered ProgID comes with a message", f.message);
}

void dictionaryRoundTrips(Checks& checks, platform::AutomationClient& client) {
    // One dictionary holds every pair, and each value gets its own key (key0, key1, …). No Add
    // repeats a key, since a repeated key makes the object raise its own error, as failedCalls
    // shows.
    auto dictionary = client.createObject("Scripting.Dictionary");
    // Every kind of argument goes in, and comes back as the same kind and value.
    const std::vector<Variant> values = {
        Variant{std::string("InDesign.Application.2024")},
        Variant{std::string("トンボを作成")},
        Variant{std::string()},
        Variant{std::uint32_t{1246973031u}},
        Variant{std::int32_t{-2147221005}},
        Variant{12.5},
        Variant{true},
        Variant{false},
        Variant{},
    };
    // Each value is stored with Add and read back at once with Item. The label names the kind and
    // text that were sent, and the detail names what came back, so a change of kind shows in the
    // output.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string key = "key" + std::to_string(i);
        const std::string label = "Add then Item keeps " + kindOf(values[i]) + " " + platform::variantToText(values[i]);
        dictionary->invoke("Add", {Variant{key}, values[i]});
        const Variant back = dictionary->invoke("Item", {Variant{key}});
        checks.expect(back == values[i], label,
                      "got " + kindOf(back) + " [" + platform::variantToText(back) + "]");
    }
    // Nine values were added, so Count must read "9". Both sides are compared as text, so the
    // result does not depend on which integer kind Count comes back as.
    checks.expectEqual(platform::variantToText(dictionary->invoke("Count", {})), std::to_string(values.size()),
                       "a method without arguments answers (Count)");
    // key1 was added in the loop above, so Exists answers true, which variantToText renders as
    // "true".
    checks.expectEqual(platform::variantToText(dictionary->invoke("Exists", {Variant{std::string("key1")}})),
                       std::string("true"), "a Boolean result reads as true");
}

void failedCalls(Checks& checks, platform::AutomationClient& client) {
    auto dictionary = client.createObject("Scripting.Dictionary");
    // DoScript is a name the dictionary lacks, so the call must fail with kUnknownName.
    const Failure unknown = failureOf([&] {
        dictionary->invoke("DoScript", {Variant{std::string("1;")}, Variant{platform::kJavaScriptLanguage}});
    });
    checks.expectEqual(unknown.code, kUnknownName, "a method the object lacks gives -2147352570");
    checks.expect(!unknown.message.empty(), "a method the object lacks comes with a message", unknown.message);

    const Failure count = failureOf([&] { dictionary->invoke("Add", {Variant{std::string("only a key")}}); });
    checks.expect(count.thrown, "a call with too few arguments throws");
    // Add takes two arguments, and here it gets one. Either the dispatch layer rejects the count
    // or the object raises the error itself, so both codes are accepted.
    checks.expect(count.code == kBadParamCount || count.code == kException,
                  "a call with too few arguments gives a dispatch code", std::to_string(count.code));
    checks.expect(!count.message.empty(), "a call with too few arguments comes with a message", count.message);

    // The object raises its own error: the message comes from EXCEPINFO.
    dictionary->invoke("Add", {Variant{std::string("twice")}, Variant{std::string("1")}});
    // Adding the key "twice" a second time makes the dictionary raise its own duplicate-key error.
    const Failure duplicate =
        failureOf([&] { dictionary->invoke("Add", {Variant{std::string("twice")}, Variant{std::string("2")}}); });
    checks.expect(duplicate.thrown, "an error raised by the object throws");
    checks.expectEqual(duplicate.code, kException, "an error raised by the object gives -2147352567");
    // The object's own description, or at least its own code, not the generic
    // "exception occurred" of the dispatch layer.
    checks.expect(!duplicate.message.empty() &&
                      duplicate.message != platform::windows::systemMessage(static_cast<std::uint32_t>(kException)),
                  "an error raised by the object keeps the object's message", duplicate.message);
}

// The script runner's whole road, with the COM client behind it.
void scriptRunner(Checks& checks, platform::AutomationClient& client) {
    // Only the COM client is real here. Commands, decoding and prompts are fakes, and prompts
    // records each dialog and hands out the answers set up in advance.
    testing::FakeCommandRunner commands;
    testing::PassThroughDecoder decoder;
    testing::FakePrompts prompts;
    SettingsValues settings;
    INDDModule module(client, commands, decoder, prompts, settings);

    // The message the client gives for DoScript on a dictionary, taken directly, is the text RunJS
    // must embed in its answer.
    const Failure direct = failureOf([&] {
        client.createObject("Scripting.Dictionary")
            ->invoke("DoScript", {Variant{std::string("x")}, Variant{platform::kJavaScriptLanguage}});
    });
    // Scripting.Dictionary is registered, so RunJS gets an object, and its DoScript call then
    // fails with the unknown-name code, -2147352570.
    module.InDVer = "Scripting.Dictionary";
    checks.expectEqual(module.RunJS("var myResult = 'true';"),
                       "OLE Error: " + direct.message + " / Code: -2147352570",
                       "RunJS turns DoScript's failure into the OLE Error answer");
    checks.expect(prompts.dialogs.empty(), "a registered ProgID shows no dialog");

    module.InDVer = "Quirewell.NoSuchServer.2024";
    // A ProgID that is not registered makes RunJS show a dialog. The single prepared answer,
    // Cancel, makes it return "Canceld", spelled as the code expects.
    prompts.dialogAnswers = {platform::DialogChoice::Cancel};
    checks.expectEqual(module.RunJS("var myResult = 'true';"), std::string("Canceld"),
                       "RunJS on an unregistered ProgID offers the dialog; cancel answers Canceld");
    // Exactly one dialog is recorded, so the cancel is not followed by another prompt.
    checks.expectEqual(prompts.dialogs.size(), std::size_t{1}, "the version dialog was shown once");
}

}  // namespace

void runAutomationChecks(Checks& checks) {
    // One client serves all four groups in order. Each group creates its own objects, so what one
    // group stores in a dictionary is never seen by the next.
    platform::windows::ComAutomationClient client;
    unregisteredProgId(checks, client);
    dictionaryRoundTrips(checks, client);
    failedCalls(checks, client);
    scriptRunner(checks, client);
}

}  // namespace quirewell::windows_checks
