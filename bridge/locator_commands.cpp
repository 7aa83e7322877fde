#include "bridge/locator_commands.h"

#include "bridge/powershell_quote.h"

namespace quirewell {

std::string pathFromWmicOutput(std::string_view table) {
    std::string text(table);
    constexpr std::string_view kHeader = "ExecutablePath";
    if (const std::size_t at = text.find(kHeader); at != std::string::npos) text.erase(at, kHeader.size());

    constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string productNameCommand(std::string_view path) {
    // Get-Item's -Path reads [, ] and the backtick as wildcard syntax: such a
    // path matches no file, so it goes by -LiteralPath instead.
    const bool wildcardSyntax = path.find_first_of("[]`") != std::string_view::npos;
    std::string command = wildcardSyntax ? "powershell -command \"(Get-Item -LiteralPath '"
                                         : "powershell -command \"(Get-Item '";
    command += powerShellSingleQuoted(path);
    command += "').VersionInfo.ProductName";
    return command;
}

}  // namespace quirewell
