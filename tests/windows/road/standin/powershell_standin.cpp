// Stands in for powershell.exe in the test's Wine prefix: the product name of
// the running InDesign.exe, and the Get-CimInstance questions that take wmic's
// place where it is missing. Output in code page 932, each value ending CR LF.

#include <windows.h>

#include <exception>
#include <string>

#include "standin_common.h"

namespace {

using standin::writeTo;

bool cut(const std::wstring& text, const std::wstring& prefix, const std::wstring& suffix, std::wstring& middle) {
    if (text.size() < prefix.size() + suffix.size()) return false;
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    if (text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    middle = text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    return true;
}

}  // namespace

int main() {
    const std::wstring args = standin::argumentsOf(GetCommandLineW());
    standin::Scenario scenario;
    if (!standin::loadScenarioFor("powershell", scenario)) return 1;
    const auto running = scenario.running ? scenario.executablePaths : std::vector<std::string>();

    // The quote opened after -command is never closed; PowerShell takes the
    // rest of the line as the command all the same.
    std::wstring path;
    if (cut(args, L"-command \"(Get-Item '", L"').VersionInfo.ProductName", path)) {
        for (const auto& p : running) {
            if (standin::utf8ToWide(p) == path) {
                writeTo(STD_OUTPUT_HANDLE, standin::wideToCodePage932(standin::utf8ToWide(scenario.productName) + L"\r\n"));
                return 0;
            }
        }
        writeTo(STD_ERROR_HANDLE, "Get-Item : Cannot find path '" + standin::wideToUtf8(path) +
                                    "' because it does not exist.\r\n");
        return 1;
    }
    if (args == L"-NoProfile -Command \"Get-CimInstance Win32_Process -Filter \\\"Name='InDesign.exe'\\\" | "
                L"ForEach-Object { $_.ExecutablePath }\"") {
        std::wstring out;
        for (const auto& p : running) out += standin::utf8ToWide(p) + L"\r\n";
        writeTo(STD_OUTPUT_HANDLE, standin::wideToCodePage932(out));
        return 0;
    }
    if (args == L"-NoProfile -Command \"(Get-CimInstance Win32_ComputerSystemProduct).IdentifyingNumber\"") {
        writeTo(STD_OUTPUT_HANDLE, standin::wideToCodePage932(standin::utf8ToWide(scenario.identifyingNumber) + L"\r\n"));
        return 0;
    }
    writeTo(STD_ERROR_HANDLE, "powershell stand-in: not a command it knows: " + standin::wideToUtf8(args) + "\r\n");
    return 1;
}
