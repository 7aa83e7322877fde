// Draws the program's pictures as vectors at each scale, so every size is sharp.
//   make_pictures <output folder>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// A registration target: a ring with a cross through it and a filled centre.
void drawRegistration(QPainter& p, QPointF c, qreal r, const QColor& colour, qreal pen) {
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawLine(QPointF(c.x() - r * 1.45, c.y()), QPointF(c.x() + r * 1.45, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - r * 1.45), QPointF(c.x(), c.y() + r * 1.45));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r * 0.38, r * 0.38);
}

// A Japanese-style corner mark outside a trim corner: an L at the bleed
// distance, and beside each of its arms a line in line with the trim edge.
// (dx, dy) points from the corner into the page.
void drawCornerMark(QPainter& p, QPointF corner, int dx, int dy, qreal len, qreal gap,
                    const QColor& colour, qreal pen) {
    const qreal x = corner.x(), y = corner.y();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QPainterPath outer;
    outer.moveTo(x - dx * (gap + len), y - dy * gap);
    outer.lineTo(x - dx * gap, y - dy * gap);
    outer.lineTo(x - dx * gap, y - dy * (gap + len));
    p.drawPath(outer);
    p.drawLine(QPointF(x - dx * (gap + len), y), QPointF(x - dx * gap, y));
    p.drawLine(QPointF(x, y - dy * (gap + len)), QPointF(x, y - dy * gap));
}

QImage logo(int scale) {
    const int size = 48 * scale;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    // Tile: deep ink blue with a soft top light.
    QLinearGradient tile(0, 0, 0, 48);
    tile.setColorAt(0, QColor(0x2b, 0x4a, 0x7a));
    tile.setColorAt(1, QColor(0x13, 0x22, 0x3d));
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

    // The trimmed page the marks stand around.
    const QRectF page(15, 15, 18, 18);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRect(page);

    const QColor markColour(0xf4, 0xf7, 0xfb);
    const qreal pen = 1.6;
    const qreal len = 6.0, gap = 3.5;
    drawCornerMark(p, page.topLeft(), 1, 1, len, gap, markColour, pen);
    drawCornerMark(p, page.topRight(), -1, 1, len, gap, markColour, pen);
    drawCornerMark(p, page.bottomLeft(), 1, -1, len, gap, markColour, pen);
    drawCornerMark(p, page.bottomRight(), -1, -1, len, gap, markColour, pen);

    // Registration target in process magenta on the page centre.
    drawRegistration(p, page.center(), 5.2, QColor(0xff, 0x3d, 0x9a), 1.5);
    return image;
}

QImage backdrop(int scale) {
    const int w = 300, h = 200;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);

    QLinearGradient sky(0, 0, w, h);
    sky.setColorAt(0, QColor(0x1c, 0x30, 0x52));
    sky.setColorAt(1, QColor(0x08, 0x0d, 0x1a));
    p.fillRect(QRectF(0, 0, w, h), sky);

    // A faint glow behind the name.
    QRadialGradient glow(QPointF(95, 95), 140);
    glow.setColorAt(0, QColor(0x3a, 0x6d, 0xb5, 70));
    glow.setColorAt(1, QColor(0x3a, 0x6d, 0xb5, 0));
    p.fillRect(QRectF(0, 0, w, h), glow);

    // A sheet with its crop marks, large and faint, on the right.
    const QColor faint(255, 255, 255, 38);
    const QRectF sheet(210, 56, 58, 78);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawRect(sheet);
    drawCornerMark(p, sheet.topLeft(), 1, 1, 10, 5, faint, 1.2);
    drawCornerMark(p, sheet.topRight(), -1, 1, 10, 5, faint, 1.2);
    drawCornerMark(p, sheet.bottomLeft(), 1, -1, 10, 5, faint, 1.2);
    drawCornerMark(p, sheet.bottomRight(), -1, -1, 10, 5, faint, 1.2);
    drawRegistration(p, QPointF(sheet.right() + 17, sheet.center().y()), 4.5, faint, 1.0);

    // The product name and what it does.
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(30);
    name.setWeight(QFont::DemiBold);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(name);
    p.setPen(QColor(0xf4, 0xf7, 0xfb));
    p.drawText(QPointF(20, 100), QStringLiteral("Quirewell"));

    p.setPen(QPen(QColor(0xff, 0x3d, 0x9a), 2));
    p.drawLine(QPointF(22, 112), QPointF(72, 112));

    QFont tag(QStringLiteral("DejaVu Sans"));
    tag.setPixelSize(11);
    p.setFont(tag);
    p.setPen(QColor(0xc8, 0xd4, 0xe6));
    p.drawText(QPointF(22, 131), QStringLiteral("Crop marks for InDesign"));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const char* suffixes[] = {"", "@2x", "@3x"};
    for (int scale = 1; scale <= 3; ++scale) {
        const QString suffix = QString::fromLatin1(suffixes[scale - 1]);
        if (!logo(scale).save(out + "/QRWL48" + suffix + ".png") ||
            !backdrop(scale).save(out + "/QRWLinfo" + suffix + ".png")) {
            std::fprintf(stderr, "could not write the pictures to %s\n", argv[1]);
            return 1;
        }
    }
    return 0;
}
