#pragma once
// A canvas that paints a picture over its whole area and reports mouse presses.

#include <QIcon>
#include <QWidget>

namespace quirewell {

class LogoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit LogoCanvas(QWidget* parent = nullptr);

    void setPicture(const QIcon& picture);
    const QIcon& picture() const { return picture_; }

signals:
    void mouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QIcon picture_;
};

}  // namespace quirewell
