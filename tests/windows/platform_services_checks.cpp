// On Windows the program gets the Windows implementations of every seam.

#include "checks.h"
#include "platform/platform_services.h"
#include "platform/windows/code_page_decoder.h"
#include "platform/windows/com_automation_client.h"
#include "platform/windows/process_command_runner.h"
#include "platform/windows/user32_window_raiser.h"

namespace quirewell::windows_checks {

// Each dynamic_cast gives null unless the service object is exactly the Windows class named, or
// derives from it, so a fake or another platform's implementation fails the check.
void runPlatformServicesChecks(Checks& checks) {
    namespace w = platform::windows;
    // makePlatformServices is called once here, and all four checks inspect the same set of
    // objects.
    const platform::PlatformServices services = platform::makePlatformServices();
    checks.expect(dynamic_cast<w::ComAutomationClient*>(services.automation.get()) != nullptr,
                  "automation goes through COM");
    checks.expect(dynamic_cast<w::ProcessCommandRunner*>(services.commands.get()) != nullptr,
                  "commands go through CreateProcessW");
    checks.expect(dynamic_cast<w::CodePage932Decoder*>(services.decoder.get()) != nullptr,
                  "Shift_JIS goes through code page 932");
    checks.expect(dynamic_cast<w::User32WindowRaiser*>(services.raiser.get()) != nullptr,
                  "windows are raised through User32");
}

}  // namespace quirewell::windows_checks
