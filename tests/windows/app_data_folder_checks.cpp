// The settings' application-data folder with %APPDATA% set, empty and unset.

#include <windows.h>

#include <string>

#include "checks.h"
#include "platform/windows/app_data_folder.h"
#include "platform/windows/wide_text.h"

namespace quirewell::windows_checks {

namespace {

using platform::windows::roamingAppDataFolder;

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(platform::windows::utf8ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A drive letter and a backslash: never a folder at the root of the current drive.
bool isFullPath(const std::string& path) {
    return path.size() > 3 && path[1] == ':' && path[2] == '\\';
}

}  // namespace

void runAppDataFolderChecks(Checks& checks) {
    wchar_t saved[32768];
    const DWORD savedLength = GetEnvironmentVariableW(L"APPDATA", saved, 32768);

    SetEnvironmentVariableW(L"APPDATA", L"X:\\Elsewhere\\Roaming");
    checks.expectEqual(roamingAppDataFolder(), std::string("X:\\Elsewhere\\Roaming"), "%APPDATA% is taken when set");

    SetEnvironmentVariableW(L"APPDATA", L"");
    const std::string whenEmpty = roamingAppDataFolder();
    checks.expect(isFullPath(whenEmpty) && isFolder(whenEmpty), "with %APPDATA% empty the system's folder is taken",
                  "[" + whenEmpty + "]");

    SetEnvironmentVariableW(L"APPDATA", nullptr);
    const std::string whenUnset = roamingAppDataFolder();
    checks.expect(isFullPath(whenUnset) && isFolder(whenUnset), "with %APPDATA% unset the system's folder is taken",
                  "[" + whenUnset + "]");

    if (savedLength > 0 && savedLength < 32768) {
        SetEnvironmentVariableW(L"APPDATA", saved);
        // Wine sets %APPDATA% to the same Roaming folder that the system names.
        checks.expectEqual(whenEmpty, platform::windows::wideToUtf8(saved),
                           "the system's folder is the Roaming folder %APPDATA% names");
    }
}

}  // namespace quirewell::windows_checks
