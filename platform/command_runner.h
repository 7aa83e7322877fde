#pragma once
// Runs a command line synchronously (CreateProcessW on Windows, the simulated
// Windows commands on Linux) and hands back its exit code and whole standard output.

#include <string>

namespace quirewell::platform {

struct CommandResult {
    int exitCode = 0;
    std::string output;           // raw bytes of standard output
    bool programMissing = false;  // the program could not be started at all
};

class CommandRunner {
public:
    virtual ~CommandRunner() = default;
    virtual CommandResult run(const std::string& commandLine) = 0;
};

}  // namespace quirewell::platform
