#pragma once
// wmic is missing on current Windows installs. When it cannot be started, the
// same question goes to PowerShell's Get-CimInstance, and the answer is shaped
// as the one-column table that wmic prints, so that its readers need no change.

#include <string>

#include "platform/command_runner.h"

namespace quirewell {

inline constexpr const char* kWmicInDesignPath =
    "wmic process where \"name='InDesign.exe'\" get ExecutablePath";
inline constexpr const char* kWmicIdentifyingNumber = "wmic csproduct get identifyingnumber";

inline constexpr const char* kCimInDesignPath =
    "powershell -NoProfile -Command \"Get-CimInstance Win32_Process -Filter "
    "\\\"Name='InDesign.exe'\\\" | ForEach-Object { $_.ExecutablePath }\"";
inline constexpr const char* kCimIdentifyingNumber =
    "powershell -NoProfile -Command \"(Get-CimInstance Win32_ComputerSystemProduct).IdentifyingNumber\"";

// Runs the wmic command; when wmic cannot be started, runs the PowerShell
// command and turns its lines (one value per line) into wmic's table with the
// given column header.
platform::CommandResult runWmicQuery(platform::CommandRunner& runner, const std::string& wmicCommand,
                                     const std::string& cimCommand, const std::string& header);

}  // namespace quirewell
