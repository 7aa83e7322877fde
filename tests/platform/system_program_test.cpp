/*
 * Tests systemProgramPath, which turns a command line whose first word is wmic or powershell, in
 * any letter case and with or without .exe, into the full path of that program inside the given
 * system folder, and gives nullopt for any other line so it is started unchanged. The cases cover
 * the bridge's own command constants, a tab after the word, near-miss names, explicit paths, a
 * leading space and the empty line, as well as a system folder that ends in a backslash and one
 * that is empty.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/locator_commands.h"
#include "bridge/wmic_fallback.h"
#include "platform/system_program.h"

using quirewell::platform::systemProgramPath;

namespace {

constexpr const char* kSystem = "C:\\Windows\\system32";
// WMIC is expected under the wbem subfolder and with this capitalisation, whatever letter case the
// command line used.
const std::string kWmic = "C:\\Windows\\system32\\wbem\\WMIC.exe";
const std::string kPowerShell = "C:\\Windows\\system32\\WindowsPowerShell\\v1.0\\powershell.exe";

TEST(SystemProgramPath, TheProgramsOfTheCommandsAreTakenFromTheSystemFolder) {
    const struct {
        std::string commandLine;
        std::optional<std::string> program;
    } cases[] = {
        {quirewell::kWmicInDesignPath, kWmic},
        {quirewell::kWmicIdentifyingNumber, kWmic},
        {quirewell::kCimInDesignPath, kPowerShell},
        {quirewell::kCimIdentifyingNumber, kPowerShell},
        {quirewell::productNameCommand("C:\\Adobe\\InDesign.exe"), kPowerShell},
        {"WMIC.EXE os get caption", kWmic},
        {"PowerShell.exe\t-command x", kPowerShell},
        {"wmic", kWmic},
        // Anything else is started as it is.
        {"cmd /c echo wmic", std::nullopt},
        {"wmicx csproduct", std::nullopt},
        {"pwsh -command x", std::nullopt},
        {"C:\\tools\\wmic.exe csproduct", std::nullopt},
        {" wmic csproduct", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming the command line into the failure message names the case that broke.
    for (const auto& c : cases) EXPECT_EQ(systemProgramPath(c.commandLine, kSystem), c.program) << c.commandLine;
}

TEST(SystemProgramPath, AFolderEndingInABackslashGetsNoSecondOne) {
    // "C:\\" already ends in a separator, so the result is "C:\\wbem\\WMIC.exe" and not
    // "C:\\\\wbem\\WMIC.exe".
    EXPECT_EQ(systemProgramPath("wmic csproduct", "C:\\"), std::string("C:\\wbem\\WMIC.exe"));
}

TEST(SystemProgramPath, NoSystemFolderGivesNoPathRatherThanOneOnTheCurrentDrive) {
    // A recognised program with no system folder gives an empty string rather than nullopt, which
    // keeps it apart from "start unchanged"; a bare "wbem\\WMIC.exe" would be looked up on the
    // current drive.
    EXPECT_EQ(systemProgramPath("wmic csproduct", ""), std::string());
    EXPECT_EQ(systemProgramPath("cmd /c echo", ""), std::nullopt);
}

}  // namespace
