#pragma once
// A label that acts as a link: it reports the pointer entering and leaving,
// and takes a press so that the release comes back to it.

#include <QLabel>
#include <functional>

namespace quirewell {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    std::function<bool()> onMouseDown;  // true takes the press
    std::function<void()> onMouseUp;
    std::function<void()> onMouseEnter;
    std::function<void()> onMouseExit;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace quirewell
