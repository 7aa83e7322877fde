#pragma once
// The Windows commands that the program runs (wmic, powershell), answered on
// Linux from scenario.json with the bytes Windows would write into a pipe:
// Shift_JIS text, and CR CR LF line ends in wmic's tables.

#include <QString>

#include "platform/command_runner.h"
#include "platform/sim/sim_scenario.h"

namespace quirewell::sim {

inline constexpr int kCommandNotFound = 9009;

class SimCommands : public platform::CommandRunner {
public:
    // Reads <stateFolder>/scenario.json (writing the demo when it is missing);
    // an empty folder means defaultStateFolder().
    explicit SimCommands(const QString& stateFolder = {});
    explicit SimCommands(SimScenario scenario);

    platform::CommandResult run(const std::string& commandLine) override;

private:
    SimScenario scenario_;
};

// wmic's one-column table: every row, the header first, padded with blanks to
// the widest cell, then two blanks and CR CR LF; one more CR CR LF at the end.
QString wmicTable(const QString& header, const QStringList& cells);

}  // namespace quirewell::sim
