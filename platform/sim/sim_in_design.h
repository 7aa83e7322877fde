#pragma once
// A stand-in for InDesign and its COM server on Linux: scripts run in a
// QJSEngine against a small copy of InDesign's object model, and the document
// lives in memory, mirrored to document.json and document.svg in the state folder.

#include <QString>

#include <memory>
#include <string>

#include "platform/automation_client.h"
#include "platform/sim/sim_scenario.h"

namespace quirewell::sim {

// Codes and messages of the failures that InDesign's COM server gives.
inline constexpr std::int32_t kServerExecutionFailed = -2146959355;  // 0x80080005
inline constexpr std::int32_t kInvalidParameter = -2147024809;       // 0x80070057
inline constexpr std::int32_t kScriptException = -2147352567;        // 0x80020009
inline constexpr std::int32_t kUnknownName = -2147352570;            // 0x80020006
inline constexpr std::int32_t kBadParamCount = -2147352562;          // 0x8002000E

class SimInDesign : public platform::AutomationClient {
public:
    // Reads <stateFolder>/scenario.json (writing the demo when it is missing);
    // an empty folder means defaultStateFolder().
    explicit SimInDesign(const QString& stateFolder = {});
    ~SimInDesign() override;

    SimInDesign(const SimInDesign&) = delete;
    SimInDesign& operator=(const SimInDesign&) = delete;

    std::unique_ptr<platform::AutomationObject> createObject(const std::string& progId) override;

    // InDesign's DoScript: runs the text in a fresh global scope and answers the
    // value of its last expression as text. Throws platform::AutomationError.
    std::string doScript(const std::string& script, const platform::Variant& language);

    // Evaluates a text once at the engine's top level: no fresh scope, no log,
    // no files. The baseline that the cost of DoScript is measured against.
    std::string evaluateInEngine(const std::string& script);

    // Puts the document back as scenario.json has it (lines gone, units as
    // they were) and rewrites the document files; app.scriptArgs are kept.
    void resetDocument();

    QString stateFolder() const;
    const SimScenario& scenario() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quirewell::sim
