/*
 * Builds a fixed 300 by 200 about window that paints a picture across its whole area, puts a white
 * version line at the top right, and puts a white underlined link and a "Close" button along the
 * bottom. The constructor sets up the window, creates the controls, fills in the version text,
 * then shows the window. The home-page address is kept whole: the link shows it without a trailing
 * slash, and a release on the link passes the kept address to the UrlOpener. Because of
 * WA_DeleteOnClose, closing the window also destroys it.
 */
#include "app/infowin.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "common/widgets/link_label.h"
#include "app/pictures.h"

namespace quirewell {

namespace {

// Shared by both labels, which sit on the painted backdrop.
const QColor kWhite(255, 255, 255);
// The link may grow to the right up to the "Close" button, and shrink its
// font this far, before a long address is cut.
constexpr int kLinkBandRight = 194;
constexpr int kSmallestLinkFont = 10;

// Changes WindowText on a copy of the label's own palette, so only this label changes colour.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The system font at size 16, in pixels so that it fits the 20-pixel labels.
QFont labelFont(bool underline) {
    QFont font;
    font.setPixelSize(16);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(underline);
    return font;
}

}  // namespace

// The order is required: Event_Open writes into label1_, which CreateControls makes. The window
// shows itself, so callers need not call show(). opener_ is held by reference and must outlive the
// window.
InfoWin::InfoWin(const AppInfo& app, platform::UrlOpener& opener, const QString& homePageUrl,
                 QWidget* parent)
    : QWidget(parent), opener_(opener), homePageUrl_(homePageUrl) {
    backdrop_ = QRWLinfo();
    Layout();
    CreateControls();
    Event_Open(app);
    show();
}

void InfoWin::Layout() {
    // close() then deletes the widget, so any pointer taken from PushButton1(), Label1() or
    // Label2() dangles once the window closes.
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog-kind window with a title bar but no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    // Every child geometry below is hard-coded for this size.
    setFixedSize(300, 200);
}

void InfoWin::CreateControls() {
    pushButton1_ = new QPushButton(QStringLiteral("Close"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    // Spans x 200 to 280, so kLinkBandRight at 194 leaves a 6-pixel gap before the button.
    pushButton1_->setGeometry(200, 160, 80, 20);
    // With both off, pressing Enter does not close the window.
    pushButton1_->setAutoDefault(false);
    pushButton1_->setDefault(false);
    connect(pushButton1_, &QPushButton::clicked, this, &InfoWin::PushButton1_Action);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    // Ends at x 280, like the button, so the right-aligned version line lines up with the button's
    // right edge.
    label1_->setGeometry(27, 9, 253, 20);
    label1_->setFont(labelFont(false));
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(label1_, kWhite);

    QString linkText = homePageUrl_;
    // A trailing "/" is dropped only from the shown text; homePageUrl_ keeps it.
    if (linkText.endsWith(u'/')) linkText.chop(1);
    label2_ = new LinkLabel(linkText, kWhite, this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(20, 160, 153, 20);
    label2_->setFont(labelFont(true));
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label2_->fitText(label2_->x(), kLinkBandRight, kSmallestLinkFont);
    connect(label2_, &LinkLabel::entered, this, &InfoWin::Label2_MouseEnter);
    connect(label2_, &LinkLabel::left, this, &InfoWin::Label2_MouseExit);
    connect(label2_, &LinkLabel::released, this, &InfoWin::Label2_MouseUp);

    setTabOrder(pushButton1_, label1_);
    setTabOrder(label1_, label2_);
}

void InfoWin::Event_Open(const AppInfo& app) {
    // No blank follows "Ver.": for version 1.2.3 the text is "Ver.1.2.3 for Windows OS".
    label1_->setText(QStringLiteral("Ver.") + QString::fromStdString(app.dottedVersion()) +
                     QStringLiteral(" for Windows OS"));
}

void InfoWin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    backdrop_.paint(&painter, rect());
}

void InfoWin::PushButton1_Action() { close(); }

void InfoWin::Label2_MouseEnter() { label2_->showHoverColour(); }

void InfoWin::Label2_MouseExit() { label2_->showRestColour(); }

// Opens homePageUrl_ with any trailing slash it has, not the shown text.
void InfoWin::Label2_MouseUp() { opener_.open(homePageUrl_.toStdString()); }

}  // namespace quirewell
