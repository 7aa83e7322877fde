/*
 * Maps a command line whose first word is wmic or powershell to that program's full path under the
 * system folder; any other first word gets no value.
 */
#include "platform/system_program.h"

namespace quirewell::platform {

namespace {

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

std::optional<std::string> systemProgramPath(std::string_view commandLine, std::string_view systemFolder) {
    // The first word up to a space or tab, lower-cased: "WMIC.EXE /node" becomes "wmic.exe", then
    // "wmic".
    std::string program = lowerAscii(commandLine.substr(0, commandLine.find_first_of(" \t")));
    if (program.ends_with(".exe")) program.resize(program.size() - 4);

    std::string_view below;
    if (program == "wmic") below = "wbem\\WMIC.exe";
    else if (program == "powershell") below = "WindowsPowerShell\\v1.0\\powershell.exe";
    else return std::nullopt;

    if (systemFolder.empty()) return std::string();
    std::string path(systemFolder);
    // A backslash is added only when the folder lacks one: "C:\Windows\System32" gives
    // "C:\Windows\System32\wbem\WMIC.exe".
    if (path.back() != '\\') path += '\\';
    return path += below;
}

}  // namespace quirewell::platform
