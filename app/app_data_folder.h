#pragma once
// Where default.xml lives: <per-user application data>/norvane/QRWL/default.xml.

#include <QString>

namespace quirewell {

// %APPDATA% on Windows, or the system's Roaming folder when it is empty or
// unset; on Linux $XDG_CONFIG_HOME, or ~/.config when unset.
QString perUserAppDataFolder();

// The settings file's path below the given application-data folder.
QString settingsFilePath(const QString& appDataFolder);

// Makes the folders "norvane" and "QRWL" where missing; on Linux also the
// application-data folder itself. A folder that is not an absolute path
// (none found) is refused. On failure answers false with the reason in *error.
bool makeSettingsFolders(const QString& appDataFolder, QString* error);

}  // namespace quirewell
