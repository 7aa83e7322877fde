/*
 * Surrounds the caller's script with a try/catch that stores myResult, or "Error: " and the
 * message of what it threw, in app.scriptArgs, where kReadBackScript reads it.
 */
#include "bridge/script_wrapper.h"

namespace quirewell {

std::string wrapScript(std::string_view script) {
    std::string text;
    // The 160 bytes cover the fixed text added around the script.
    text.reserve(script.size() + 160);
    text += "try {\r\n";
    text += script;
    text += "\r\n";
    text += "  app.scriptArgs.setValue('myResult', myResult);\r\n";
    text += "} catch(e) {\r\n";
    text += "  app.scriptArgs.setValue('myResult', 'Error: ' + e.message);\r\n";
    text += "}";
    return text;
}

}  // namespace quirewell
