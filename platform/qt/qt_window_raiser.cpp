/*
 * Finds the program's widget by its native id, then restores, raises and activates it; other ids
 * are ignored.
 */
#include "platform/qt/qt_window_raiser.h"

#include <QWidget>

namespace quirewell::platform {

void QtWindowRaiser::activate(std::uintptr_t nativeHandle) {
    QWidget* window = QWidget::find(static_cast<WId>(nativeHandle));
    if (!window) return;
    window->showNormal();
    window->raise();
    window->activateWindow();
}

}  // namespace quirewell::platform
