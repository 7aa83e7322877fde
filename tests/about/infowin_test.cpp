/*
 * Tests the about window, InfoWin. They check its fixed 300 by 200 size without window buttons,
 * and where its Close button, version line and home-page link stand. They check how the version
 * and link texts are built and how the link fits beside the button. They cover its hover colours,
 * that releasing a press on the link opens the full home page through a FakeUrlOpener, and that
 * closing destroys the window. Finally they check that the backdrop picture fills the window and
 * loads once however often it opens.
 */
#include "app/infowin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "common/widgets/link_label.h"
#include "app/pictures.h"
#include "support/fake_platform.h"
#include <quirewell_config.h>

namespace quirewell {
namespace {

using testing::FakeUrlOpener;

const QString kHome = QStringLiteral("https://www.norvane.example/");

// Closed windows delete themselves through posted DeferredDelete events; dispatching those here
// destroys them without running an event loop.
void destroyClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// Sends a synthetic enter event at (5, 5) inside w, as the pointer arriving would.
void enter(QWidget* w) {
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &event);
}

void leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(w, &event);
}

class AboutWindow : public ::testing::Test {
protected:
    AppInfo app;
    FakeUrlOpener opener;
    // QPointer turns null when the window destroys itself, so TearDown's delete is then harmless.
    QPointer<InfoWin> win;

    // The constructor shows the window, so each test starts with it visible.
    void SetUp() override { win = new InfoWin(app, opener, kHome); }
    void TearDown() override {
        delete win.data();
        // Flushes deletions posted by windows closed during the test.
        destroyClosedWindows();
    }
};

TEST_F(AboutWindow, IsAFixedSizeWindowWithoutWindowButtonsShownAtOnce) {
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(win->isWindow());
    EXPECT_EQ(win->size(), QSize(300, 200));
    EXPECT_EQ(win->minimumSize(), QSize(300, 200));
    EXPECT_EQ(win->maximumSize(), QSize(300, 200));
    EXPECT_TRUE(win->windowTitle().isEmpty());
    EXPECT_TRUE(win->testAttribute(Qt::WA_DeleteOnClose));
    const Qt::WindowFlags flags = win->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowFullscreenButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << button;
}

// A short address keeps the link in its design box, 153 wide with a 16-pixel font, so the
// geometries below hold exactly.
TEST_F(AboutWindow, ControlsStandWhereTheLayoutPutsThem) {
    // An address that fits the link's design width.
    InfoWin shortLink(app, opener, "https://q.jp/");
    struct Case { QWidget* control; QRect geometry; };
    const Case cases[] = {
        {shortLink.PushButton1(), QRect(200, 160, 80, 20)},
        {shortLink.Label1(), QRect(27, 9, 253, 20)},
        {shortLink.Label2(), QRect(20, 160, 153, 20)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->parentWidget(), &shortLink);
        EXPECT_EQ(c.control->geometry(), c.geometry) << c.control->objectName().toStdString();
        EXPECT_TRUE(c.control->isVisible());
        EXPECT_TRUE(c.control->isEnabled());
        EXPECT_TRUE(c.control->toolTip().isEmpty());
    }
    EXPECT_EQ(shortLink.Label2()->font().pixelSize(), 16);
    EXPECT_EQ(win->PushButton1()->text(), "Close");
    EXPECT_FALSE(win->PushButton1()->isDefault());
    EXPECT_FALSE(win->PushButton1()->autoDefault());
}

TEST_F(AboutWindow, VersionLineIsWhiteRightAlignedSixteen) {
    const QLabel* label = win->Label1();
    // The default AppInfo gives version 3.0.0.
    EXPECT_EQ(label->text(), "Ver.3.0.0 for Windows OS");
    EXPECT_EQ(textColour(label), QColor(255, 255, 255));
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignRight));
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_FALSE(label->font().bold());
    EXPECT_FALSE(label->font().italic());
    EXPECT_FALSE(label->font().underline());
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_FALSE(label->wordWrap());
    EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
}

TEST_F(AboutWindow, VersionLineIsBuiltFromTheVersionNumbers) {
    AppInfo other;
    other.MajorVersion = 10;
    other.MinorVersion = 2;
    other.BugVersion = 11;
    InfoWin w(other, opener, kHome);
    // Major, minor and bug numbers join with dots: 10, 2, 11 gives Ver.10.2.11.
    EXPECT_EQ(w.Label1()->text(), "Ver.10.2.11 for Windows OS");
}

TEST_F(AboutWindow, LinkShowsTheAddressWithoutItsFinalSlash) {
    const QLabel* label = win->Label2();
    EXPECT_EQ(label->text(), "https://www.norvane.example");
    EXPECT_EQ(textColour(label), QColor(255, 255, 255));
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignLeft));
    EXPECT_TRUE(label->font().underline());
    EXPECT_FALSE(label->font().bold());

    InfoWin withPort(app, opener, "https://127.0.0.1:8443/");
    // Only the final slash goes; the port stays.
    EXPECT_EQ(withPort.Label2()->text(), "https://127.0.0.1:8443");
}

