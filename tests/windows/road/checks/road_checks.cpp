// The drawing road under Wine with real COM, real process creation and code
// page 932: the program's own locator, script runner, line script, selection
// script and engine, against the stand-in InDesign (a COM local server) and
// the stand-in wmic and powershell in the test's prefix.
//
// Usage: road_checks STAND_IN_SERVER_EXE FIXTURE_FOLDER (tests/fixtures/road).

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/logic/selection_query.h"
#include "bridge/indd_module.h"
#include "bridge/wmic_fallback.h"
#include "checks.h"
#include "engine/make_up.h"
#include "platform/windows/code_page_decoder.h"
#include "platform/windows/com_apartment.h"
#include "platform/windows/com_automation_client.h"
#include "platform/windows/process_command_runner.h"
#include "road_rig.h"
#include "support/fake_platform.h"
#include "update/logic/identifying_number.h"

namespace quirewell::road {

namespace {

using windows_checks::Checks;

// This is a quoted string with its backslashes doubled for JSON: each "\\\\" in the C++ literal
// becomes two backslashes in the text, which JSON reads as one.
constexpr const char* kJapanesePath = "\"C:\\\\Program Files\\\\Adobe\\\\アドビ InDesign 2025\\\\InDesign.exe\"";
constexpr std::int32_t kException = -2147352567;     // DISP_E_EXCEPTION
constexpr std::int32_t kInvalidArgument = -2147024809;  // E_INVALIDARG
constexpr std::int32_t kUnknownName = -2147352570;    // DISP_E_UNKNOWNNAME

const char* measurementUnitsOf(const std::string& unit) {
    // Any unit other than "pt" or "in" falls to MILLIMETERS, so an unexpected unit reads as
    // millimetres.
    return unit == "pt" ? "POINTS" : unit == "in" ? "INCHES" : "MILLIMETERS";
}

// Units per millimetre: 72/25.4 ≈ 2.83465 points and 1/25.4 ≈ 0.0393701 inches. Any other unit
// gets 1.
double parUnitOf(const std::string& unit) { return unit == "pt" ? 2.83465 : unit == "in" ? 0.0393701 : 1.0; }

// The program's bridge on the Windows seams, with recorded prompts.
struct Bridge {
    // The seams are declared before module, so they are built first and are ready when module's
    // initializer binds references to them.
    platform::windows::ComAutomationClient automation;
    platform::windows::ProcessCommandRunner commands;
    platform::windows::CodePage932Decoder decoder;
    testing::FakePrompts prompts;
    // Tests change settings between calls, and module sees each change at its next script.
    SettingsValues settings;
    INDDModule module{automation, commands, decoder, prompts, settings};

    // Builds the selection script for the current unit and runs it through the module, returning
    // InDesign's raw answer text.
    std::string selection() { return module.RunJS(SelectionBoundsScript(measurementUnitsOf(settings.unit))); }
};

// Splits on '\n' without keeping a trailing empty line: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Brackets each text so that empty strings and edges stay visible in a failure detail, for example
// "[false][]".
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const auto& t : texts) out += "[" + t + "]";
    return out;
}

// The first byte where two texts part, for the failure's detail.
std::string firstDifference(const std::string& actual, const std::string& expected) {
    // Counts the common prefix: "abc" against "abd" stops at 2. Because at never exceeds either
    // size, both substr calls stay in range.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return "differs at byte " + std::to_string(at) + " of " + std::to_string(expected.size()) + ": expected [" +
           expected.substr(at, 60) + "], got [" + actual.substr(at, 60) + "]";
}

