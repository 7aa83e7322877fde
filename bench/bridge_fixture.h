#pragma once
// The bridge wired to the simulated InDesign in a throw-away state folder, for
// the benchmarks: what drawing a line costs on Linux.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "bridge/indd_module.h"
#include "bridge/line_script.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/sim/sim_commands.h"
#include "platform/sim/sim_in_design.h"
#include "tests/support/fake_platform.h"

namespace quirewell::bench {

// An A4 page in millimetres with one selected frame.
inline const char kScenario[] = R"({"indesign": {"running": true,
  "executablePath": "C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe",
  "productName": "Adobe InDesign 2024", "progIds": ["InDesign.Application", "InDesign.Application.2024"]},
  "identifyingNumber": "5CD1234XYZ",
  "document": {"page": [0, 0, 841.89, 595.28], "viewUnits": "MILLIMETERS",
    "swatches": ["None", "Registration", "Paper", "Black"],
    "items": [{"bounds": [100, 70, 260, 270]}], "selection": [0]}})";

inline QString preparedFolder(const QTemporaryDir& dir) {
    QFile f(dir.filePath("scenario.json"));
    f.open(QIODevice::WriteOnly);
    f.write(kScenario);
    return dir.path();
}

struct BridgeOnSim {
    QTemporaryDir dir;
    sim::SimInDesign indesign{preparedFolder(dir)};
    sim::SimCommands commands{dir.path()};
    platform::QtTextDecoder decoder;
    testing::FakePrompts prompts;
    SettingsValues settings;  // mm, weight 0.2 pt, Registration
    INDDModule bridge{indesign, commands, decoder, prompts, settings};

    BridgeOnSim() { bridge.inddVer(); }

    // The i-th of a run of short lines down the page.
    bool drawLine(int i) {
        const std::string y = std::to_string(10 + i % 250);
        return bridge.makeLine("10", y, "25.5", y, settings.lineWeight, settings.swatch);
    }

    // The same LineScript that makeLine sends for drawLine(0), without the wrapper.
    std::string lineScript() const {
        return buildLineScript({"10mm", "10mm", "25.5mm", "10mm", "0.2pt", "Registration"});
    }
};

}  // namespace quirewell::bench
