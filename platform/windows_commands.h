#pragma once
// The Windows command lines that ask for the running InDesign and the
// machine's identifying number: wmic's, and PowerShell's Get-CimInstance for
// machines where wmic is no longer installed. The bridge and the update check
// send them; the simulated Windows commands answer them.

namespace quirewell {

inline constexpr const char* kWmicInDesignPath =
    "wmic process where \"name='InDesign.exe'\" get ExecutablePath";
inline constexpr const char* kWmicIdentifyingNumber = "wmic csproduct get identifyingnumber";

inline constexpr const char* kCimInDesignPath =
    "powershell -NoProfile -Command \"Get-CimInstance Win32_Process -Filter "
    "\\\"Name='InDesign.exe'\\\" | ForEach-Object { $_.ExecutablePath }\"";
inline constexpr const char* kCimIdentifyingNumber =
    "powershell -NoProfile -Command \"(Get-CimInstance Win32_ComputerSystemProduct).IdentifyingNumber\"";

}  // namespace quirewell
