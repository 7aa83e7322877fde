#pragma once
// Choosing the desktop file for a downloaded update. The announced name comes
// from the network, so it is checked before anything is written with it.

#include <string>

namespace quirewell {

// The part of the announced name after its last "/" or "\".
std::string downloadFileName(const std::string& announced);

// True when the name can be one file in the desktop folder on Windows: not
// empty, not "." or "..", no <>:"/\|?* or control characters, no trailing dot
// or blank, and not a reserved device name such as CON or LPT1.
bool isUsableFileName(const std::string& name);

// "name.ext" for n = 1, else "name (n).ext". The extension starts at the last
// dot that is not the first character.
std::string numberedFileName(const std::string& name, int n);

}  // namespace quirewell
