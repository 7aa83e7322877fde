/*
 * Converts between the controls and default.xml values through SettingsControls, with position i
 * of every value vector matching kItemNames[i]. collectSettingsValues and settingsWriterText go
 * from controls to file text. applySettingsValues goes back, taking seven values (the built-in
 * default) or nine. The reading helpers turn odd stored text into a row number rather than
 * failing.
 */
#include "app/logic/settings_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "app/logic/settings_controls.h"

namespace quirewell {

namespace {

// This order gives the positions that collectSettingsValues, settingsWriterText and
// applySettingsValues all use.
constexpr const char* kItemNames[kSettingsItemCount] = {
    "TextField1", "TextField2", "TextField3", "RadioButton1", "RadioButton2",
    "CheckBox1",  "ComboBox1",  "PopupMenu1", "PopupMenu2",
};

// The number parsers take no leading blanks; the stored values may have them.
std::string_view skipLeadingBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' ||
                               text[i] == '\n'))
        ++i;
    text.remove_prefix(i);
    // std::from_chars refuses a leading "+", so one plus after the blanks is dropped: " +3"
    // becomes "3".
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return text;
}

}  // namespace

const char* settingsItemName(int position) {
    if (position < 0 || position >= kSettingsItemCount)
        throw std::out_of_range("settings item position");
    return kItemNames[position];
}

const std::string& builtInDefaultSettingsText() {
    // Built on first call. It has seven Items and no PopupMenu entries, matching
    // kBuiltInItemCount.
    static const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<qrwl>\n"
        "<Coefficient name=\"Default\">\n"
        "<Item name=\"TextField1\" value=\"10\" />\n"
        "<Item name=\"TextField2\" value=\"0.2\" />\n"
        "<Item name=\"TextField3\" value=\"3\" />\n"
        "<Item name=\"RadioButton1\" value=\"1\" />\n"
        "<Item name=\"RadioButton2\" value=\"0\" />\n"
        "<Item name=\"CheckBox1\" value=\"1\" />\n"
        "<Item name=\"ComboBox1\" value=\"0\" />\n"
        "</Coefficient>\n"
        "</qrwl>";
    return text;
}

std::vector<std::string> collectSettingsValues(const SettingsControls& controls) {
    auto onOff = [](bool on) { return std::string(on ? "1" : "0"); };
    return {
        controls.textField(1),
        controls.textField(2),
        controls.textField(3),
        onOff(controls.radioButton(1)),
        onOff(controls.radioButton(2)),
        onOff(controls.checkBox()),
        swatchIndexValue(controls.comboBoxIndex()),
        std::to_string(controls.popupMenuIndex(1)),
        std::to_string(controls.popupMenuIndex(2)),
    };
}

std::string settingsWriterText(const std::vector<std::string>& values) {
    if (values.size() != static_cast<std::size_t>(kSettingsItemCount))
        throw std::invalid_argument("the writer takes nine settings values");
    const std::string crlf = "\r\n";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + crlf + "<qrwl>" + crlf +
                       "<Coefficient name=\"Default\">" + crlf;
    for (int i = 0; i < kSettingsItemCount; ++i) {
        text += "<Item name=\"";
        text += kItemNames[i];
        text += "\" value=\"" + values[i] + "\" />" + crlf;
    }
    text += "</Coefficient>" + crlf + "</qrwl>";
    return text;
}

// Anything but exactly "0" is on, including "" and " 0".
bool settingValueIsOn(std::string_view value) { return value != "0"; }

std::string swatchIndexValue(int row) { return row > 4 ? "0" : std::to_string(row); }

int swatchRowFromValue(std::string_view value) {
    const std::string_view text = skipLeadingBlanks(value);
    double number = 0;
    // Reads the longest number at the front: "2.9" gives 2, "1e3" gives 1000 and "3abc" gives 3.
    // "inf", "nan" and values out of double range give 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || !std::isfinite(number)) return 0;
    number = std::trunc(number);
    // Clamped, so "1e12" gives INT_MAX.
    if (number < INT_MIN) return INT_MIN;
    if (number > INT_MAX) return INT_MAX;
    return static_cast<int>(number);
}

int popupRowFromValue(std::string_view value) {
    const std::string_view text = skipLeadingBlanks(value);
    int number = 0;
    // Reads only whole digits, so "2.9" gives 2. Text with no leading number, or one that
    // overflows int, gives 0.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return result.ec == std::errc() ? number : 0;
}

void applySettingsValues(SettingsControls& controls, const std::vector<std::string>& values) {
    if (values.size() != static_cast<std::size_t>(kBuiltInItemCount) &&
        values.size() != static_cast<std::size_t>(kSettingsItemCount))
        throw std::invalid_argument("a settings set has seven or nine values");
    controls.setTextField(1, values[0]);
    controls.setTextField(2, values[1]);
    controls.setTextField(3, values[2]);
    controls.setRadioButton(1, settingValueIsOn(values[3]));
    controls.setRadioButton(2, settingValueIsOn(values[4]));
    controls.setCheckBox(settingValueIsOn(values[5]));
    controls.setComboBoxIndex(swatchRowFromValue(values[6]));
    // Seven values leave both pop-ups as they were.
    if (values.size() == static_cast<std::size_t>(kSettingsItemCount)) {
        controls.setPopupMenuIndex(1, popupRowFromValue(values[7]));
        controls.setPopupMenuIndex(2, popupRowFromValue(values[8]));
    }
}

}  // namespace quirewell
