// The Linux platform: the simulated InDesign and Windows commands, sharing one
// state folder, with Qt's Shift_JIS decoder and window raising.

#include "platform/platform_services.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/qt/qt_window_raiser.h"
#include "platform/sim/sim_commands.h"
#include "platform/sim/sim_in_design.h"

namespace quirewell::platform {

PlatformServices makePlatformServices() {
    const QString folder = sim::defaultStateFolder();
    PlatformServices services;
    services.automation = std::make_unique<sim::SimInDesign>(folder);
    services.commands = std::make_unique<sim::SimCommands>(folder);
    services.decoder = std::make_unique<QtTextDecoder>();
    services.raiser = std::make_unique<QtWindowRaiser>();
    return services;
}

}  // namespace quirewell::platform