// An object's COM identity as a client sees it: the OXID and OID of its
// object reference, in hex. Empty when it cannot be read.
std::string identityOf(IUnknown* object) {
    // Marshalling the pointer writes an OBJREF into a memory stream. Bytes 32 to 47 of it follow
    // the 4-byte signature, the 4-byte flags, the 16-byte IID, and the 4-byte flags and public
    // reference count of the standard reference. They are the OXID and OID, printed as 32 hex
    // digits.
    std::string identity;
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return identity;
    // MSHCTX_LOCAL asks for the reference a client on the same machine would get.
    if (SUCCEEDED(CoMarshalInterface(stream, IID_IUnknown, object, MSHCTX_LOCAL, nullptr, MSHLFLAGS_NORMAL))) {
        // OBJREF: signature, flags, IID, then the standard reference's flags,
        // public references, OXID and OID.
        unsigned char objref[48] = {};
        ULONG got = 0;
        const LARGE_INTEGER start{};
        // The stream's position sits at the end after marshalling, so it must be moved back to the
        // start before reading the reference.
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        if (SUCCEEDED(stream->Read(objref, sizeof objref, &got)) && got == sizeof objref) {
            for (std::size_t i = 32; i < 48; ++i) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", objref[i]);
                identity += hex;
            }
        }
        // CoReleaseMarshalData reads the reference from the stream, so the position goes back to
        // the start again, and releasing the data drops the reference that the marshal held.
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
        CoReleaseMarshalData(stream);
    }
    stream->Release();
    return identity;
}

// Connects as a client that holds nothing else of the server and lets go of
// everything again: the identity of the application object it reached.
std::string connectOnce(const wchar_t* progId) {
    // The apartment lives only for this call, so each call connects from a fresh start.
    platform::windows::ComApartment apartment;
    CLSID clsid;
    IUnknown* app = nullptr;
    // CLSCTX_LOCAL_SERVER forces a connection to the out-of-process server. A failure at either
    // step gives an empty identity, which the caller treats as unreadable.
    if (FAILED(CLSIDFromProgID(progId, &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, reinterpret_cast<void**>(&app))))
        return {};
    const std::string identity = identityOf(app);
    app->Release();
    return identity;
}

// Checks the number text that the test server writes into its logs against JavaScript's String(n)
// rules: -0 prints as "0", and 1e21 is the first value shown with an exponent.
void javaScriptNumbers(Checks& checks) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100, "100"},
        {-12.5, "-12.5"},
        {100 * 25.4 / 72, "35.27777777777778"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {0.000001, "0.000001"},
        {1.25e-7, "1.25e-7"},
        {-4.5e-13, "-4.5e-13"},
        {123456789012345680000.0, "123456789012345680000"},
    };
    for (const auto& c : cases) checks.expectEqual(standin::jsNumber(c.value), std::string(c.text), std::string("String(n) gives ") + c.text);
}

