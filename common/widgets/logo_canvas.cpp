/*
 * Stores the picture and repaints on each change. It paints the picture scaled into the widget's
 * whole rect and emits each press position in widget coordinates, as whole pixels.
 */
#include "common/widgets/logo_canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace quirewell {

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) {}

void LogoCanvas::setPicture(const QIcon& picture) {
    picture_ = picture;
    update();
}

void LogoCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    picture_.paint(&painter, rect());
}

void LogoCanvas::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseDown(at.x(), at.y());
}

}  // namespace quirewell
