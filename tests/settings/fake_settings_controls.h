#pragma once
// The nine stored controls as plain fields, starting at the main window's
// design values, with a log of every change the settings code makes.

#include <string>
#include <vector>

#include "app/logic/settings_controls.h"

namespace quirewell::testing {

class FakeSettingsControls : public SettingsControls {
public:
    std::string text[3] = {"10", "0.2", "3"};
    bool radio[2] = {true, false};
    bool check = true;
    int combo = 0;
    int popup[2] = {1, 0};  // "mm" for lengths, "pt" for the weight
    std::vector<std::string> changes;

    // The nine values in the file's order, to compare whole sets at once.
    std::vector<std::string> values() const {
        auto onOff = [](bool on) { return std::string(on ? "1" : "0"); };
        return {text[0], text[1], text[2], onOff(radio[0]), onOff(radio[1]), onOff(check),
                std::to_string(combo), std::to_string(popup[0]), std::to_string(popup[1])};
    }

    std::string textField(int n) const override { return text[n - 1]; }
    void setTextField(int n, const std::string& t) override {
        text[n - 1] = t;
        changes.push_back("TextField" + std::to_string(n));
    }
    bool radioButton(int n) const override { return radio[n - 1]; }
    void setRadioButton(int n, bool on) override {
        radio[n - 1] = on;
        changes.push_back("RadioButton" + std::to_string(n));
    }
    bool checkBox() const override { return check; }
    void setCheckBox(bool ticked) override {
        check = ticked;
        changes.push_back("CheckBox1");
    }
    int comboBoxIndex() const override { return combo; }
    void setComboBoxIndex(int row) override {
        combo = row;
        changes.push_back("ComboBox1");
    }
    int popupMenuIndex(int n) const override { return popup[n - 1]; }
    void setPopupMenuIndex(int n, int row) override {
        popup[n - 1] = row;
        changes.push_back("PopupMenu" + std::to_string(n));
    }
};

}  // namespace quirewell::testing
