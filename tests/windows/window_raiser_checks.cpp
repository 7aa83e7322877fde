// The window raise against the real User32, on a window of our own.

#include <windows.h>

#include "checks.h"
#include "platform/windows/user32_window_raiser.h"

namespace quirewell::windows_checks {

namespace {

// The window is made without WS_VISIBLE, so it starts hidden. STATIC is a predefined class, so no
// class has to be registered first.
HWND makeHiddenWindow() {
    return CreateWindowExW(0, L"STATIC", L"Quirewell raise check", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                           nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

void runWindowRaiserChecks(Checks& checks) {
    // Each flag is checked on its own, so a failure names which part of the lookup was missing.
    const auto user32 = platform::windows::User32WindowRaiser().lookUp();
    checks.expect(user32.libraryLoaded, "User32 loads by name");
    checks.expect(user32.showWindow, "ShowWindow is found by name in User32");
    checks.expect(user32.setForegroundWindow, "SetForegroundWindow is found by name in User32");

    // A library without the two functions: both are skipped, nothing fails.
    platform::windows::User32WindowRaiser withoutThem(L"kernel32");
    // kernel32 loads but exports neither function. This raiser therefore has a loaded library and
    // both lookups failing.
    const auto kernel32 = withoutThem.lookUp();
    checks.expect(kernel32.libraryLoaded && !kernel32.showWindow && !kernel32.setForegroundWindow,
                  "kernel32 has neither function");

    HWND window = makeHiddenWindow();
    // Every check below needs the window, so one failure is recorded and the group stops.
    if (!window) {
        checks.expect(false, "a window can be created", "CreateWindowExW failed");
        return;
    }
    // activate takes the handle as an integer.
    const auto handle = reinterpret_cast<std::uintptr_t>(window);
    withoutThem.activate(handle);
    // The window was never shown. If it is still hidden here, activate did nothing without the
    // functions.
    checks.expect(!IsWindowVisible(window), "without the functions the window is left as it was");

    platform::windows::User32WindowRaiser().activate(handle);
    checks.expect(IsWindowVisible(window), "a hidden window is shown");
    checks.expect(GetForegroundWindow() == window, "the shown window is in front");

    // Each state is set directly just before a raise, so minimised and maximised are tested apart
    // from each other.
    ShowWindow(window, SW_MINIMIZE);
    platform::windows::User32WindowRaiser().activate(handle);
    checks.expect(!IsIconic(window), "a minimised window is restored");

    ShowWindow(window, SW_MAXIMIZE);
    platform::windows::User32WindowRaiser().activate(handle);
    checks.expect(!IsZoomed(window), "a maximised window is restored");

    // Another window took the front; raising brings ours back.
    HWND other = makeHiddenWindow();
    ShowWindow(other, SW_SHOW);
    // The real SetForegroundWindow puts the second window in front, so ours is behind when
    // activate runs.
    SetForegroundWindow(other);
    platform::windows::User32WindowRaiser().activate(handle);
    checks.expect(GetForegroundWindow() == window, "a window behind another comes to the front");
    DestroyWindow(other);
    DestroyWindow(window);
}

}  // namespace quirewell::windows_checks