// The link stands left of "Close": a longer address takes the room up to the
// button, then a smaller font, and is cut only when even that is not enough.
TEST_F(AboutWindow, TheHomePageAddressShowsWholeBesideTheButton) {
    const struct {
        const char* home;
        bool whole;
    } cases[] = {
        {"https://www.norvane.example/", true},  // the program's own default
        {"https://127.0.0.1:54321/", true},
        {"https://updates.a-rather-long-server-name.example:44321/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        InfoWin w(app, opener, c.home);
        const QLabel* link = w.Label2();
        const QRect box = link->geometry();
        EXPECT_EQ(box.left(), 20);
        EXPECT_EQ(box.top(), 160);
        // The box ends left of the Close button's left edge, and the drawn text fits inside it.
        EXPECT_LT(box.right(), w.PushButton1()->geometry().left());
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), box.width());
        // Shrinking stops at 10 pixels; the long third address is then cut and ends in an
        // ellipsis, U+2026.
        EXPECT_GE(link->font().pixelSize(), 10);
        EXPECT_TRUE(link->font().underline());
        QString full = c.home;
        // The expected whole text is the address less its final slash.
        full.chop(1);
        if (c.whole) {
            EXPECT_EQ(link->text(), full);
        } else {
            EXPECT_TRUE(link->text().endsWith(QChar(0x2026))) << link->text().toStdString();
        }
    }
}

TEST_F(AboutWindow, LinkTurnsRedUnderThePointerAndWhiteAgainWhenItLeaves) {
    QLabel* link = win->Label2();
    enter(link);
    EXPECT_EQ(textColour(link), QColor(255, 0, 0));
    // A click leaves it red while the pointer stays over it.
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(textColour(link), QColor(255, 0, 0));
    leave(link);
    EXPECT_EQ(textColour(link), QColor(255, 255, 255));
    // The version line keeps its white throughout.
    EXPECT_EQ(textColour(win->Label1()), QColor(255, 255, 255));
}

TEST_F(AboutWindow, ReleaseOpensTheFullHomePageEvenOutsideTheLink) {
    QLabel* link = win->Label2();
    // The press lands inside the link; the release at (400, -50) lies outside it and still opens
    // the address, final slash included.
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(opener.opened.empty()) << "the press alone opens nothing";
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(400, -50));
    EXPECT_EQ(opener.opened, std::vector<std::string>{kHome.toStdString()});
}

TEST_F(AboutWindow, ClicksElsewhereOpenNothing) {
    QTest::mouseClick(win->Label1(), Qt::LeftButton);
    // One click on the version line and one on the bare window centre.
    QTest::mouseClick(win.data(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_TRUE(opener.opened.empty());
}

TEST_F(AboutWindow, CloseButtonClosesAndDestroysTheWindow) {
    QTest::mouseClick(win->PushButton1(), Qt::LeftButton);
    // The click closes and hides the window at once, but deletion waits for the posted event.
    ASSERT_FALSE(win.isNull()) << "destroyed once control returns to the event loop";
    EXPECT_FALSE(win->isVisible());
    destroyClosedWindows();
    EXPECT_TRUE(win.isNull());
}

TEST_F(AboutWindow, BackdropFillsTheWindow) {
    const QImage shot = win->grab().toImage();
    const QImage backdrop(QStringLiteral(QUIREWELL_SOURCE_DIR "/resources/images/QRWLinfo.png"));
    // The 1x backdrop file from the source folder is the reference; the four points avoid every
    // control.
    ASSERT_FALSE(backdrop.isNull());
    // Away from the controls the window shows the backdrop's own pixels.
    for (const QPoint p : {QPoint(2, 2), QPoint(150, 100), QPoint(295, 120), QPoint(5, 195)})
        EXPECT_EQ(shot.pixelColor(p), backdrop.pixelColor(p)) << p.x() << "," << p.y();
}

TEST(AboutWindowBackdrop, ReopeningTheWindowLoadsThePictureOnlyOnce) {
    // An empty folder name and cleared caches make the first opening load the picture afresh.
    pictures::setImageFolder(QString());
    pictures::clearCaches();
    AppInfo app;
    FakeUrlOpener opener;
    const int before = pictures::loadCount();
    qint64 firstKey = 0;
    for (int opening = 0; opening < 3; ++opening) {
        QPointer<InfoWin> w = new InfoWin(app, opener, kHome);
        EXPECT_EQ(w->Label1()->text(), "Ver.3.0.0 for Windows OS");
        // The cache key of the first opening's picture; later openings must share it.
        if (opening == 0) firstKey = QRWLinfo().cacheKey();
        w->PushButton1()->click();
        destroyClosedWindows();
        EXPECT_TRUE(w.isNull());
    }
    // Three openings cost exactly one load.
    EXPECT_EQ(pictures::loadCount(), before + 1);
    EXPECT_EQ(QRWLinfo().cacheKey(), firstKey);
}

}  // namespace
}  // namespace quirewell
