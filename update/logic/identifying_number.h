#pragma once
// The machine's identifying number, read from wmic's computer-system product
// table. Sent to the update server as "regi"; empty when none was found.

#include <string>

#include "platform/command_runner.h"
#include "platform/text_decoder.h"

namespace quirewell {

// Runs "wmic csproduct get identifyingnumber" once. Every read of the number
// goes through here, so that a fallback for machines without wmic has one place.
platform::CommandResult runIdentifyingNumberCommand(platform::CommandRunner& runner);

// The number in one decoded output: the second field at two blanks, with CR LF
// pairs and then lone CRs removed; "Default string" counts as empty.
std::string identifyingNumberFromOutput(const std::string& text);

// Tries up to six runs of the command and answers the first non-empty number,
// or the empty text.
std::string getSerial(platform::CommandRunner& runner, platform::TextDecoder& decoder);

}  // namespace quirewell
