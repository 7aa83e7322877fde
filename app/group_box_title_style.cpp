#include "app/group_box_title_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace quirewell {

namespace {
// Room kept between the box's edge and its title, for the frame's corner.
constexpr int kCornerRoom = 2;
}  // namespace

GroupBoxTitleStyle::GroupBoxTitleStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QRect GroupBoxTitleStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                         SubControl subControl, const QWidget* widget) const {
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || subControl != SC_GroupBoxLabel || box == nullptr) return rect;
    if (rect.right() <= option->rect.right() - kCornerRoom) return rect;
    // Too wide: drop the blank some styles add after the title, then move left.
    const int textWidth = option->fontMetrics.horizontalAdvance(box->text) + 1;
    if (rect.width() > textWidth) rect.setWidth(textWidth);
    const int overflow = rect.right() - (option->rect.right() - kCornerRoom);
    const int room = rect.left() - (option->rect.left() + kCornerRoom);
    if (overflow > 0 && room > 0) rect.translate(-std::min(overflow, room), 0);
    return rect;
}

void keepTitleWhole(QWidget* groupBox) {
    auto* style = new GroupBoxTitleStyle;
    style->setParent(groupBox);
    groupBox->setStyle(style);
}

}  // namespace quirewell
