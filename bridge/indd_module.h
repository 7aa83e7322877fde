#pragma once
// INDDModule: the InDesign scripting bridge. It finds the running InDesign and
// its automation ProgID, runs JavaScript in it and draws single graphic lines.
// One instance lives as long as the program; InDVer is its module-level value.

#include <string>

#include "bridge/main_window_settings.h"
#include "platform/automation_client.h"
#include "platform/command_runner.h"
#include "platform/prompts.h"
#include "platform/text_decoder.h"

namespace quirewell {

// Offered by RunJS when the located ProgID is not registered, e.g. a version
// whose automation server was never installed.
platform::ThreeButtonDialog versionFallbackDialog();

class INDDModule {
public:
    INDDModule(platform::AutomationClient& automation, platform::CommandRunner& commands,
               platform::TextDecoder& decoder, platform::Prompts& prompts,
               const MainWindowSettings& settings);

    // The automation ProgID used for every connection; written only by inddVer().
    std::string InDVer;

    // Locates the running InDesign and stores its ProgID in InDVer. Always true.
    bool inddVer();

    // Runs a script in InDesign and answers what it left in myResult, or
    // "Error: ...", "OLE Error: ... / Code: ...", or "Canceld".
    std::string RunJS(const std::string& script);

    // Draws one line; coordinates in the window's coordinate unit, weight in its weight unit.
    bool makeLine(const std::string& x1, const std::string& y1, const std::string& x2,
                  const std::string& y2, const std::string& tHaba, const std::string& LColor);

private:
    // wmic's table with the path of every running InDesign.exe.
    platform::CommandResult runInDesignPathQuery();

    platform::AutomationClient& automation_;
    platform::CommandRunner& commands_;
    platform::TextDecoder& decoder_;
    platform::Prompts& prompts_;
    const MainWindowSettings& settings_;
};

}  // namespace quirewell