void commands(Checks& checks, const Rig& rig) {
    // Every scenario below is derived from this base text by changedScenario, so each case changes
    // only the fields it names.
    const std::string base = rig.fixture("scenario.json");
    platform::windows::ProcessCommandRunner runner;

    checks.expect(rig.useScenario(changedScenario(base, {.executablePath = kJapanesePath, .productName = "\"Adobe InDesign 2025\""})),
                  "the Japanese-folder scenario is in place");
    const std::string table = rig.fixture("wmic_japanese_path_sjis.out");
    // Bare names find the stand-ins through the search path; full system paths find the same files.
    const std::string lines[] = {
        kWmicInDesignPath,
        std::string("C:\\windows\\system32\\wbem\\WMIC.exe ") + (kWmicInDesignPath + 5),
    };
    for (const std::string& line : lines) {
        const auto result = runner.run(line);
        // The output is compared as raw bytes, so the code page 932 bytes and the doubled CR must
        // come through the runner unchanged.
        checks.expectEqual(result.output, table, "wmic's table in code page 932 with CR CR LF: " + line);
        checks.expectEqual(result.exitCode, 0, "wmic exits 0: " + line);
    }
    const auto name = runner.run(
        "C:\\windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe -command \"(Get-Item "
        "'C:\\Program Files\\Adobe\\アドビ InDesign 2025\\InDesign.exe').VersionInfo.ProductName");
    checks.expectEqual(name.output, std::string("Adobe InDesign 2025\r\n"), "powershell by its full path names the product");

    struct Case {
        const char* what;
        ScenarioChange change;
        bool wmic;
        const char* progId;
    };
    // wmic false removes wmic from the prefix, so the locator must fall back to PowerShell and
    // still reach the same ProgID.
    const Case cases[] = {
        {"InDesign 2024 in Program Files", {}, true, "InDesign.Application.2024"},
        {"a Japanese folder name", {.executablePath = kJapanesePath, .productName = "\"Adobe InDesign 2025\""}, true,
         "InDesign.Application.2025"},
        {"a Japanese folder name, no wmic: PowerShell answers",
         {.executablePath = kJapanesePath, .productName = "\"Adobe InDesign 2025\""}, false, "InDesign.Application.2025"},
        {"CC 2017 takes _J", {.productName = "\"Adobe InDesign CC 2017\""}, true, "InDesign.Application.CC.2017_J"},
        // Get-Item would read these paths as wildcard patterns.
        {"brackets in a folder name", {.executablePath = R"("C:\\Program Files\\Adobe [2024]\\InDesign.exe")"}, true,
         "InDesign.Application.2024"},
        {"a backtick and an apostrophe in a folder name", {.executablePath = R"("D:\\O'Brien `x\\InDesign.exe")"}, true,
         "InDesign.Application.2024"},
        {"not running", {.running = "false"}, true, "InDesign.Application"},
        {"not running, no wmic", {.running = "false"}, false, "InDesign.Application"},
    };
    for (const Case& c : cases) {
        // && stops at a scenario that failed to load, leaving the wmic state as it was. The check
        // below then reports the case as not ready.
        const bool ready = rig.useScenario(changedScenario(base, c.change)) && rig.setWmicPresent(c.wmic);
        checks.expect(ready, std::string("scenario in place: ") + c.what);
        // A fresh bridge for each case keeps the locator's InDVer from carrying over from the case
        // before.
        Bridge bridge;
        bridge.module.inddVer();
        checks.expectEqual(bridge.module.InDVer, std::string(c.progId), std::string("locator: ") + c.what);
        // The check proves that wmic really could not start, so the PowerShell fallback is what
        // found the ProgID.
        if (!c.wmic) checks.expect(runner.run(kWmicInDesignPath).programMissing, "without wmic its command cannot start");
        // The identifying number must come back the same whether or not wmic is there.
        checks.expectEqual(getSerial(bridge.commands, bridge.decoder), std::string("5CD1234XYZ"),
                           std::string("identifying number: ") + c.what);
    }
    // Puts wmic back for the groups that follow. main also does this in case a group throws before
    // reaching this line.
    checks.expect(rig.setWmicPresent(true), "wmic is back");
}

void automation(Checks& checks, const Rig& rig) {
    const std::string base = rig.fixture("scenario.json");
    checks.expect(rig.useScenario(base), "the road's scenario is in place");
    {
        Bridge bridge;
        bridge.module.inddVer();
        // Each line is a unit, a tab and the expected answer. Empty lines and lines starting with
        // '#' are skipped.
        for (const std::string& line : lines(rig.fixture("selection_answers.txt"))) {
            if (line.empty() || line[0] == '#') continue;
            const std::size_t tab = line.find('\t');
            bridge.settings.unit = line.substr(0, tab);
            checks.expectEqual(bridge.selection(), line.substr(tab + 1), "selection answer in " + bridge.settings.unit);
        }
        bridge.settings.unit = "mm";
        // Arguments go in as x1, y1, x2, y2 in millimetres, so the log below shows y1=20 mm as
        // 56.69…, x1=10 mm as 28.35…, and y2=30 mm as 85.04… points.
        checks.expect(bridge.module.makeLine("10", "20", "10", "30", "0.2", "Black"), "makeLine draws a line");
        checks.expectEqual(rig.linesLog(),
                           std::string("{\"bounds\":[56.69291338582678,28.34645669291339,85.03937007874016,"
                                       "28.34645669291339],\"strokeWeight\":0.2,\"strokeColor\":\"Black\"}\n"),
                           "the line in points: y1, x1, y2, x2, weight and swatch");
        checks.expect(!bridge.module.makeLine("10", "20", "10", "30", "0.2", "Spot Gold"), "an unknown swatch fails");
        checks.expect(bridge.prompts.messages == std::vector<std::string>{"false"}, "and shows the answer false",
                      joined(bridge.prompts.messages));
        // The first entry is 126 bytes long, so a search from byte 150 can only match a later
        // entry. That entry must still end with the swatch that was set before the failing one.
        checks.expect(rig.linesLog().find("\"strokeColor\":\"Black\"}\n", 150) != std::string::npos,
                      "the failed line stays with what was set before the swatch");
        checks.expect(bridge.prompts.dialogs.empty(), "a registered ProgID shows no dialog");

        // InDesign refuses any language but JavaScript, and a name it lacks.
        const std::size_t logged = rig.scriptsLog().size();
        auto app = bridge.automation.createObject("InDesign.Application.2024");
        std::int32_t code = 0;
        try {
            // DoScript is called directly, with a script language number other than JavaScript's,
            // to see the server's refusal code.
            app->invoke("DoScript", {platform::Variant(std::string("1;")), platform::Variant(std::uint32_t{1246973030u})});
        } catch (const platform::AutomationError& e) {
            code = e.code();
        }
        checks.expectEqual(code, kInvalidArgument, "another language code is refused with E_INVALIDARG");
        checks.expectEqual(rig.scriptsLog().size(), logged, "a refused script is not logged");
        code = 0;
        try {
            app->invoke("DoJavaScript", {platform::Variant(std::string("1;"))});
        } catch (const platform::AutomationError& e) {
            code = e.code();
        }
        checks.expectEqual(code, kUnknownName, "a method InDesign lacks is an unknown name");
        // rfind with position 0 is a starts-with test on the module's answer text.
        checks.expect(bridge.module.RunJS("var myResult = 'x';").rfind(
                          "OLE Error: The InDesign stand-in does not know this script: ", 0) == 0,
                      "a script the stand-in does not know fails through EXCEPINFO");
    }
    {
        // The program connects anew for every script, and a user pauses
        // between presses: the server that answered before must still be the
        // one that answers, as a server quitting while a client connects
        // fails that connection with an RPC error.
        const std::size_t starts = rig.serverStarts();
        // The pause of 4000 ms stands for the user's gap between presses. An unchanged start count
        // shows that the same server process answered both times.
        Sleep(4000);
        Bridge bridge;
        bridge.module.inddVer();
        checks.expect(bridge.selection().rfind("{", 0) == 0, "a press after a pause reads the selection");
        checks.expectEqual(rig.serverStarts(), starts, "the server that answered before the pause answers after it");
    }

    {
        // Every connection reaches the one application object of the server,
        // as with InDesign.
        const std::string first = connectOnce(L"InDesign.Application.2024");
        const std::string second = connectOnce(L"InDesign.Application.2024");
        checks.expect(!first.empty(), "the application object's reference reads");
        checks.expectEqual(second, first, "a new connection reaches the same application object");
    }

    struct Answer {
        const char* what;
        ScenarioChange change;
        const char* answer;
    };
    // Each case runs the selection script once against a changed scenario, and the answer text
    // must match exactly.
    const Answer answers[] = {
        {"no document open", {.document = "null"}, "Error: No documents are open."},
        {"nothing selected",
         {.document = R"({"swatches": ["Black"], "items": [{"bounds": [0, 0, 10, 10]}], "selection": []})"}, "false"},
        {"an error raised on the selection script",
         {.standInRaise = R"({"on": "selection", "description": "ドキュメントを開けません。", "code": -2147467259})"},
         "OLE Error: ドキュメントを開けません。 / Code: -2147352567"},
    };
    for (const Answer& a : answers) {
        checks.expect(rig.useScenario(changedScenario(base, a.change)), std::string("scenario in place: ") + a.what);
        Bridge bridge;
        bridge.module.inddVer();
        checks.expectEqual(bridge.selection(), std::string(a.answer), a.what);
    }

    checks.expect(rig.useScenario(changedScenario(
                      base, {.standInRaise = R"({"on": "line", "description": "線を描けません。", "code": -2147467259})"})),
                  "scenario in place: an error raised on the line script");
    {
        Bridge bridge;
        bridge.module.inddVer();
        // The line script's raised error must fail makeLine and reach the user as a single
        // message.
        checks.expect(!bridge.module.makeLine("10", "20", "10", "30", "0.2", "Black"), "a raised error fails the line");
        checks.expect(bridge.prompts.messages ==
                          std::vector<std::string>{"OLE Error: 線を描けません。 / Code: -2147352567"},
                      "the line's message is OLE Error with the description and DISP_E_EXCEPTION's code",
                      joined(bridge.prompts.messages));
    }

    // InDesign 2024 runs, but only the bare ProgID is registered.
    checks.expect(rig.useScenario(changedScenario(base, {.progIds = R"(["InDesign.Application"])"})),
                  "scenario in place: only InDesign.Application registered");
    {
        Bridge bridge;
        bridge.module.inddVer();
        checks.expectEqual(bridge.module.InDVer, std::string("InDesign.Application.2024"), "the locator still names 2024");
        // One Action answer is queued for the version dialog. The checks that follow show the
        // second run's dialog ending in cancel.
        bridge.prompts.dialogAnswers = {platform::DialogChoice::Action};
        bridge.settings.unit = "pt";
        checks.expectEqual(bridge.selection(), std::string("{{100, 70, 260, 270}, {100, 290.5, 260.25, 520}}"),
                           "開く connects through InDesign.Application");
        checks.expectEqual(bridge.prompts.dialogs.size(), std::size_t{1}, "the version dialog was shown");
        checks.expectEqual(bridge.module.InDVer, std::string("InDesign.Application.2024"), "開く keeps InDVer");
        const std::size_t logged = rig.scriptsLog().size();
        // Canceld is compared exactly as the program spells it.
        checks.expectEqual(bridge.selection(), std::string("Canceld"), "cancel answers Canceld");
        checks.expectEqual(bridge.prompts.dialogs.size(), std::size_t{2}, "the dialog comes again on the next run");
        checks.expectEqual(rig.scriptsLog().size(), logged, "cancel sends InDesign nothing");
    }
    checks.expect(rig.useScenario(changedScenario(base, {.progIds = "[]"})), "scenario in place: nothing registered");
    {
        Bridge bridge;
        bridge.module.inddVer();
        bridge.prompts.dialogAnswers = {platform::DialogChoice::Action};
        const std::string answer = bridge.selection();
        // With no ProgID registered, the second connect fails too, and its OLE error with that
        // code is the answer.
        checks.expect(answer.rfind("OLE Error: ", 0) == 0 && answer.find(" / Code: -2147221005") != std::string::npos,
                      "開く without InDesign.Application answers the second connect's OLE Error", answer);
        checks.expectEqual(bridge.prompts.dialogs.size(), std::size_t{1}, "the dialog is shown once in that run");
    }
}

// The presses of "作成" that the Linux road makes, through the same bridge and
// engine calls the main window makes; the logs must match its golden files.
void road(Checks& checks, const Rig& rig) {
    checks.expect(rig.useScenario(rig.fixture("scenario.json")), "the road's scenario is in place");
    Bridge bridge;
    int presses = 0;
    for (const std::string& line : lines(rig.fixture("clicks.txt"))) {
        if (line.empty() || line[0] == '#') continue;
        // A line reads unit, centre and mode, separated by spaces: for "mm on 個別", a=2 and b=5,
        // which gives unit "mm", centre "on" and the per-frame mode.
        const std::size_t a = line.find(' '), b = line.find(' ', a + 1);
        bridge.settings.unit = line.substr(0, a);
        bridge.settings.centre = line.substr(a + 1, b - a - 1) == "on";
        bridge.settings.radioPerFrame = line.substr(b + 1) == "個別";
        // The two radio settings are always opposite, as on the window.
        bridge.settings.radioWhole = !bridge.settings.radioPerFrame;
        ++presses;

        // Every press locates InDesign again and then reads the selection, in the same order the
        // main window uses.
        bridge.module.inddVer();
        SelectionBounds bounds;
        const std::string answer = bridge.selection();
        checks.expect(parseSelectionAnswer(answer, bounds) == SelectionAnswer::Filled, "press " + line + ": frames come back", answer);
        MakeUp engine(bridge.settings, bounds,
                      [&](const std::string& x1, const std::string& y1, const std::string& x2, const std::string& y2,
                          const std::string& weight, const std::string& swatch) {
                          return bridge.module.makeLine(x1, y1, x2, y2, weight, swatch);
                      });
        // The engine is given the unit's factor per millimetre from parUnitOf.
        engine.parUnit = parUnitOf(bridge.settings.unit);
        // perFrame picks kobetsu, which draws per frame; otherwise zentai draws over the whole.
        const bool drawn = bridge.settings.perFrame() ? engine.kobetsu() : engine.zentai();
        checks.expect(drawn, "press " + line + ": every line drawn");
    }
    // An empty or fully commented clicks file would otherwise pass with nothing checked.
    checks.expect(presses > 0, "the road has presses");
    checks.expect(bridge.prompts.messages.empty() && bridge.prompts.dialogs.empty(), "the road shows no message");

    const std::string log = rig.scriptsLog(), golden = rig.fixture("scripts.log");
    // The detail shows where the log first parts from the golden file and the next 60 bytes of
    // each.
    checks.expect(log == golden, "scripts.log is byte for byte the simulated InDesign's", firstDifference(log, golden));
    const std::string drawnLines = rig.linesLog(), goldenLines = rig.fixture("lines.jsonl");
    checks.expect(drawnLines == goldenLines, "the lines drawn are the simulated InDesign's, number for number",
                  firstDifference(drawnLines, goldenLines));
}

}  // namespace

}  // namespace quirewell::road

