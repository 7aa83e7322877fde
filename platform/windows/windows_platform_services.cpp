// The Windows implementations of the seams. The automation client joins the
// calling thread to a single-threaded apartment, so this runs on the GUI thread.

#include <memory>

#include "platform/platform_services.h"
#include "platform/windows/code_page_decoder.h"
#include "platform/windows/com_automation_client.h"
#include "platform/windows/process_command_runner.h"
#include "platform/windows/user32_window_raiser.h"

namespace quirewell::platform {

PlatformServices makePlatformServices() {
    PlatformServices services;
    services.automation = std::make_unique<windows::ComAutomationClient>();
    services.commands = std::make_unique<windows::ProcessCommandRunner>();
    services.decoder = std::make_unique<windows::CodePage932Decoder>();
    services.raiser = std::make_unique<windows::User32WindowRaiser>();
    return services;
}

}  // namespace quirewell::platform
