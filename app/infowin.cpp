#include "app/infowin.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "app/pictures.h"

namespace quirewell {

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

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
    setAttribute(Qt::WA_DeleteOnClose);
    // A dialog-kind window with a title bar but no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QString());
    setFixedSize(300, 200);
}

void InfoWin::CreateControls() {
    pushButton1_ = new QPushButton(QStringLiteral("Close"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    pushButton1_->setGeometry(200, 160, 80, 20);
    pushButton1_->setAutoDefault(false);
    pushButton1_->setDefault(false);
    connect(pushButton1_, &QPushButton::clicked, this, &InfoWin::PushButton1_Action);

    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(27, 9, 253, 20);
    label1_->setFont(labelFont(false));
    label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(label1_, kWhite);

    QString linkText = homePageUrl_;
    if (linkText.endsWith(u'/')) linkText.chop(1);
    label2_ = new QLabel(linkText, this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(20, 160, 153, 20);
    label2_->setFont(labelFont(true));
    label2_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label2_->setTextFormat(Qt::PlainText);
    label2_->setTextInteractionFlags(Qt::NoTextInteraction);
    label2_->setCursor(Qt::PointingHandCursor);
    setTextColour(label2_, kWhite);
    label2_->installEventFilter(this);

    setTabOrder(pushButton1_, label1_);
    setTabOrder(label1_, label2_);
}

void InfoWin::Event_Open(const AppInfo& app) {
    label1_->setText(QStringLiteral("Ver.") + QString::fromStdString(app.dottedVersion()) +
                     QStringLiteral(" for Windows OS"));
}

void InfoWin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    backdrop_.paint(&painter, rect());
}

bool InfoWin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label2_) {
        switch (event->type()) {
        case QEvent::Enter:
            Label2_MouseEnter();
            break;
        case QEvent::Leave:
            Label2_MouseExit();
            break;
        case QEvent::MouseButtonPress:
            // Taking the press makes the release come here, wherever it happens.
            return true;
        case QEvent::MouseButtonRelease:
            Label2_MouseUp();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InfoWin::PushButton1_Action() { close(); }

void InfoWin::Label2_MouseEnter() { setTextColour(label2_, kRed); }

void InfoWin::Label2_MouseExit() { setTextColour(label2_, kWhite); }

void InfoWin::Label2_MouseUp() { opener_.open(homePageUrl_.toStdString()); }

}  // namespace quirewell
