#pragma once
// An INDDModule wired to test doubles: a scripted automation client, scripted
// commands, prompts that answer from a queue and the window's default settings.

#include <string>

#include "bridge/indd_module.h"
#include "scripted_automation.h"
#include "support/fake_platform.h"

namespace quirewell::testing {

template <class Automation = ScriptedAutomation, class Decoder = PassThroughDecoder>
struct BridgeRig {
    Automation automation;
    FakeCommandRunner commands;
    Decoder decoder;
    FakePrompts prompts;
    SettingsValues settings;
    INDDModule module{automation, commands, decoder, prompts, settings};

    // The ProgID a locator call would have stored; empty as at start.
    explicit BridgeRig(const std::string& located = {}) { module.InDVer = located; }
};

}  // namespace quirewell::testing
