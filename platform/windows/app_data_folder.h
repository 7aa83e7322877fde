#pragma once
// The per-user application-data folder (Roaming), where the settings live.

#include <string>

namespace quirewell::platform::windows {

// %APPDATA% when it is set and not empty; otherwise the system's Roaming
// application-data folder, which does not depend on the environment. UTF-8,
// with backslashes; empty only when the system has no such folder either.
std::string roamingAppDataFolder();

}  // namespace quirewell::platform::windows
