// Stands in for wmic.exe in the test's Wine prefix: answers the two questions
// the program asks from scenario.json, as the real wmic writes into a pipe:
// code page 932, each row padded to the widest cell plus two blanks, CR CR LF.

#include <windows.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "standin_common.h"

namespace {

using standin::writeTo;

std::string table(const std::wstring& header, const std::vector<std::wstring>& cells) {
    std::size_t width = header.size();
    for (const auto& cell : cells) width = std::max(width, cell.size());
    std::wstring out;
    auto row = [&](const std::wstring& cell) { out += cell + std::wstring(width - cell.size(), L' ') + L"  \r\r\n"; };
    row(header);
    for (const auto& cell : cells) row(cell);
    out += L"\r\r\n";
    return standin::wideToCodePage932(out);
}

}  // namespace

int main() {
    const std::wstring args = standin::argumentsOf(GetCommandLineW());
    standin::Scenario scenario;
    if (!standin::loadScenarioFor("wmic", scenario)) return 1;

    if (args == L"process where \"name='InDesign.exe'\" get ExecutablePath") {
        if (!scenario.running || scenario.executablePaths.empty()) {
            writeTo(STD_ERROR_HANDLE, "No Instance(s) Available.\r\n");
            return 0;
        }
        std::vector<std::wstring> cells;
        for (const auto& path : scenario.executablePaths) cells.push_back(standin::utf8ToWide(path));
        writeTo(STD_OUTPUT_HANDLE, table(L"ExecutablePath", cells));
        return 0;
    }
    if (args == L"csproduct get identifyingnumber") {
        writeTo(STD_OUTPUT_HANDLE, table(L"IdentifyingNumber", {standin::utf8ToWide(scenario.identifyingNumber)}));
        return 0;
    }
    writeTo(STD_ERROR_HANDLE, "wmic stand-in: " + standin::wideToUtf8(args) + " - Invalid query\r\n");
    return 44210;
}
