/*
 * Connects the program to InDesign through the automation client. inddVer asks Windows for the
 * running InDesign.exe's path (wmic, or Get-CimInstance when wmic cannot start), then asks
 * PowerShell for that file's product name, and turns the name into the ProgID kept in InDVer.
 * RunJS connects with whatever InDVer holds, so inddVer is called first. When that class is not
 * registered, RunJS asks the user whether to connect with the bare ProgID, then sends the wrapped
 * script and a read-back script as two DoScript calls. makeLine builds the line script in the
 * window's current units, runs it and shows any answer other than "true".
 */
#include "bridge/indd_module.h"

#include <memory>
#include <optional>
#include <vector>

#include "bridge/line_script.h"
#include "bridge/locator_commands.h"
#include "bridge/progid_rules.h"
#include "bridge/script_wrapper.h"
#include "bridge/wmic_fallback.h"

namespace quirewell {

namespace {

// The text RunJS answers for every automation failure; makeLine shows it to the user unchanged.
std::string oleErrorText(const platform::AutomationError& error) {
    return "OLE Error: " + std::string(error.what()) + " / Code: " + std::to_string(error.code());
}

// Either case makes inddVer ignore the command's output.
bool failed(const platform::CommandResult& result) { return result.programMissing || result.exitCode != 0; }

}  // namespace

// In RunJS, the action button retries with the bare ProgID, Cancel answers "Canceld", and closing
// the dialog answers the original connection error.
platform::ThreeButtonDialog versionFallbackDialog() {
    platform::ThreeButtonDialog dialog;
    dialog.title = "Quirewell";
    dialog.message = "該当するバージョンが見つかりません。";
    dialog.explanation = "インストールされたInDesignで開きますか？";
    dialog.iconCode = 0;
    dialog.actionCaption = "開く";
    dialog.showCancel = true;
    return dialog;
}

// Only references are kept, so every object passed in must outlive the module; settings_ is read
// at each call, so a change in the window shows in the next makeLine.
INDDModule::INDDModule(platform::AutomationClient& automation, platform::CommandRunner& commands,
                       platform::TextDecoder& decoder, platform::Prompts& prompts,
                       const MainWindowSettings& settings)
    : automation_(automation), commands_(commands), decoder_(decoder), prompts_(prompts), settings_(settings) {}

platform::CommandResult INDDModule::runInDesignPathQuery() {
    return runWmicQuery(commands_, kWmicInDesignPath, kCimInDesignPath, "ExecutablePath");
}

bool INDDModule::inddVer() {
    // An empty product name ends in the bare ProgID.
    std::string productName;
    // A failed path query skips the name query, and a failed name query leaves productName empty
    // as well.
    const platform::CommandResult pathQuery = runInDesignPathQuery();
    if (!failed(pathQuery)) {
        // The output arrives in Shift JIS and is decoded to UTF-8 before it is parsed and quoted
        // into the PowerShell command.
        const std::string path = pathFromWmicOutput(decoder_.shiftJisToUtf8(pathQuery.output));
        const platform::CommandResult nameQuery = commands_.run(productNameCommand(path));
        // The name keeps powershell's line end, e.g. "Adobe InDesign 2024\r\n";
        // progIdFromProductName drops it and gives "InDesign.Application.2024".
        if (!failed(nameQuery)) productName = decoder_.shiftJisToUtf8(nameQuery.output);
    }
    InDVer = progIdFromProductName(productName);
    // The answer is true whatever either query gave.
    return true;
}

std::string INDDModule::RunJS(const std::string& script) {
    std::unique_ptr<platform::AutomationObject> indesign;
    std::optional<platform::AutomationError> connectError;
    try {
        // The error is caught into connectError so that the dialog and the second attempt run
        // outside this catch block.
        indesign = automation_.createObject(InDVer);
    } catch (const platform::AutomationError& error) {
        connectError = error;
    }

    if (connectError) {
        // Only an unregistered class leads to the dialog; every other connection error is answered
        // at once.
        if (connectError->code() != platform::kClassNotRegistered) return oleErrorText(*connectError);
        switch (prompts_.dialog(versionFallbackDialog())) {
            case platform::DialogChoice::Action:
                // InDVer stays as it is, so the next run asks again.
                try {
                    // If this attempt fails too, its own error is answered, not the first one.
                    indesign = automation_.createObject(std::string(kBareProgId));
                } catch (const platform::AutomationError& error) {
                    return oleErrorText(error);
                }
                break;
            case platform::DialogChoice::Cancel:
                return "Canceld";
            case platform::DialogChoice::Closed:
                return oleErrorText(*connectError);
        }
    }

    // Both calls share one try, so a failure in either answers OLE text; the first call's return
    // value is unused because the result comes from the read-back.
    try {
        // app.scriptArgs carries myResult from the first call to the second.
        indesign->invoke("DoScript", {platform::Variant(wrapScript(script)),
                                      platform::Variant(platform::kJavaScriptLanguage)});
        const platform::Variant answer =
            indesign->invoke("DoScript", {platform::Variant(std::string(kReadBackScript)),
                                          platform::Variant(platform::kJavaScriptLanguage)});
        // makeLine compares this text with "true", which the line script stores on success.
        return platform::variantToText(answer);
    } catch (const platform::AutomationError& error) {
        return oleErrorText(error);
    }
}

bool INDDModule::makeLine(const std::string& x1, const std::string& y1, const std::string& x2,
                          const std::string& y2, const std::string& tHaba, const std::string& LColor) {
    // The coordinate unit is read for each coordinate, as the window shows it at that moment.
    LineScriptValues values;
    // E.g. "10" with the unit "mm" becomes "10mm", which the script's UnitValue converts to
    // points.
    values.x1 = x1 + settings_.coordinateUnit();
    values.y1 = y1 + settings_.coordinateUnit();
    values.x2 = x2 + settings_.coordinateUnit();
    values.y2 = y2 + settings_.coordinateUnit();
    values.weight = tHaba + settings_.weightUnit();
    values.swatch = LColor;

    // Any other answer, i.e. the script's "false", an "Error: ..." text, OLE text or "Canceld", is
    // shown as a message and gives false.
    const std::string answer = RunJS(buildLineScript(values));
    if (answer == "true") return true;
    prompts_.message(answer);
    return false;
}

}  // namespace quirewell
