// Stands in for wmic.exe or powershell.exe in the command runner's checks:
// prints a mark that no real program prints, followed by the command line it
// was given, so a check can tell which program ran and with what.

#include <windows.h>

#include <string>

#include "platform/windows/wide_text.h"

int main() {
    const std::string text =
        "quirewell stand-in program|" + quirewell::platform::windows::wideToUtf8(GetCommandLineW());
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return 0;
}
