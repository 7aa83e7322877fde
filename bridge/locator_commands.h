#pragma once
// The two questions the locator asks Windows: where the running InDesign.exe
// is (kWmicInDesignPath in platform/windows_commands.h) and which product that
// file is.

#include <string>
#include <string_view>

namespace quirewell {

// The path out of wmic's one-column table: the first "ExecutablePath" (the
// header) removed, then white space at both ends. Several running copies stay
// together as one text, line ends between them.
std::string pathFromWmicOutput(std::string_view table);

// powershell reading the product name from the file's version data, the path
// between single quotes with its quote characters doubled. The double quote
// opened after -command stays open; powershell accepts that. A path holding
// [, ] or a backtick is given as Get-Item -LiteralPath '...', so that
// PowerShell does not read it as a wildcard pattern.
std::string productNameCommand(std::string_view path);

}  // namespace quirewell
