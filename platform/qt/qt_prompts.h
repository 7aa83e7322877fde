#pragma once
// Message boxes and the version dialog as QMessageBox.

#include "platform/prompts.h"

namespace quirewell::platform {

class QtPrompts : public Prompts {
public:
    void message(const std::string& text) override;
    DialogChoice dialog(const ThreeButtonDialog& dialog) override;
};

}  // namespace quirewell::platform
