#pragma once
// A style for the main window's group boxes: the boxes are narrow and their
// titles long, and some styles (Windows' own among them) indent the title so
// far that its last character is cut off. This one moves such a title left,
// no further than the frame's corner, so that it shows whole.

#include <QProxyStyle>

namespace quirewell {

class GroupBoxTitleStyle : public QProxyStyle {
public:
    // Wraps the application's current style.
    GroupBoxTitleStyle();

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
};

// Gives the box a style of its own that keeps its title whole; the box owns it.
void keepTitleWhole(QWidget* groupBox);

}  // namespace quirewell
