#pragma once
// Runs a command line with CreateProcessW, without a console window, and reads
// its standard output through a pipe to the end. Standard input and error go to
// NUL: wmic writes "No Instance(s) Available." to its error output, which the
// readers of its table must not see.

#include "platform/command_runner.h"

namespace quirewell::platform::windows {

class ProcessCommandRunner : public CommandRunner {
public:
    // A program that cannot be started answers programMissing with exit code
    // -1 and no output; nothing is thrown.
    CommandResult run(const std::string& commandLine) override;
};

}  // namespace quirewell::platform::windows
