// The simulated Windows commands, byte for byte.

#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "platform/windows_commands.h"
#include "platform/sim/powershell_wildcard.h"
#include "platform/sim/sim_commands.h"
#include "sim/sim_test_folder.h"

namespace quirewell {
namespace {

using quirewell::testing::ScenarioOptions;
using quirewell::testing::SimFolder;

// The command line ends after ProductName with the opening double quote left unclosed; the case
// that appends a closing quote is answered as an unknown command with 9009.
const std::string kPath = "C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe";
const std::string kProductNameCommand = "powershell -command \"(Get-Item '" + kPath + "').VersionInfo.ProductName";
// Without -LiteralPath, Get-Item reads [2024] as a wildcard character set.
const std::string kBracketPath = "C:\\Adobe [2024]\\InDesign.exe";

// Builds the same product-name command around any Get-Item arguments, such as -LiteralPath or
// another quoted path.
std::string productNameCommand(const std::string& getItemArguments) {
    return "powershell -command \"(Get-Item " + getItemArguments + ").VersionInfo.ProductName";
}

// A failed open is reported but the test goes on with an empty string, which then fails the
// comparison it feeds.
std::string fixture(const char* name) {
    QFile f(QStringLiteral(QUIREWELL_FIXTURES "/sim/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().toStdString();
}

// One running executable path, with a fixed product name and identifying number; the path defaults
// to kPath.
sim::SimScenario scenario(bool running, bool wmicInstalled, const std::string& path = kPath) {
    sim::SimScenario s;
    s.running = running;
    s.executablePaths = {QString::fromStdString(path)};
    s.productName = "Adobe InDesign 2024";
    s.identifyingNumber = "5CD1234XYZ";
    s.wmicInstalled = wmicInstalled;
    return s;
}

// The path defaults to kPath, so only the bracket and quote cases name another one.
struct CommandCase {
    const char* what;
    bool running;
    std::string commandLine;
    std::string output;  // expected bytes
    int exitCode;
    std::string path = kPath;  // of the running InDesign.exe
};

// A not-running InDesign gives empty wmic output with exit 0, while the product-name query then
// exits 1. A pattern that matches nothing gives empty output with exit 0, but an unclosed bracket
// or a quote that ends the string early exits 1. A doubled single quote stands for one quote. The
// identifying number is answered whether or not InDesign runs.
TEST(SimCommands, AnswerAsWindowsDoes) {
    const CommandCase cases[] = {
        {"path, running", true, kWmicInDesignPath, fixture("wmic_executable_path.out"), 0},
        {"path, not running", false, kWmicInDesignPath, "", 0},
        {"product name", true, kProductNameCommand, fixture("product_name.out"), 0},
        {"product name, not running", false, kProductNameCommand, "", 1},
        {"product name, other path", true,
         "powershell -command \"(Get-Item 'C:\\InDesign.exe').VersionInfo.ProductName", "", 1},
        {"product name, empty path", true, "powershell -command \"(Get-Item '').VersionInfo.ProductName", "", 1},
        {"product name, closed quote", true, kProductNameCommand + "\"", "", 9009},
        {"product name, literal path", true, productNameCommand("-LiteralPath '" + kPath + "'"), "Adobe InDesign 2024\r\n", 0},
        {"product name, literal path, other path", true, productNameCommand("-LiteralPath 'C:\\InDesign.exe'"), "", 1},
        {"product name, literal path with brackets", true, productNameCommand("-LiteralPath '" + kBracketPath + "'"),
         "Adobe InDesign 2024\r\n", 0, kBracketPath},
        // Without -LiteralPath, [2024] is a set of characters: no file matches.
        {"product name, brackets read as a pattern", true, productNameCommand("'" + kBracketPath + "'"), "", 0,
         kBracketPath},
        {"product name, a pattern that matches", true, productNameCommand("'C:\\Adobe [[]2024]\\InDesign.exe'"),
         "Adobe InDesign 2024\r\n", 0, kBracketPath},
        {"product name, a bracket left open", true, productNameCommand("'C:\\Adobe [2024\\InDesign.exe'"), "", 1,
         "C:\\Adobe [2024\\InDesign.exe"},
        {"product name, a doubled quote in the path", true, productNameCommand("'C:\\O''Brien\\InDesign.exe'"),
         "Adobe InDesign 2024\r\n", 0, "C:\\O'Brien\\InDesign.exe"},
        // A quote left single ends the string early: PowerShell cannot parse the rest.
        {"product name, a quote that ends the path early", true, productNameCommand("'C:\\O'Brien\\InDesign.exe'"), "",
         1, "C:\\O'Brien\\InDesign.exe"},
        {"identifying number", true, kWmicIdentifyingNumber, fixture("wmic_identifying_number.out"), 0},
        {"identifying number, not running", false, kWmicIdentifyingNumber, fixture("wmic_identifying_number.out"), 0},
        {"unknown command", true, "dir C:\\", "", 9009},
        {"wmic, other question", true, "wmic os get caption", "", 9009},
    };
    // Each case gets a fresh SimCommands with wmic installed. programMissing stays false even for
    // 9009 answers, so 9009 here means an unknown command, not a missing program.
    for (const CommandCase& c : cases) {
        sim::SimCommands commands{scenario(c.running, true, c.path)};
        const platform::CommandResult r = commands.run(c.commandLine);
        EXPECT_EQ(r.output, c.output) << c.what;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
        EXPECT_FALSE(r.programMissing) << c.what;
    }
}

// Get-Item's reading of a path, shared with the Windows stand-in powershell.
TEST(SimGetItem, ReadsAPathAsPowerShellDoes) {
    using sim::GetItemOutcome;
    // The second file has a lone ']' in its folder name, for the cases that test ']' outside a
    // set.
    const std::vector<std::string> files = {"C:\\Adobe [2024]\\InDesign.exe", "C:\\A]\\InDesign.exe"};
    // NoMatch means a wildcard pattern matched nothing, and InvalidPattern means an unclosed '['.
    // Missing comes from a literal path, or from a path whose backtick escapes leave no wildcard,
    // that names no file. '[[]' and a backtick both make a bracket literal, and [`]] is a set
    // holding ']'. '?' matches one character but not a backslash, and '*' does not cross folders.
    const struct {
        const char* path;
        bool literal;
        GetItemOutcome expected;
    } cases[] = {
        {"C:\\Adobe [2024]\\InDesign.exe", true, GetItemOutcome::Found},
        {"C:\\Adobe [2024]\\InDesign.exe", false, GetItemOutcome::NoMatch},
        {"C:\\Adobe `[2024`]\\InDesign.exe", false, GetItemOutcome::Found},
        {"C:\\Adobe [[]2024]\\InDesign.exe", false, GetItemOutcome::Found},
        {"C:\\Adobe [[]20[0-3]4]\\InDesign.exe", false, GetItemOutcome::Found},
        {"C:\\Adobe [[]20[5-9]4]\\InDesign.exe", false, GetItemOutcome::NoMatch},
        {"C:\\A[`]]\\InDesign.exe", false, GetItemOutcome::Found},
        {"C:\\A?\\InDesign.exe", false, GetItemOutcome::Found},
        {"C:\\A]?InDesign.exe", false, GetItemOutcome::NoMatch},  // ? is no backslash
        {"C:\\*\\InDesign.exe", false, GetItemOutcome::Found},
        {"C:\\*.exe", false, GetItemOutcome::NoMatch},  // * stays within one folder
        {"C:\\A]\\InDesign.exe", false, GetItemOutcome::Found},  // ] alone is no pattern
        {"C:\\*", true, GetItemOutcome::Missing},
        {"C:\\Adobe [2024\\InDesign.exe", false, GetItemOutcome::InvalidPattern},
        {"C:\\Adobe [2024\\InDesign.exe", true, GetItemOutcome::Missing},
        {"C:\\Adobe `[2024\\InDesign.exe", false, GetItemOutcome::Missing},
    };
    // getItem looks the path up among the given files, taking it literally or as a pattern.
    for (const auto& c : cases)
        EXPECT_EQ(sim::getItem(std::string(c.path), c.literal, files), c.expected) << c.path << (c.literal ? " literal" : "");
}

// Without wmic, the CIM commands answer with the path or number followed by CR LF, and the
// product-name query still works. Any wmic command line, even an unknown one, is reported as a
// missing program with exit 9009 and no output.
TEST(SimCommands, WithoutWmicPowerShellAnswers) {
    const CommandCase cases[] = {
        {"cim path, running", true, kCimInDesignPath, kPath + "\r\n", 0},
        {"cim path, not running", false, kCimInDesignPath, "", 0},
        {"cim number", true, kCimIdentifyingNumber, "5CD1234XYZ\r\n", 0},
        {"product name", true, kProductNameCommand, "Adobe InDesign 2024\r\n", 0},
    };
    for (const CommandCase& c : cases) {
        sim::SimCommands commands{scenario(c.running, false)};
        const platform::CommandResult r = commands.run(c.commandLine);
        EXPECT_EQ(r.output, c.output) << c.what;
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what;
        EXPECT_FALSE(r.programMissing) << c.what;
    }
    for (const char* wmic : {kWmicInDesignPath, kWmicIdentifyingNumber, "wmic os get caption"}) {
        sim::SimCommands commands{scenario(true, false)};
        const platform::CommandResult r = commands.run(wmic);
        EXPECT_TRUE(r.programMissing) << wmic;
        EXPECT_EQ(r.exitCode, 9009) << wmic;
        EXPECT_EQ(r.output, "") << wmic;
    }
}

// With a second, Japanese path, both the wmic and CIM listings must match their Shift_JIS fixtures
// byte for byte. A product-name query naming that second path still finds the product.
TEST(SimCommands, SeveralInstancesAndJapanesePathsInShiftJis) {
    sim::SimScenario s = scenario(true, true);
    s.executablePaths << QStringLiteral(u"D:\\アドビ\\InDesign.exe");
    sim::SimCommands commands{s};
    EXPECT_EQ(commands.run(kWmicInDesignPath).output, fixture("wmic_two_paths_sjis.out"));
    EXPECT_EQ(commands.run(kCimInDesignPath).output, fixture("cim_two_paths_sjis.out"));
    // Shift_JIS path in, product name out
    const platform::CommandResult r = commands.run(
        "powershell -command \"(Get-Item 'D:\\\xE3\x82\xA2\xE3\x83\x89\xE3\x83\x93\\InDesign.exe').VersionInfo.ProductName");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "Adobe InDesign 2024\r\n");
}

// Built from a state folder, SimCommands reads the scenario written there, so wmicInstalled false
// makes wmic a missing program while CIM answers.
TEST(SimCommands, ReadTheScenarioOfTheStateFolder) {
    SimFolder folder{ScenarioOptions{.running = true, .wmicInstalled = false}};
    sim::SimCommands commands{folder.path()};
    EXPECT_TRUE(commands.run(kWmicIdentifyingNumber).programMissing);
    EXPECT_EQ(commands.run(kCimInDesignPath).output, kPath + "\r\n");
}

// A scenario that omits wmicInstalled gets true, and an empty problem shows the text parsed
// without complaint.
TEST(SimCommands, WmicInstalledWhenTheScenarioDoesNotSay) {
    const sim::SimScenario s = sim::parseScenario(R"({"indesign": {"running": true}})");
    EXPECT_TRUE(s.wmicInstalled);
    EXPECT_TRUE(s.problem.isEmpty());
}

}  // namespace
}  // namespace quirewell
