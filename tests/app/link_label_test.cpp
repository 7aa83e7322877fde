/*
 * Checks LinkLabel's two colours, how it handles a mouse press and release, and how fitText makes
 * a URL fit a horizontal band. fitText should keep the designed geometry when the text fits.
 * Otherwise it should widen the label within the band, about its centre when centred. Before
 * cutting the text with an ellipsis, it should shrink the font, but no lower than the given
 * minimum.
 */
#include "common/widgets/link_label.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace quirewell {
namespace {

// A pixel size lets the fitText cases compare font().pixelSize() directly with 16 and with the
// minimum 10.
QFont pixels(int size) {
    QFont font;
    font.setPixelSize(size);
    return font;
}

TEST(LinkLabel, StartsInItsRestColourAndSwitchesToRedAndBack) {
    QWidget window;
    // Hover is red whatever the rest colour, and showRestColour returns to that rest colour.
    for (const QColor rest : {QColor(255, 255, 255), QColor(0, 0, 255)}) {
        LinkLabel link("https://q.jp", rest, &window);
        EXPECT_EQ(link.textColour(), rest);
        link.showHoverColour();
        EXPECT_EQ(link.textColour(), QColor(255, 0, 0));
        link.showRestColour();
        EXPECT_EQ(link.textColour(), rest);
    }
}

TEST(LinkLabel, TakesThePressAndReportsTheReleaseWhereverItHappens) {
    QWidget window;
    LinkLabel link("https://q.jp", Qt::blue, &window);
    link.setGeometry(10, 10, 100, 20);
    window.show();
    QSignalSpy released(&link, &LinkLabel::released);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Starting unaccepted means the check below shows the label itself accepted the press.
    press.setAccepted(false);
    QApplication::sendEvent(&link, &press);
    EXPECT_TRUE(press.isAccepted());
    EXPECT_EQ(released.count(), 0);

    // The release lands far outside the 100 × 20 label and still emits released once.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(500, -40));
    EXPECT_EQ(released.count(), 1);
}

TEST(LinkLabel, FitTextGrowsThenShrinksThenCuts) {
    const QString shortText = "https://q.jp";
    const QString medium = "https://www.norvane.example";
    const QString huge = "https://updates.a-rather-long-server-name.example:44321/and/more";
    const struct {
        const char* what;
        QString text;
        Qt::Alignment alignment;
        // design is x, y, width, height; the centred case is centred at x 200 and may widen only
        // between 72 and 330.
        QRect design;
        int bandLeft, bandRight;
        bool sameGeometry;  // it fitted as designed
        bool whole;         // no "…"
    } cases[] = {
        {"fits", shortText, Qt::AlignLeft, {20, 160, 153, 20}, 20, 194, true, true},
        {"grows right", medium, Qt::AlignLeft, {20, 160, 153, 20}, 20, 194, false, true},
        {"grows about its centre", medium, Qt::AlignHCenter, {121, 42, 160, 20}, 72, 330, false, true},
        {"cut at the end", huge, Qt::AlignLeft, {20, 160, 153, 20}, 20, 194, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        LinkLabel link(c.text, Qt::white, &window);
        link.setFont(pixels(16));
        link.setAlignment(c.alignment | Qt::AlignVCenter);
        link.setGeometry(c.design);
        // The last argument is the smallest pixel size the font may shrink to.
        link.fitText(c.bandLeft, c.bandRight, 10);

        const QRect box = link.geometry();
        EXPECT_EQ(box.top(), c.design.top());
        EXPECT_EQ(box.height(), c.design.height());
        EXPECT_GE(box.left(), c.bandLeft);
        EXPECT_LE(box.left() + box.width(), c.bandRight);
        EXPECT_LE(QFontMetrics(link.font()).horizontalAdvance(link.text()), box.width());
        EXPECT_GE(link.font().pixelSize(), 10);
        if (c.sameGeometry) {
            EXPECT_EQ(box, c.design);
            EXPECT_EQ(link.font().pixelSize(), 16);
        }
        // Once the box spans the whole band it cannot stay centred, so the centre is checked only
        // below that width.
        if (c.alignment == Qt::AlignHCenter && box.width() < c.bandRight - c.bandLeft) {
            EXPECT_LE(std::abs(box.center().x() - c.design.center().x()), 1) << "stays centred";
        }
        if (c.whole) {
            EXPECT_EQ(link.text(), c.text);
        } else {
            EXPECT_TRUE(link.text().endsWith(QChar(0x2026))) << link.text().toStdString();
        }
    }
}

}  // namespace
}  // namespace quirewell
