/*
 * Finds the per-user Roaming folder from %APPDATA%, falling back to the system's known-folder
 * lookup when the variable is unset or empty.
 */
#include "platform/windows/app_data_folder.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

std::string roamingAppDataFolder() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    std::wstring value(size, L'\0');
    // The first call answers the size including the null; a 10-character value gives 11, then 10
    // here, which is kept. A variable that grew between the calls makes length not below size, so
    // value is cleared and the fallback is used.
    const DWORD length = size > 0 ? GetEnvironmentVariableW(L"APPDATA", value.data(), size) : 0;
    value.resize(length < size ? length : 0);
    if (!value.empty()) return wideToUtf8(value);

    // Without %APPDATA% the settings would land at the root of the current drive.
    wchar_t* known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known)) && known) value = known;
    CoTaskMemFree(known);
    return wideToUtf8(value);
}

}  // namespace quirewell::platform::windows
