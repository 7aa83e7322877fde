/*
 * Drives INDDModule::inddVer through a BridgeRig that has scripted command results and a small
 * Shift_JIS decoder. Each call first asks wmic for the running executable's path and, unless that
 * query fails, asks PowerShell for that file's product name. A ProgID built from the name is then
 * stored in InDVer. The tests check the exact command lines, the decoding of both outputs, the
 * bare ProgID stored after any failure, and that an error thrown by the runner leaves InDVer as it
 * was.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "bridge_rig.h"

namespace {

using quirewell::platform::CommandResult;

// The first command of every call must match this text exactly.
constexpr const char* kPathCommand = R"(wmic process where "name='InDesign.exe'" get ExecutablePath)";

// Shift_JIS bytes of "ソフト": the 0x5C in ソ is a backslash when read as ASCII.
constexpr const char* kSoftSjis = "\x83\x5C\x83\x74\x83\x67";

// Decodes the few Shift_JIS sequences the tests use; any other byte passes through.
class SmallShiftJisDecoder : public quirewell::platform::TextDecoder {
public:
    // Every occurrence is replaced, and the search resumes past the inserted UTF-8, so the
    // replacement is never scanned again.
    std::string shiftJisToUtf8(std::string_view bytes) override {
        const std::map<std::string, std::string> table = {{kSoftSjis, "ソフト"}};
        std::string out(bytes);
        for (const auto& [sjis, utf8] : table) {
            for (std::size_t at = out.find(sjis); at != std::string::npos; at = out.find(sjis, at + utf8.size()))
                out.replace(at, sjis.size(), utf8);
        }
        return out;
    }
};

// wmic's one-column table as it arrives through a pipe: padded cells, two
// blanks, CR CR LF, and one more CR CR LF at the end.
std::string wmicTable(const std::vector<std::string>& paths) {
    // The column is as wide as the header or the longest path, whichever is longer. For one
    // 20-character path, the header is padded to 20 characters and each row ends with two blanks
    // and CR CR LF.
    std::size_t width = std::string("ExecutablePath").size();
    for (const auto& p : paths) width = std::max(width, p.size());
    auto row = [&](const std::string& cell) { return cell + std::string(width - cell.size(), ' ') + "  \r\r\n"; };
    std::string table = row("ExecutablePath");
    for (const auto& p : paths) table += row(p);
    return table + "\r\r\n";
}

// Exit code 0 with the given output, the command found.
CommandResult ok(std::string output) { return {0, std::move(output), false}; }

using Locator = quirewell::testing::BridgeRig<quirewell::testing::ScriptedAutomation, SmallShiftJisDecoder>;

// The product name "Adobe InDesign 2024" gives the ProgID "InDesign.Application.2024".
TEST(Locator, AsksForPathThenProductNameAndStoresTheProgId) {
    Locator t;
    const std::string path = R"(C:\Program Files\Adobe\Adobe InDesign 2024\InDesign.exe)";
    t.commands.results = {ok(wmicTable({path})), ok("Adobe InDesign 2024\r\n")};

    EXPECT_TRUE(t.module.inddVer());
    EXPECT_EQ(t.module.InDVer, "InDesign.Application.2024");
    ASSERT_EQ(t.commands.commandLines.size(), 2u);
    EXPECT_EQ(t.commands.commandLines[0], kPathCommand);
    EXPECT_EQ(t.commands.commandLines[1],
              R"(powershell -command "(Get-Item 'C:\Program Files\Adobe\Adobe InDesign 2024\InDesign.exe').VersionInfo.ProductName)");
}

TEST(Locator, ReadsBothOutputsAsShiftJis) {
    Locator t;
    const std::string sjisPath = std::string(R"(D:\)") + kSoftSjis + R"(\Adobe InDesign CC 2017\InDesign.exe)";
    // Both the path and the product name arrive as Shift_JIS bytes, so the next command and the
    // ProgID can only be right if both outputs are decoded.
    t.commands.results = {ok(wmicTable({sjisPath})), ok(std::string("Adobe InDesign ") + kSoftSjis + " 2017\r\n")};

    t.module.inddVer();
    ASSERT_EQ(t.commands.commandLines.size(), 2u);
    EXPECT_EQ(t.commands.commandLines[1],
              R"(powershell -command "(Get-Item 'D:\ソフト\Adobe InDesign CC 2017\InDesign.exe').VersionInfo.ProductName)");
    // A decoded product name "Adobe InDesign ソフト 2017" gives this ProgID. Compare "CC 2018", which
    // gives ".CC.2018" in a later test.
    EXPECT_EQ(t.module.InDVer, "InDesign.Application.ソフト.2017_J");
}

TEST(Locator, SeveralRunningCopiesGoIntoOneCommand) {
    Locator t;
    // With two copies running, everything from the first path to the last, padding and CR CR LF
    // included, lands inside one pair of quotes. The failing product query then leaves the bare
    // ProgID.
    t.commands.results = {ok(wmicTable({R"(C:\A\InDesign.exe)", R"(C:\B\InDesign.exe)"})), {1, "", false}};

    t.module.inddVer();
    ASSERT_EQ(t.commands.commandLines.size(), 2u);
    EXPECT_EQ(t.commands.commandLines[1],
              "powershell -command \"(Get-Item 'C:\\A\\InDesign.exe  \r\r\nC:\\B\\InDesign.exe').VersionInfo.ProductName");
    EXPECT_EQ(t.module.InDVer, "InDesign.Application");
}

// Each failure still returns true and overwrites a ProgID stored earlier with the bare one. A path
// failure stops after one command; every other case runs both.
TEST(Locator, EveryFailureStoresTheBareProgId) {
    const std::string table = wmicTable({R"(C:\Adobe InDesign 2024\InDesign.exe)"});
    struct Case {
        const char* name;
        std::vector<CommandResult> results;
        std::size_t commandsRun;
    };
    const Case cases[] = {
        {"path query fails", {{1, table, false}}, 1},
        {"wmic and PowerShell missing", {{0, "", true}, {0, "", true}}, 2},
        {"product name query fails", {ok(table), {1, "Adobe InDesign 2024\r\n", false}}, 2},
        {"powershell missing", {ok(table), {0, "Adobe InDesign 2024\r\n", true}}, 2},
        {"product name of another shape", {ok(table), ok("Adobe InDesign\r\n")}, 2},
        {"no InDesign running", {ok(""), {1, "", false}}, 2},
    };
    for (const Case& c : cases) {
        Locator t;
        // The value is preset so the test can show it is replaced and not merely left alone.
        t.module.InDVer = "InDesign.Application.2024";  // from an earlier call
        t.commands.results.assign(c.results.begin(), c.results.end());
        EXPECT_TRUE(t.module.inddVer()) << c.name;
        EXPECT_EQ(t.module.InDVer, "InDesign.Application") << c.name;
        EXPECT_EQ(t.commands.commandLines.size(), c.commandsRun) << c.name;
    }
}

// Even with no instance found, the second command is sent with empty quotes rather than skipped.
TEST(Locator, NoInstanceSendsAnEmptyPath) {
    Locator t;
    t.commands.results = {ok(""), {1, "", false}};
    t.module.inddVer();
    ASSERT_EQ(t.commands.commandLines.size(), 2u);
    EXPECT_EQ(t.commands.commandLines[1], R"(powershell -command "(Get-Item '').VersionInfo.ProductName)");
}

// Nothing is cached: each call runs both commands again and stores whatever the new answer gives.
TEST(Locator, EachCallAsksAgain) {
    Locator t;
    const std::string table = wmicTable({R"(C:\InDesign.exe)"});
    t.commands.results = {ok(table), ok("Adobe InDesign CC 2018\r\n"), ok(table), ok("Adobe InDesign 2024\r\n")};
    t.module.inddVer();
    EXPECT_EQ(t.module.InDVer, "InDesign.Application.CC.2018");
    t.module.inddVer();
    EXPECT_EQ(t.module.InDVer, "InDesign.Application.2024");
    EXPECT_EQ(t.commands.commandLines.size(), 4u);
}

// An exception from the runner reaches the caller and leaves InDVer unchanged.
TEST(Locator, RunnerErrorPassesOnAndKeepsTheStoredProgId) {
    Locator t;
    t.module.InDVer = "InDesign.Application.2020";
    t.commands.answer = [](const std::string&) -> CommandResult { throw std::runtime_error("runner broke"); };
    EXPECT_THROW(t.module.inddVer(), std::runtime_error);
    EXPECT_EQ(t.module.InDVer, "InDesign.Application.2020");
}

}  // namespace
