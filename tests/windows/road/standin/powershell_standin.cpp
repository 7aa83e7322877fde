// Stands in for powershell.exe in the test's Wine prefix: the product name of
// the running InDesign.exe (Get-Item reading its path as a wildcard pattern,
// or as it is with -LiteralPath), and the Get-CimInstance questions that take
// wmic's place where it is missing. Output in code page 932, each value
// ending CR LF.

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

#include "platform/sim/powershell_wildcard.h"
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

bool isSingleQuote(wchar_t c) { return c == L'\'' || (c >= 0x2018 && c <= 0x201B); }

// A single-quoted string's text as PowerShell reads it: a doubled quote
// character stands for one. False when a lone one ends the string early.
bool unquote(const std::wstring& quoted, std::wstring& text) {
    text.clear();
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (isSingleQuote(quoted[i]) && (i + 1 == quoted.size() || !isSingleQuote(quoted[++i]))) return false;
        text += quoted[i];
    }
    return true;
}

int productName(const std::wstring& quoted, bool literal, const standin::Scenario& scenario) {
    std::vector<std::wstring> running;
    if (scenario.running)
        for (const auto& p : scenario.executablePaths) running.push_back(standin::utf8ToWide(p));
    std::wstring path;
    if (!unquote(quoted, path)) {
        writeTo(STD_ERROR_HANDLE, "The string is missing the terminator: '.\r\n");
        return 1;
    }
    switch (quirewell::sim::getItem(path, literal, running)) {
        case quirewell::sim::GetItemOutcome::Found:
            writeTo(STD_OUTPUT_HANDLE, standin::wideToCodePage932(standin::utf8ToWide(scenario.productName) + L"\r\n"));
            return 0;
        case quirewell::sim::GetItemOutcome::NoMatch:
            return 0;
        case quirewell::sim::GetItemOutcome::InvalidPattern:
            writeTo(STD_ERROR_HANDLE, "Get-Item : The specified wildcard character pattern is not valid: " +
                                        standin::wideToUtf8(path) + "\r\n");
            return 1;
        case quirewell::sim::GetItemOutcome::Missing:
            break;
    }
    writeTo(STD_ERROR_HANDLE, "Get-Item : Cannot find path '" + standin::wideToUtf8(path) + "' because it does not exist.\r\n");
    return 1;
}

}  // namespace

int main() {
    const std::wstring args = standin::argumentsOf(GetCommandLineW());
    standin::Scenario scenario;
    if (!standin::loadScenarioFor("powershell", scenario)) return 1;
    const auto running = scenario.running ? scenario.executablePaths : std::vector<std::string>();

    // The quote opened after -command is never closed; PowerShell takes the
    // rest of the line as the command all the same.
    std::wstring quoted;
    if (cut(args, L"-command \"(Get-Item -LiteralPath '", L"').VersionInfo.ProductName", quoted))
        return productName(quoted, true, scenario);
    if (cut(args, L"-command \"(Get-Item '", L"').VersionInfo.ProductName", quoted))
        return productName(quoted, false, scenario);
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
