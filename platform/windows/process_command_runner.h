#pragma once
// Runs a command line with CreateProcessW, without a console window, and reads
// its standard output through a pipe to the end. Standard input and error go to
// NUL: wmic writes "No Instance(s) Available." to its error output, which the
// readers of its table must not see. wmic and powershell are started by their
// full path in the system folder (platform/system_program.h); the command line
// they are given stays as the caller wrote it.

#include <string>
#include <utility>

#include "platform/command_runner.h"

namespace quirewell::platform::windows {

class ProcessCommandRunner : public CommandRunner {
public:
    // systemFolder stands in for GetSystemDirectoryW's folder (checks only).
    ProcessCommandRunner() = default;
    explicit ProcessCommandRunner(std::wstring systemFolder) : systemFolder_(std::move(systemFolder)) {}

    // A program that cannot be started answers programMissing with exit code
    // -1 and no output; nothing is thrown.
    CommandResult run(const std::string& commandLine) override;

private:
    std::wstring systemFolder_;
};

}  // namespace quirewell::platform::windows
