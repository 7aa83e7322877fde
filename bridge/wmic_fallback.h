#pragma once
// wmic is missing on current Windows installs. When it cannot be started, the
// same question goes to PowerShell's Get-CimInstance, and the answer is shaped
// as the one-column table that wmic prints, so that its readers need no change.

#include <string>

#include "platform/command_runner.h"
#include "platform/windows_commands.h"

namespace quirewell {

// Runs the wmic command; when wmic cannot be started, runs the PowerShell
// command and turns its lines (one value per line) into wmic's table with the
// given column header.
platform::CommandResult runWmicQuery(platform::CommandRunner& runner, const std::string& wmicCommand,
                                     const std::string& cimCommand, const std::string& header);

}  // namespace quirewell
