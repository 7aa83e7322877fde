#pragma once
// Brings one of the program's own windows to the front by its native handle.

#include "platform/window_raiser.h"

namespace quirewell::platform {

class QtWindowRaiser : public WindowRaiser {
public:
    // A handle that names none of the program's windows is ignored.
    void activate(std::uintptr_t nativeHandle) override;
};

}  // namespace quirewell::platform
