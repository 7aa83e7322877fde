/*
 * Implements the link label. The constructor fixes plain, non-selectable text with a pointing-hand
 * cursor and shows the rest colour. Both colours are set through the palette's WindowText role.
 * fitText widens the label, then shrinks the font, then elides the text. The mouse and hover
 * handlers only turn events into the entered, left and released signals.
 */
#include "common/widgets/link_label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>

namespace quirewell {

namespace {
// What QLabel keeps free beside its text.
constexpr int kTextMargin = 4;
}  // namespace

LinkLabel::LinkLabel(const QString& text, const QColor& restColour, QWidget* parent)
    : QLabel(text, parent), restColour_(restColour) {
    // Plain text format keeps an address containing markup characters from being read as rich
    // text.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setCursor(Qt::PointingHandCursor);
    showRestColour();
}

QColor LinkLabel::textColour() const { return palette().color(QPalette::WindowText); }

void LinkLabel::setTextColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

int LinkLabel::neededWidth(const QFont& font) const {
    return QFontMetrics(font).horizontalAdvance(text()) + kTextMargin;
}

void LinkLabel::fitText(int bandLeft, int bandRight, int smallestPixelSize) {
    QFont font = this->font();
    if (neededWidth(font) <= width()) return;
    // A font set in points reports pixelSize -1, so it is switched to its real pixel size before
    // the loop below steps it down one pixel at a time.
    if (font.pixelSize() < 0) font.setPixelSize(QFontInfo(font).pixelSize());

    const int bandWidth = bandRight - bandLeft;
    // The label grows only as far as the text needs and never past the band. For example, a band
    // 300 wide and a need of 340 give 300.
    const int grown = std::min(neededWidth(font), bandWidth);
    // Example: a centred label whose centre is at 150, grown to 200, in the band 0..400 gets left
    // = clamp(50, 0, 200) = 50.
    const int left = alignment() & Qt::AlignHCenter
                         ? std::clamp(geometry().center().x() - grown / 2, bandLeft, bandRight - grown)
                         : std::clamp(x(), bandLeft, bandRight - grown);
    setGeometry(left, y(), grown, height());

    // Each step sets the font on the label so that the next width check and the painted text
    // agree. The loop stops at smallestPixelSize even if the text still does not fit.
    while (neededWidth(font) > width() && font.pixelSize() > smallestPixelSize) {
        font.setPixelSize(font.pixelSize() - 1);
        setFont(font);
    }
    if (neededWidth(font) > width())
        setText(QFontMetrics(font).elidedText(text(), Qt::ElideRight, width() - kTextMargin));
}

void LinkLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // released is emitted for every release, including one outside the label. Receivers decide
    // whether it counts.
    emit released();
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered();
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit left();
}

}  // namespace quirewell
