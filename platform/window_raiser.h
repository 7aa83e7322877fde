#pragma once
// Brings a window to the foreground: ShowWindow(h, 9) then SetForegroundWindow(h)
// on Windows; raise and activate on Linux.

#include <cstdint>

namespace quirewell::platform {

class WindowRaiser {
public:
    virtual ~WindowRaiser() = default;
    virtual void activate(std::uintptr_t nativeHandle) = 0;
};

}  // namespace quirewell::platform