int main() {
    using quirewell::windows_checks::Checks;
    int argc = 0;
    // CommandLineToArgvW counts the program's own name, so the two arguments make an argc of 3.
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 3) {
        std::fprintf(stderr, "usage: road_checks STAND_IN_SERVER_EXE FIXTURE_FOLDER\n");
        return 2;
    }
    // The argument array is freed right after this line, so the rig is built from it first.
    const quirewell::road::Rig rig{argv[1], argv[2]};
    LocalFree(argv);

    Checks checks;
    using Group = void (*)(Checks&, const quirewell::road::Rig&);
    const struct {
        const char* name;
        Group run;
    } groups[] = {
        {"JavaScript numbers", [](Checks& c, const quirewell::road::Rig&) { quirewell::road::javaScriptNumbers(c); }},
        {"commands", quirewell::road::commands},
        {"automation", quirewell::road::automation},
        {"road", quirewell::road::road},
    };
    for (const auto& group : groups) {
        std::printf("-- %s\n", group.name);
        // Each group's exception is caught and recorded as a failure, so the later groups still
        // run.
        try {
            group.run(checks, rig);
        } catch (const std::exception& e) {
            checks.expect(false, std::string(group.name) + " ran to its end", e.what());
        }
    }
    rig.setWmicPresent(true);
    std::printf("%d passed, %d failed\n", checks.passed(), checks.failed());
    // A run with no passing checks also exits 1.
    return checks.failed() == 0 && checks.passed() > 0 ? 0 : 1;
}
