/*
 * Raises a window through ShowWindow and SetForegroundWindow. Each call loads the named library,
 * looks both functions up by name, and frees the library again when it returns. lookUp reports
 * which of the two functions that library exports, without calling either.
 */
#include "platform/windows/user32_window_raiser.h"

#include <windows.h>

namespace quirewell::platform::windows {

namespace {

constexpr int kRestore = 9;  // SW_RESTORE: out of minimised or maximised, and activated

using ShowWindowFn = BOOL(WINAPI*)(HWND, int);
using SetForegroundWindowFn = BOOL(WINAPI*)(HWND);

// Owns one LoadLibraryW handle and frees it on destruction; copying is barred so the module is
// freed only once.
class Library {
public:
    explicit Library(const std::wstring& name) : module_(LoadLibraryW(name.c_str())) {}
    ~Library() {
        if (module_) FreeLibrary(module_);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool loaded() const { return module_ != nullptr; }
    template <typename Fn>
    Fn function(const char* name) const {
        // A library that failed to load yields null for every function, so callers skip the call.
        if (!module_) return nullptr;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_;
};

}  // namespace

void User32WindowRaiser::activate(std::uintptr_t nativeHandle) {
    const Library user32(library_);
    const HWND window = reinterpret_cast<HWND>(nativeHandle);
    // Restoring runs before SetForegroundWindow, and each is skipped when it is not found.
    if (auto show = user32.function<ShowWindowFn>("ShowWindow")) show(window, kRestore);
    if (auto setForeground = user32.function<SetForegroundWindowFn>("SetForegroundWindow"))
        setForeground(window);
}

User32WindowRaiser::Lookup User32WindowRaiser::lookUp() const {
    const Library user32(library_);
    Lookup found;
    found.libraryLoaded = user32.loaded();
    found.showWindow = user32.function<ShowWindowFn>("ShowWindow") != nullptr;
    found.setForegroundWindow = user32.function<SetForegroundWindowFn>("SetForegroundWindow") != nullptr;
    return found;
}

}  // namespace quirewell::platform::windows
