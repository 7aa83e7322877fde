/*
 * Tests runWmicQuery, which runs the wmic command line first and, only when that program cannot
 * start, runs the PowerShell CIM command line and reshapes its plain output into wmic's table.
 * FakeCommandRunner hands out its queued results in order and records each command line it is
 * given. A wmic that starts is returned as is, whatever its exit code. A failing PowerShell is
 * returned unshaped, and when neither program starts the result reports the program missing.
 */
#include <gtest/gtest.h>

#include "bridge/wmic_fallback.h"
#include "support/fake_platform.h"

using quirewell::kCimIdentifyingNumber;
using quirewell::kCimInDesignPath;
using quirewell::kWmicIdentifyingNumber;
using quirewell::kWmicInDesignPath;
using quirewell::runWmicQuery;
using quirewell::platform::CommandResult;
using quirewell::testing::FakeCommandRunner;

namespace {

// A program that could not be started at all, which is what makes runWmicQuery try the fallback.
CommandResult missing() {
    CommandResult r;
    r.programMissing = true;
    r.exitCode = -1;
    return r;
}

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// A program that ran, with its text and exit code.
CommandResult answered(const std::string& output, int exitCode = 0) {
    CommandResult r;
    r.output = output;
    r.exitCode = exitCode;
    return r;
}

}  // namespace

TEST(WmicFallback, WmicThatStartsIsAnsweredAsItIsAndPowerShellIsNotAsked) {
    // A failing wmic (exit code 44210, not found) is still wmic's answer.
    for (const CommandResult& wmicAnswer :
         {answered("IdentifyingNumber  \r\r\nABC  \r\r\n\r\r\n"), answered("", 0), answered("", 44210)}) {
        FakeCommandRunner runner;
        runner.results = {wmicAnswer};
        const CommandResult result =
            runWmicQuery(runner, kWmicIdentifyingNumber, kCimIdentifyingNumber, "IdentifyingNumber");
        // Only one command line is recorded, so the fallback never ran.
        EXPECT_EQ(runner.commandLines, std::vector<std::string>{kWmicIdentifyingNumber});
        EXPECT_EQ(result.output, wmicAnswer.output);
        EXPECT_EQ(result.exitCode, wmicAnswer.exitCode);
        EXPECT_FALSE(result.programMissing);
    }
}

// header is the column name, powershellOutput what PowerShell printed, and table the expected
// wmic-shaped output.
struct TableCase {
    const char* name;
    std::string header;
    std::string powershellOutput;
    std::string table;
};

class WmicFallbackTable : public ::testing::TestWithParam<TableCase> {};

// From the cases: every row, header first, is padded to the widest of the header and the values,
// then followed by two blanks and "\r\r\n", with one more "\r\r\n" at the end; blank PowerShell
// lines are dropped and empty output stays empty. For example, header "IdentifyingNumber" (17
// characters) and value "5CD1234XYZ" (10) give the value 7 blanks of padding plus the two.
TEST_P(WmicFallbackTable, MissingWmicAsksPowerShellAndShapesWmicsTable) {
    const TableCase& c = GetParam();
    FakeCommandRunner runner;
    runner.results = {missing(), answered(c.powershellOutput)};
    const CommandResult result = runWmicQuery(runner, kWmicInDesignPath, kCimInDesignPath, c.header);
    EXPECT_EQ(runner.commandLines, (std::vector<std::string>{kWmicInDesignPath, kCimInDesignPath}));
    EXPECT_EQ(result.output, c.table);
    // The shaped result reports the exit code PowerShell gave, here 0.
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.programMissing);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WmicFallbackTable,
    ::testing::Values(
        // The path is wider than the header: the header is padded to it.
        TableCase{"PathWiderThanHeader", "ExecutablePath",
                  "C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe\r\n",
                  "ExecutablePath" + blanks(41) + "  \r\r\n"
                  "C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe  \r\r\n"
                  "\r\r\n"},
        // The header is wider than the value: the value is padded to it.
        TableCase{"HeaderWiderThanValue", "IdentifyingNumber", "5CD1234XYZ\r\n",
                  "IdentifyingNumber  \r\r\n"
                  "5CD1234XYZ         \r\r\n"
                  "\r\r\n"},
        // Two running copies give two rows; bare LF line ends and blank lines
        // from PowerShell are taken as well.
        TableCase{"SeveralRowsAndLooseLineEnds", "ExecutablePath", "\r\nC:\\A\\InDesign.exe\nD:\\InDesign.exe\r\n\r\n",
                  "ExecutablePath" + blanks(3) + "  \r\r\n"
                  "C:\\A\\InDesign.exe  \r\r\n"
                  "D:\\InDesign.exe" + blanks(2) + "  \r\r\n"
                  "\r\r\n"},
        // The last value without a line end.
        TableCase{"NoFinalLineEnd", "IdentifyingNumber", "Default string",
                  "IdentifyingNumber  \r\r\n"
                  "Default string     \r\r\n"
                  "\r\r\n"},
        // Nothing found: wmic writes nothing on standard output, and neither does the fallback.
        TableCase{"NothingFound", "ExecutablePath", "", ""},
        TableCase{"OnlyBlankLines", "ExecutablePath", "\r\n\r\n", ""}),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(WmicFallback, FailingPowerShellIsPassedOnUnshaped) {
    FakeCommandRunner runner;
    runner.results = {missing(), answered("Get-CimInstance : Access denied\r\n", 1)};
    const CommandResult result =
        runWmicQuery(runner, kWmicIdentifyingNumber, kCimIdentifyingNumber, "IdentifyingNumber");
    // A nonzero PowerShell exit keeps its own text and code, with no table shaping.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "Get-CimInstance : Access denied\r\n");
}

TEST(WmicFallback, NeitherProgramStartsReportsTheProgramMissing) {
    FakeCommandRunner runner;
    runner.results = {missing(), missing()};
    const CommandResult result =
        runWmicQuery(runner, kWmicIdentifyingNumber, kCimIdentifyingNumber, "IdentifyingNumber");
    EXPECT_TRUE(result.programMissing);
    // Only a nonzero exit code is required, not any particular value.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
    // Both programs were tried before the result reported the program missing.
    EXPECT_EQ(runner.commandLines.size(), 2u);
}
