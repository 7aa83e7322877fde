/*
 * Builds the JSON that a simulated InDesign session starts from, and wires one App to the
 * simulated InDesign and commands over the harness's temporary state folder. The constructor
 * writes scenario.json before creating the simulators on that folder, unless demo asks for no
 * file. The App holds the fakes and decoder by reference, so the destructor releases it first.
 * drawnLines reads document.json back from the same folder.
 */
#include "app_harness.h"

#include <QFile>
#include <QJsonDocument>

#include "gtest/gtest.h"

namespace quirewell::testing {

// Frame bounds go in as points: a top of 50 mm becomes 50 × 72 / 25.4 ≈ 141.73.
QByteArray scenarioJson(const ScenarioOptions& o) {
    QJsonObject indesign{
        {"running", o.running},
        {"executablePath", "C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe"},
        {"productName", "Adobe InDesign 2024"},
        {"progIds", QJsonArray::fromStringList(o.progIds)},
    };
    // With no open document the key holds null rather than an empty object.
    QJsonValue document = QJsonValue::Null;
    if (o.documentOpen) {
        QJsonArray items;
        for (const FrameMm& f : o.frames)
            items.append(QJsonObject{
                {"bounds", QJsonArray{pt(f.top), pt(f.left), pt(f.bottom), pt(f.right)}}});
        QJsonArray selection;
        for (int i : o.selection) selection.append(i);
        if (o.textSelected) {
            items.append(QJsonObject{{"bounds", QJsonArray{10, 10, 40, 200}}, {"kind", "text"}});
            // The text item comes after all frames, so with three frames index 3 is selected.
            selection.append(int(items.size()) - 1);
        }
        document = QJsonObject{
            {"page", QJsonArray{0, 0, 841.89, 595.28}},
            {"viewUnits", "MILLIMETERS"},
            {"swatches", QJsonArray{"None", "Registration", "Paper", "Black", "C=100 M=0 Y=0 K=0",
                                    "C=0 M=100 Y=0 K=0", "C=0 M=0 Y=100 K=0"}},
            {"items", items},
            {"selection", selection},
        };
    }
    QJsonObject root{{"indesign", indesign}, {"identifyingNumber", "5CD1234XYZ"}, {"document", document}};
    return QJsonDocument(root).toJson();
}

AppHarness::AppHarness(const ScenarioOptions& options) {
    if (!options.demo) {
        QFile scenario(state.filePath("scenario.json"));
        EXPECT_TRUE(scenario.open(QIODevice::WriteOnly));
        // A non-empty file replaces the generated scenario entirely.
        scenario.write(options.file.isEmpty() ? scenarioJson(options) : options.file);
        scenario.close();
    }

    indesign_ = std::make_unique<sim::SimInDesign>(state.path());
    commands_ = std::make_unique<sim::SimCommands>(state.path());
    app_ = std::make_unique<App>(AppServices{*indesign_, *commands_, decoder_, raiser, prompts, urls},
                                 appData.path(), ServerAddress{"127.0.0.1:9"});
}

AppHarness::~AppHarness() { app_.reset(); }

QJsonArray AppHarness::drawnLines() const {
    QFile file(state.filePath("document.json"));
    // A missing file reads as no lines drawn.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("graphicLines").toArray();
}

}  // namespace quirewell::testing
