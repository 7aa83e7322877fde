#pragma once
// Every message box and dialog of the program goes through here, so that tests
// can answer them and nothing blocks.

#include <string>

namespace quirewell::platform {

// How the three-button dialog was closed.
enum class DialogChoice { Action, Cancel, Closed };

struct ThreeButtonDialog {
    std::string title;
    std::string message;
    std::string explanation;
    int iconCode = 0;
    std::string actionCaption;  // shown when not empty
    bool showCancel = true;     // with the platform's own caption
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // A modal one-button message box; returns when the user closed it.
    virtual void message(const std::string& text) = 0;
    virtual DialogChoice dialog(const ThreeButtonDialog& dialog) = 0;
};

}  // namespace quirewell::platform
