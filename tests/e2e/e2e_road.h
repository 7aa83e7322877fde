#pragma once
// The main road on Linux: the bridge, the engine and the simulated InDesign
// and Windows commands sharing one throw-away state folder.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/logic/selection_query.h"
#include "bridge/indd_module.h"
#include "engine/make_up.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/sim/sim_commands.h"
#include "platform/sim/sim_in_design.h"
#include "sim/sim_test_folder.h"
#include "support/fake_platform.h"

namespace quirewell::testing {

// The selection as the program reads it from the selection script's answer.
inline SelectionBounds selectionFromAnswer(const std::string& answer) {
    SelectionBounds bounds;
    EXPECT_EQ(parseSelectionAnswer(answer, bounds), SelectionAnswer::Filled) << answer;
    return bounds;
}

inline double pointsPer(const std::string& unit) {
    if (unit == "pt") return 1;
    if (unit == "in") return 72;
    return 72 / 25.4;
}

inline double parUnitOf(const std::string& unit) {
    if (unit == "pt") return 2.83465;
    if (unit == "in") return 0.0393701;
    return 1;
}

inline const char* measurementUnitsOf(const std::string& unit) {
    if (unit == "pt") return "POINTS";
    if (unit == "in") return "INCHES";
    return "MILLIMETERS";
}

// One line as the engine asked for it.
struct AskedLine {
    std::string x1, y1, x2, y2, weight, swatch;
};

struct Road {
    explicit Road(const ScenarioOptions& options) : folder(options) {}
    Road() = default;  // an empty folder: the demo scenario

    SimFolder folder;
    sim::SimInDesign indesign{folder.path()};
    sim::SimCommands commands{folder.path()};
    platform::QtTextDecoder decoder;
    FakePrompts prompts;
    SettingsValues settings;
    INDDModule bridge{indesign, commands, decoder, prompts, settings};

    // Asks InDesign for the selection in the settings' unit.
    std::string askSelection() { return bridge.RunJS(SelectionBoundsScript(measurementUnitsOf(settings.unit))); }

    // Runs the engine on the bounds, drawing through makeLine and noting every line asked for.
    bool drawMarks(const SelectionBounds& bounds, std::vector<AskedLine>& asked) {
        MakeUp engine(settings, bounds,
                      [&](const std::string& x1, const std::string& y1, const std::string& x2,
                          const std::string& y2, const std::string& weight, const std::string& swatch) {
                          asked.push_back({x1, y1, x2, y2, weight, swatch});
                          return bridge.makeLine(x1, y1, x2, y2, weight, swatch);
                      });
        engine.parUnit = parUnitOf(settings.unit);
        return settings.perFrame() ? engine.kobetsu() : engine.zentai();
    }

    QJsonObject document() const { return QJsonDocument::fromJson(folder.read("document.json")).object(); }
    QJsonArray graphicLines() const { return document().value("graphicLines").toArray(); }
};

inline double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

}  // namespace quirewell::testing
