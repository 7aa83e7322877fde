#pragma once
// The texts and value rules of default.xml, apart from any XML library: the
// built-in default file, the text the writer parses before saving, and how a
// stored value maps to a control and back.

#include <string>
#include <string_view>
#include <vector>

namespace quirewell {

class SettingsControls;

// Positions 0 to 8 of a full settings set; the built-in default has the first seven.
inline constexpr int kSettingsItemCount = 9;
inline constexpr int kBuiltInItemCount = 7;

// The control name stored with the value at each position.
const char* settingsItemName(int position);

// The built-in default, written when there is no settings file: 361 bytes,
// twelve lines joined by LF, no line end after the last.
const std::string& builtInDefaultSettingsText();

// The nine values of the controls, positions 0 to 8, as the file stores them.
std::vector<std::string> collectSettingsValues(const SettingsControls& controls);

// The fourteen-line text (CR LF joins, no final line end) with each value put
// between the quotes of its value attribute as it is, unescaped.
std::string settingsWriterText(const std::vector<std::string>& values);

// Radio buttons and the check box: only the exact text "0" is off.
bool settingValueIsOn(std::string_view value);
// The swatch row as stored: an index above 4 is stored as "0".
std::string swatchIndexValue(int row);
// The stored swatch value read as a decimal number, truncated toward zero.
int swatchRowFromValue(std::string_view value);
// A stored pop-up row read as a whole number; text that is no number gives 0.
int popupRowFromValue(std::string_view value);

// Applies a settings set read from the file: positions 0 to 6, then 7 and 8
// when there are nine values. Throws std::invalid_argument for any other count.
void applySettingsValues(SettingsControls& controls, const std::vector<std::string>& values);

}  // namespace quirewell
