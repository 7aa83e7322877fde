#pragma once
// The platform's implementations of the seams, made once at start-up: COM,
// processes and User32 on Windows; the simulated InDesign and Windows commands
// with Qt helpers on Linux.

#include <memory>

#include "platform/automation_client.h"
#include "platform/command_runner.h"
#include "platform/text_decoder.h"
#include "platform/window_raiser.h"

namespace quirewell::platform {

struct PlatformServices {
    std::unique_ptr<AutomationClient> automation;
    std::unique_ptr<CommandRunner> commands;
    std::unique_ptr<TextDecoder> decoder;
    std::unique_ptr<WindowRaiser> raiser;
};

// Implemented once per platform (platform/sim on Linux, platform/windows on Windows).
PlatformServices makePlatformServices();

}  // namespace quirewell::platform
