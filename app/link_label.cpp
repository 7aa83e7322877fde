/*
 * Forwards the label's mouse events to optional callbacks, and skips any callback that is empty. A
 * press is taken only when onMouseDown exists and returns true; otherwise QLabel handles it. A
 * release always runs onMouseUp and is accepted. Enter and leave run their callback before the
 * base handler.
 */
#include "update/link_label.h"

#include <QMouseEvent>

namespace quirewell {

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown && onMouseDown())
        event->accept();
    else
        QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Wherever the pointer is now: the press was ours.
    if (onMouseUp) onMouseUp();
    event->accept();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    if (onMouseEnter) onMouseEnter();
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    if (onMouseExit) onMouseExit();
    QLabel::leaveEvent(event);
}

}  // namespace quirewell
