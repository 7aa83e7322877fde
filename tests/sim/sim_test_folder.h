#pragma once
// A throw-away state folder for the simulated InDesign and Windows commands,
// with a scenario written from a document and a few switches.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <string>

#include "platform/automation_client.h"
#include "platform/sim/sim_in_design.h"

namespace quirewell::testing {

struct ScenarioOptions {
    bool running = true;
    bool wmicInstalled = true;
    QByteArray document = "null";  // JSON text of the "document" member
    QByteArray executablePath = R"("C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe")";  // JSON
};

inline QByteArray scenarioJson(const ScenarioOptions& o) {
    return QByteArray(R"({"indesign": {"running": )") + (o.running ? "true" : "false") +
           ", \"executablePath\": " + o.executablePath +
           R"(, "productName": "Adobe InDesign 2024")"
           R"(, "progIds": ["InDesign.Application", "InDesign.Application.2024"]},)"
           R"( "identifyingNumber": "5CD1234XYZ", "wmicInstalled": )" +
           (o.wmicInstalled ? "true" : "false") + R"(, "document": )" + o.document + "}";
}

// A document in millimetres with one frame (1 in from the top, 2 in from the
// left, 1 in square) and one text, both selected.
inline const QByteArray kFrameAndTextDocument =
    R"({"page": [0, 0, 841.89, 595.28], "viewUnits": "MILLIMETERS",)"
    R"( "swatches": ["None", "Registration", "Paper", "Black", "C=100 M=0 Y=0 K=0"],)"
    R"( "items": [{"bounds": [72, 144, 144, 216]}, {"bounds": [0, 0, 10, 10], "kind": "text"}],)"
    R"( "selection": [0, 1]})";

class SimFolder {
public:
    SimFolder() = default;
    explicit SimFolder(const ScenarioOptions& options) { write("scenario.json", scenarioJson(options)); }

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& name) const { return QFile::exists(file(name)); }

private:
    QTemporaryDir dir_;
};

// DoScript with the JavaScript language code.
inline std::string doScript(sim::SimInDesign& indesign, const std::string& script) {
    return indesign.doScript(script, platform::Variant(platform::kJavaScriptLanguage));
}

}  // namespace quirewell::testing
