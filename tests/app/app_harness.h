#pragma once
// One App on a simulated InDesign in a temporary state folder, with prompts,
// window raising and the browser recorded, and a temporary settings folder.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

#include "app/app.h"
#include "app/window1.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/sim/sim_commands.h"
#include "platform/sim/sim_in_design.h"
#include "support/fake_platform.h"

namespace quirewell::testing {

// Millimetres to points, as InDesign counts them.
inline double pt(double mm) { return mm * 72.0 / 25.4; }

// A frame's bounds in millimetres: top, left, bottom, right.
struct FrameMm {
    double top, left, bottom, right;
};

struct ScenarioOptions {
    bool running = true;
    QStringList progIds{"InDesign.Application", "InDesign.Application.2024"};
    bool documentOpen = true;
    QList<FrameMm> frames;
    QList<int> selection;
    bool textSelected = false;  // adds a selected text item after the frames
    bool demo = false;          // no scenario.json: the stand-in writes its demo
    QByteArray file;            // when set, scenario.json as it is; the rest is ignored
};

QByteArray scenarioJson(const ScenarioOptions& options);

class AppHarness {
public:
    explicit AppHarness(const ScenarioOptions& options);
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;
    ~AppHarness();

    App& app() { return *app_; }
    Window1& window() { return *app_->Window1(); }

    // The graphic lines in document.json: bounds [y1, x1, y2, x2] in points;
    // empty when nothing was drawn.
    QJsonArray drawnLines() const;

    FakePrompts prompts;
    FakeWindowRaiser raiser;
    FakeUrlOpener urls;
    QTemporaryDir state;
    QTemporaryDir appData;

private:
    platform::QtTextDecoder decoder_;
    std::unique_ptr<sim::SimInDesign> indesign_;
    std::unique_ptr<sim::SimCommands> commands_;
    std::unique_ptr<App> app_;
};

}  // namespace quirewell::testing
