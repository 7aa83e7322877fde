#include "platform/windows_commands.h"

#include <gtest/gtest.h>

namespace {

// The command lines as Windows must receive them, written out once. The
// simulated commands recognise the program's own constants, so a slip in one
// of them would pass every other test on Linux.
TEST(WindowsCommands, AreTheExactCommandLines) {
    EXPECT_STREQ(quirewell::kWmicInDesignPath,
                 R"x(wmic process where "name='InDesign.exe'" get ExecutablePath)x");
    EXPECT_STREQ(quirewell::kWmicIdentifyingNumber, R"x(wmic csproduct get identifyingnumber)x");
    EXPECT_STREQ(quirewell::kCimInDesignPath,
                 R"x(powershell -NoProfile -Command "Get-CimInstance Win32_Process -Filter \"Name='InDesign.exe'\" | ForEach-Object { $_.ExecutablePath }")x");
    EXPECT_STREQ(quirewell::kCimIdentifyingNumber,
                 R"x(powershell -NoProfile -Command "(Get-CimInstance Win32_ComputerSystemProduct).IdentifyingNumber")x");
}

}  // namespace
