#pragma once
// The test prefix as the road checks set it up: scenario.json for the
// stand-ins, the stand-in InDesign's registration, and wmic present or not.

#include <cstddef>
#include <string>

#include "standin_common.h"

namespace quirewell::road {

struct Rig {
    std::wstring standinExe;    // the stand-in InDesign server
    std::wstring fixtureFolder;  // tests/fixtures/road, as a Windows path

    std::string fixture(const std::string& name) const;

    // Writes scenario.json, empties the stand-ins' logs and registers the
    // server under the scenario's ProgIDs. False when registering failed.
    bool useScenario(const std::string& json) const;
    std::string scriptsLog() const;
    std::string linesLog() const;
    // How many stand-in server processes have started in this prefix.
    std::size_t serverStarts() const;

    // Takes wmic out of the prefix, or puts it back.
    bool setWmicPresent(bool present) const;
};

// The fixture scenario with some members replaced (each a JSON text).
struct ScenarioChange {
    std::string executablePath = {};  // a JSON text, or empty for no change
    std::string productName = {};
    std::string progIds = {};
    std::string running = {};
    std::string document = {};
    std::string standInRaise = {};
};
std::string changedScenario(const std::string& base, const ScenarioChange& change);

// Runs a program and waits for it; answers its exit code (-1: not started).
int runAndWait(const std::wstring& commandLine);

}  // namespace quirewell::road
