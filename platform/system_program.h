#pragma once
// The programs that the Windows command runner starts from the system folder
// by full path, never through a search by name: a wmic.exe or powershell.exe
// in the program's folder or the current folder is found before the system's.

#include <optional>
#include <string>
#include <string_view>

namespace quirewell::platform {

// For a command line that starts with wmic or powershell (".exe" optional,
// any letter case), the program's full path below systemFolder (as
// GetSystemDirectoryW gives it), or an empty text when systemFolder is empty.
// No value for any other command line: it is started as it is.
std::optional<std::string> systemProgramPath(std::string_view commandLine, std::string_view systemFolder);

}  // namespace quirewell::platform
