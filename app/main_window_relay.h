#pragma once
// The bridge and the engine live as long as the application, the main window
// only while it is open: they read the settings through this relay, which
// passes to the open main window, or gives the design defaults when there is none.

#include "bridge/main_window_settings.h"

namespace quirewell {

class MainWindowRelay : public MainWindowSettings {
public:
    void setTarget(const MainWindowSettings* target) { target_ = target; }

    std::string markLengthText() const override { return current().markLengthText(); }
    std::string lineWeightText() const override { return current().lineWeightText(); }
    std::string bleedText() const override { return current().bleedText(); }
    std::string coordinateUnit() const override { return current().coordinateUnit(); }
    std::string weightUnit() const override { return current().weightUnit(); }
    std::string swatchName() const override { return current().swatchName(); }
    bool perFrame() const override { return current().perFrame(); }
    bool wholeSelection() const override { return current().wholeSelection(); }
    bool centreMarks() const override { return current().centreMarks(); }

private:
    const MainWindowSettings& current() const { return target_ ? *target_ : defaults_; }

    const MainWindowSettings* target_ = nullptr;
    SettingsValues defaults_;
};

}  // namespace quirewell
