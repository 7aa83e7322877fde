#pragma once
// default.xml: the main window's default settings, read when the window opens
// and saved by the menu command "初期記録".

#include <QString>

#include "app/app_data_folder.h"

namespace quirewell {

class SettingsControls;
namespace platform {
class Prompts;
}

// Makes the settings folders, then applies the settings file to the controls,
// or writes the built-in default when there is no file (nothing applied then).
// A file that does not parse, or lacks what is read, gives "XML error: ..." and
// is left as it is, with nothing applied; folders or a file that cannot be made
// give "Save error: ...". The window goes on with whatever it holds.
void readDefaultSettings(SettingsControls& controls, const QString& appDataFolder,
                         platform::Prompts& prompts);

// Saves the nine values of the controls, replacing default.xml as a whole: the
// earlier file stays intact unless the new one was written completely.
void saveDefaultSettings(const SettingsControls& controls, const QString& appDataFolder,
                         platform::Prompts& prompts);

}  // namespace quirewell
