#pragma once
// The simulated machine as scenario.json describes it: the running InDesign,
// the machine's identifying number, whether wmic exists, and the open document.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quirewell::sim {

struct SimScenario {
    bool running = true;
    QStringList executablePaths;  // one per running InDesign.exe
    QString productName;
    QStringList progIds;
    QString identifyingNumber;
    bool wmicInstalled = true;
    QByteArray documentJson = "null";  // the "document" member, compact JSON
    QString problem;                   // why scenario.json could not be used, if it could not
};

// The folder the stand-ins keep their files in: $QUIREWELL_SIM_DIR, else
// $XDG_DATA_HOME/quirewell-sim, else ~/.local/share/quirewell-sim.
QString defaultStateFolder();

// The scenario written into a state folder that has none.
QByteArray demoScenarioJson();

// Reads <folder>/scenario.json, writing the demo scenario first when it is
// missing. An unreadable file is left alone: the demo is used in its place
// and `problem` says why.
SimScenario loadScenario(const QString& folder);

// Parses a scenario text; `problem` is set when it is not a usable scenario.
SimScenario parseScenario(const QByteArray& json);

// Writes bytes to path through a temporary file and a rename, so that a reader
// never sees half a file. Answers false on failure.
bool writeFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace quirewell::sim
