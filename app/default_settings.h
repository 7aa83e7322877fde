#pragma once
// default.xml: the main window's default settings, read when the window opens
// and saved by the menu command "初期記録".

#include <QString>

#include "app/app_data_folder.h"

namespace quirewell {

// The most UTF-16 units one of the main window's three text fields holds:
// QLineEdit's default maxLength, which Window1 leaves as it is.
inline constexpr qsizetype kTextFieldMaxLength = 32767;

// The largest default.xml the writer can make, and so the largest the reader
// takes. The serialiser writes one UTF-16 unit of a field as at most 6 bytes
// ("&quot;"; UTF-8 needs at most 3), and everything else in the file (tags,
// names, indentation and the six short values) stays well under 1024 bytes.
inline constexpr qsizetype kLargestSettingsFileBytes = 3 * kTextFieldMaxLength * 6 + 1024;

// How deep DefaultSettings nests its elements: qrwl > Coefficient > Item.
inline constexpr int kSettingsElementDepth = 3;

class SettingsControls;
namespace platform {
class DiskWrites;
class Prompts;
}

// Makes the settings folders, then applies the settings file to the controls,
// or writes the built-in default when there is no file (nothing applied then;
// a default that cannot be written whole leaves no file). A file that does not
// parse, or lacks what is read, gives "XML error: ..." and is left as it is,
// with nothing applied; so does a file larger than kLargestSettingsFileBytes,
// nested deeper than kSettingsElementDepth, or holding markup beyond what the
// writer makes (settingsMarkupProblem), which is refused before the XML parser
// sees it; folders or a file that cannot be made give "Save error: ...". The
// window goes on with whatever it holds. `disk` writes the default's bytes.
void readDefaultSettings(SettingsControls& controls, const QString& appDataFolder,
                         platform::Prompts& prompts);
void readDefaultSettings(SettingsControls& controls, const QString& appDataFolder, platform::Prompts& prompts,
                         const platform::DiskWrites& disk);

// Saves the nine values of the controls, replacing default.xml as a whole
// through a temporary file beside it (platform::replaceFile): the earlier file
// stays byte for byte unless every byte of the new one reached the disk, and
// any failure (no temporary file, a short write, a full disk, a failed sync or
// rename) is "Save error: <code>", the QFileDevice::FileError in decimal.
// Temporary files of that shape that a killed save left are removed first, and
// nothing else. What is about to be written first goes through the reader's
// own checks and must read back as the nine Items of the full file, in their
// places; anything else is "XML error: ..." and the file is not touched.
void saveDefaultSettings(const SettingsControls& controls, const QString& appDataFolder,
                         platform::Prompts& prompts);
void saveDefaultSettings(const SettingsControls& controls, const QString& appDataFolder, platform::Prompts& prompts,
                         const platform::DiskWrites& disk);

}  // namespace quirewell
