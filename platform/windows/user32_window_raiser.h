#pragma once
// Restores a window and brings it to the front: ShowWindow(h, SW_RESTORE) then
// SetForegroundWindow(h), both looked up by name in User32 at every call, so
// that nothing is bound at start-up. A function that cannot be found is skipped.

#include <string>

#include "platform/window_raiser.h"

namespace quirewell::platform::windows {

class User32WindowRaiser : public WindowRaiser {
public:
    // The library can be named for tests; the program always uses User32.
    explicit User32WindowRaiser(std::wstring library = L"User32") : library_(std::move(library)) {}

    void activate(std::uintptr_t nativeHandle) override;

    // Which of the two functions the library exports by name.
    struct Lookup {
        bool libraryLoaded = false;
        bool showWindow = false;
        bool setForegroundWindow = false;
    };
    Lookup lookUp() const;

private:
    std::wstring library_;
};

}  // namespace quirewell::platform::windows
