#pragma once
// What the bridge and the engine read of the main window's controls, at the
// moment they need it. The main window implements this; tests use SettingsValues.

#include <string>

namespace quirewell {

class MainWindowSettings {
public:
    virtual ~MainWindowSettings() = default;
    virtual std::string markLengthText() const = 0;  // TextField1, coordinate unit
    virtual std::string lineWeightText() const = 0;  // TextField2, in weightUnit()
    virtual std::string bleedText() const = 0;       // TextField3, coordinate unit
    virtual std::string coordinateUnit() const = 0;  // PopupMenu1: "pt", "mm", "in"
    virtual std::string weightUnit() const = 0;      // PopupMenu2: "pt", "mm"
    virtual std::string swatchName() const = 0;      // ComboBox1 text
    virtual bool perFrame() const = 0;               // RadioButton1 "個別"
    virtual bool wholeSelection() const = 0;         // RadioButton2 "全体"
    virtual bool centreMarks() const = 0;            // CheckBox1 "必要"
};

// Plain values, with the main window's design defaults.
struct SettingsValues : MainWindowSettings {
    std::string markLength = "10";
    std::string lineWeight = "0.2";
    std::string bleed = "3";
    std::string unit = "mm";
    std::string weightUnitText = "pt";
    std::string swatch = "Registration";
    bool radioPerFrame = true;
    bool radioWhole = false;
    bool centre = true;

    std::string markLengthText() const override { return markLength; }
    std::string lineWeightText() const override { return lineWeight; }
    std::string bleedText() const override { return bleed; }
    std::string coordinateUnit() const override { return unit; }
    std::string weightUnit() const override { return weightUnitText; }
    std::string swatchName() const override { return swatch; }
    bool perFrame() const override { return radioPerFrame; }
    bool wholeSelection() const override { return radioWhole; }
    bool centreMarks() const override { return centre; }
};

}  // namespace quirewell
