// The locator and the identifying number on the simulated Windows commands,
// on a machine with wmic and on one without it (current Windows 11), where the
// same questions go to PowerShell.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/indd_module.h"
#include "bridge/wmic_fallback.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/sim/sim_commands.h"
#include "sim/sim_test_folder.h"
#include "support/fake_platform.h"
#include "update/logic/identifying_number.h"

namespace quirewell::testing {
namespace {

// Passes every command line on to the simulated commands, keeping a list.
class RecordingCommands : public platform::CommandRunner {
public:
    explicit RecordingCommands(platform::CommandRunner& inner) : inner_(inner) {}
    platform::CommandResult run(const std::string& commandLine) override {
        lines.push_back(commandLine);
        return inner_.run(commandLine);
    }
    std::vector<std::string> lines;

private:
    platform::CommandRunner& inner_;
};

// The locator never connects.
class NoAutomation : public platform::AutomationClient {
public:
    std::unique_ptr<platform::AutomationObject> createObject(const std::string& progId) override {
        throw platform::AutomationError("unexpected connect to " + progId, 0);
    }
};

// The locator on the given commands, with nothing else it could reach.
struct Locator {
    explicit Locator(platform::CommandRunner& commands)
        : module(automation, commands, decoder, prompts, settings) {}
    platform::QtTextDecoder decoder;
    FakePrompts prompts;
    NoAutomation automation;
    SettingsValues settings;
    INDDModule module;
};

struct Machine {
    const char* name;
    bool wmicInstalled;
    bool running;
};

class WmicFallbackRoad : public ::testing::TestWithParam<Machine> {};

const std::string kProductNameCommand =
    "powershell -command \"(Get-Item 'C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe')"
    ".VersionInfo.ProductName";

TEST_P(WmicFallbackRoad, LocatorFindsTheRunningInDesign) {
    const Machine& m = GetParam();
    SimFolder folder(ScenarioOptions{m.running, m.wmicInstalled, "null"});
    sim::SimCommands sim(folder.path());
    RecordingCommands commands(sim);
    Locator locator(commands);

    EXPECT_TRUE(locator.module.inddVer());
    EXPECT_EQ(locator.module.InDVer, m.running ? "InDesign.Application.2024" : "InDesign.Application");

    std::vector<std::string> expected = {kWmicInDesignPath};
    if (!m.wmicInstalled) expected.push_back(kCimInDesignPath);
    // Without a running copy the path is empty, and Get-Item fails on it.
    expected.push_back(m.running ? kProductNameCommand
                                 : "powershell -command \"(Get-Item '').VersionInfo.ProductName");
    EXPECT_EQ(commands.lines, expected);
}

TEST_P(WmicFallbackRoad, IdentifyingNumberIsReadAtTheFirstAttempt) {
    const Machine& m = GetParam();
    SimFolder folder(ScenarioOptions{m.running, m.wmicInstalled, "null"});
    sim::SimCommands sim(folder.path());
    RecordingCommands commands(sim);
    platform::QtTextDecoder decoder;

    EXPECT_EQ(getSerial(commands, decoder), "5CD1234XYZ");
    std::vector<std::string> expected = {kWmicIdentifyingNumber};
    if (!m.wmicInstalled) expected.push_back(kCimIdentifyingNumber);
    EXPECT_EQ(commands.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Machines, WmicFallbackRoad,
                         ::testing::Values(Machine{"WithWmicRunning", true, true},
                                           Machine{"WithWmicNotRunning", true, false},
                                           Machine{"WithoutWmicRunning", false, true},
                                           Machine{"WithoutWmicNotRunning", false, false}),
                         [](const ::testing::TestParamInfo<Machine>& info) { return std::string(info.param.name); });

// Install folders with quote characters in them: PowerShell must get the path
// whole, and nothing of it may run as a command of its own.
TEST(LocatorOnSimulatedWindows, InstallFolderWithQuotesIsFound) {
    for (const char* path : {"C:\\Users\\O'Brien\\Adobe InDesign 2024\\InDesign.exe",
                             "C:\\x';Start-Process calc;'\\InDesign.exe",
                             "D:\\Bob’s ‘tools’\\InDesign.exe"}) {
        sim::SimScenario scenario;
        scenario.executablePaths = {QString::fromUtf8(path)};
        scenario.productName = QStringLiteral("Adobe InDesign 2024");
        sim::SimCommands commands(scenario);
        Locator locator(commands);

        EXPECT_TRUE(locator.module.inddVer());
        EXPECT_EQ(locator.module.InDVer, "InDesign.Application.2024") << path;
    }
}

}  // namespace
}  // namespace quirewell::testing
