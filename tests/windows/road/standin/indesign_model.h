#pragma once
// The stand-in InDesign's answers to DoScript, without COM: it runs no
// JavaScript, but knows the program's selection and line scripts inside its
// script wrapper, and answers them from the scenario with the simulated
// InDesign's arithmetic (72 pt and 25.4 mm to the inch, numbers written as
// JavaScript writes them), so that both answer byte for byte alike.

#include <map>
#include <string>

#include "standin_common.h"

namespace standin {

struct ScriptOutcome {
    enum class Kind { Value, Raise } kind = Kind::Value;
    std::string value;        // the result of DoScript, as text
    std::string description;  // Raise: for EXCEPINFO
    long code = 0;            // Raise: EXCEPINFO's scode
};

class InDesignModel {
public:
    explicit InDesignModel(Scenario scenario) : scenario_(std::move(scenario)) {}

    // A new connection reads the scenario anew; app.scriptArgs stays.
    void setScenario(Scenario scenario) { scenario_ = std::move(scenario); }

    // One DoScript in JavaScript (the language is checked by the caller).
    ScriptOutcome doScript(const std::string& script);

    // The line the last script added, as the simulated InDesign writes it
    // into document.json; empty when it added none.
    std::string lastLineJson;

private:
    struct BodyResult {
        bool known = true;
        bool threw = false;
        std::string text;  // myResult, or the error's message
        std::string kind;  // "selection" or "line"
    };
    BodyResult runBody(const std::string& body);
    BodyResult selection(const std::string& body);
    BodyResult line(const std::string& body);

    Scenario scenario_;
    std::map<std::string, std::string> scriptArgs_;
};

}  // namespace standin
