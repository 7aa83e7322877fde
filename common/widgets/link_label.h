#pragma once
// A label that acts as a link to the maker's home page, shared by the about
// and update windows: red under the pointer and its own colour elsewhere
// (white on the about backdrop, blue in the update window). It takes every
// press, so the release comes back to it wherever the pointer is then.

#include <QColor>
#include <QLabel>

namespace quirewell {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, const QColor& restColour, QWidget* parent = nullptr);

    static QColor hoverColour() { return QColor(255, 0, 0); }
    QColor restColour() const { return restColour_; }
    QColor textColour() const;

    void showHoverColour() { setTextColour(hoverColour()); }
    void showRestColour() { setTextColour(restColour_); }

    // Keeps the whole text readable when the server's address makes it wider
    // than the label: the label first grows inside [bandLeft, bandRight] (a
    // centred label around its centre, another to the right), then its font
    // shrinks down to smallestPixelSize, and only then is the text cut at the
    // end with "…".
    void fitText(int bandLeft, int bandRight, int smallestPixelSize);

signals:
    void entered();
    void left();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setTextColour(const QColor& colour);
    int neededWidth(const QFont& font) const;

    QColor restColour_;
};

}  // namespace quirewell
