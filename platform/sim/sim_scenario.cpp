/*
 * Builds the simulated machine's description from scenario.json in a state folder. loadScenario
 * makes the folder, writes the demo scenario when the file is absent, reads it and parses it; any
 * problem replaces the whole result with the demo while keeping the problem text. parseScenario
 * fills a SimScenario, keeping the struct's defaults for members the JSON lacks, and
 * defaultStateFolder chooses the folder from the environment.
 */
#include "platform/sim/sim_scenario.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace quirewell::sim {

namespace {

// An A4 page (bounds in points, viewed in millimetres) with four frames and a
// text: the first three frames are selected, and the first two stand 20 pt
// (about 7 mm) apart, so that their marks are clipped against each other.
const char kDemoScenario[] = R"({
  "indesign": {
    "running": true,
    "executablePath": "C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe",
    "productName": "Adobe InDesign 2024",
    "progIds": ["InDesign.Application", "InDesign.Application.2024"]
  },
  "identifyingNumber": "5CD1234XYZ",
  "wmicInstalled": true,
  "document": {
    "page": [0, 0, 841.89, 595.28],
    "viewUnits": "MILLIMETERS",
    "swatches": ["None", "Registration", "Paper", "Black", "C=100 M=0 Y=0 K=0", "C=0 M=100 Y=0 K=0", "C=0 M=0 Y=100 K=0"],
    "items": [
      {"bounds": [100, 70, 260, 270]},
      {"bounds": [100, 290, 260, 520]},
      {"bounds": [340, 120, 560, 470]},
      {"bounds": [640, 70, 760, 520]},
      {"bounds": [600, 70, 620, 300], "kind": "text"}
    ],
    "selection": [0, 1, 2]
  }
}
)";

// Accepts one string or an array: "a" gives ["a"], ["a", 1] gives ["a", ""] since a non-string
// converts to an empty text, and any other value gives an empty list.
QStringList stringList(const QJsonValue& value) {
    QStringList out;
    if (value.isString()) out << value.toString();
    for (const QJsonValue& v : value.toArray()) out << v.toString();
    return out;
}

}  // namespace

// A variable that is set but empty counts as unset.
QString defaultStateFolder() {
    const QByteArray explicitDir = qgetenv("QUIREWELL_SIM_DIR");
    if (!explicitDir.isEmpty()) return QString::fromLocal8Bit(explicitDir);
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (!dataHome.isEmpty()) return QString::fromLocal8Bit(dataHome) + "/quirewell-sim";
    return QDir::homePath() + "/.local/share/quirewell-sim";
}

QByteArray demoScenarioJson() { return QByteArray(kDemoScenario); }

SimScenario parseScenario(const QByteArray& json) {
    SimScenario s;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A parse failure answers the defaults plus the problem, with the offset where parsing
    // stopped.
    if (error.error != QJsonParseError::NoError) {
        s.problem = QString("scenario.json is not valid JSON (%1 at offset %2)")
                        .arg(error.errorString())
                        .arg(error.offset);
        return s;
    }
    if (!doc.isObject()) {
        s.problem = "scenario.json must hold a JSON object";
        return s;
    }
    const QJsonObject root = doc.object();
    const QJsonObject indesign = root.value("indesign").toObject();
    // A missing or non-boolean running member counts as true; wmicInstalled below follows the same
    // rule.
    s.running = indesign.value("running").toBool(true);
    s.executablePaths = stringList(indesign.value("executablePath"));
    s.productName = indesign.value("productName").toString();
    s.progIds = stringList(indesign.value("progIds"));
    s.identifyingNumber = root.value("identifyingNumber").toString();
    s.wmicInstalled = root.value("wmicInstalled").toBool(true);
    // An object is stored as compact JSON text; null or an absent member keeps documentJson at its
    // default, and any other type sets a problem while the other members stay filled.
    const QJsonValue document = root.value("document");
    if (document.isObject())
        s.documentJson = QJsonDocument(document.toObject()).toJson(QJsonDocument::Compact);
    else if (!document.isNull() && !document.isUndefined())
        s.problem = "scenario.json: \"document\" must be an object or null";
    return s;
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

SimScenario loadScenario(const QString& folder) {
    // Made first so that the demo can be written on a first run; a failure here surfaces as a
    // failed write.
    QDir().mkpath(folder);
    const QString path = folder + "/scenario.json";
    // An existing file is left as it is, even when it cannot be parsed.
    if (!QFile::exists(path) && !writeFileAtomically(path, demoScenarioJson())) {
        SimScenario s = parseScenario(demoScenarioJson());
        s.problem = "could not write " + path + "; using the demo scenario";
        return s;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SimScenario s = parseScenario(demoScenarioJson());
        s.problem = "could not read " + path + "; using the demo scenario";
        return s;
    }
    SimScenario s = parseScenario(file.readAll());
    // Any problem discards every value the file gave, not just the faulty member; the demo's own
    // parse sets no problem, so only the file's text is kept.
    if (!s.problem.isEmpty()) {
        const QString problem = s.problem;
        s = parseScenario(demoScenarioJson());
        s.problem = problem + "; using the demo scenario";
    }
    return s;
}

}  // namespace quirewell::sim
