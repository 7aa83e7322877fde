#pragma once
// The nine controls of the main window that the default-settings file stores,
// as the settings reader and writer see them. The main window implements this.

#include <string>

namespace quirewell {

class SettingsControls {
public:
    virtual ~SettingsControls() = default;
    // n = 1, 2, 3: TextField1 (mark length), TextField2 (line weight), TextField3 (bleed).
    virtual std::string textField(int n) const = 0;
    virtual void setTextField(int n, const std::string& text) = 0;
    // n = 1: RadioButton1 "個別", n = 2: RadioButton2 "全体".
    virtual bool radioButton(int n) const = 0;
    virtual void setRadioButton(int n, bool on) = 0;
    // CheckBox1 "必要".
    virtual bool checkBox() const = 0;
    virtual void setCheckBox(bool ticked) = 0;
    // ComboBox1's selected row, -1 when none.
    virtual int comboBoxIndex() const = 0;
    virtual void setComboBoxIndex(int row) = 0;
    // n = 1: PopupMenu1 (unit of lengths), n = 2: PopupMenu2 (unit of the line weight).
    virtual int popupMenuIndex(int n) const = 0;
    virtual void setPopupMenuIndex(int n, int row) = 0;
};

}  // namespace quirewell
