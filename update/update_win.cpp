/*
 * Builds the fixed-size update window and routes the desktop download through it. PushButton2
 * builds an address from the file name of the last update check, checks its bytes, and hands it to
 * Download. Download checks the name and path, then starts fileDownloader_. The downloader's
 * progress, success and failure signals drive the progress bar and the user's messages. Closing or
 * destroying the window disconnects those signals before cancelling, so no late signal reaches it.
 */
#include "update/update_win.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

#include "common/widgets/link_label.h"
#include "common/widgets/logo_canvas.h"
#include "update/logic/download_address.h"
#include "update/logic/download_name.h"

namespace quirewell {

namespace {

const QColor kLinkBlue(0, 0, 255);
// Text sizes count in the window's own units (logical pixels), as its layout does.
constexpr int kButtonFontSize = 12;
// The value the bar shows before the first progress signal, both when a download starts and,
// hidden, when the window is idle.
constexpr int kProgressAtStart = 50;
// The link's starting box; fitText may widen or move it within the band below.
const QRect kLinkGeometry(97, 42, 210, 20);
// Room the link may take when the server's address needs more: right of the
// logo, inside the window's margin; and how far its font may shrink.
constexpr int kLinkBandLeft = 72;
constexpr int kLinkBandRight = 330;
constexpr int kSmallestLinkFont = 10;

// Copies the widget's own font so that only its pixel size changes.
void setFontSize(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    widget->setFont(font);
}

}  // namespace

// CustomizeWindowHint turns off the default decorations, so only the listed ones appear: title,
// system menu, minimize and close, with no maximize button.
UpdateWin::UpdateWin(AppInfo& app, const QIcon& logo, const ServerAddress& server,
                     platform::Prompts& prompts, platform::UrlOpener& urlOpener,
                     const QString& desktopFolder, std::optional<QSslConfiguration> ssl,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      app_(app),
      server_(server),
      prompts_(prompts),
      urlOpener_(urlOpener),
      desktopFolder_(desktopFolder),
      fileDownloader_(this) {
    // Closing deletes the window, so a caller's pointer to it is dangling after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quirewell"));
    setFixedSize(340, 130);
    if (ssl) fileDownloader_.setSslConfiguration(*ssl);
    createControls(logo);

    // Connected after createControls, so every handler finds the progress bar already created.
    connect(&fileDownloader_, &DesktopDownload::receivingProgressed, this,
            &UpdateWin::FileDownloader_ReceivingProgressed);
    connect(&fileDownloader_, &DesktopDownload::fileReceived, this,
            &UpdateWin::FileDownloader_FileReceived);
    connect(&fileDownloader_, &DesktopDownload::failed, this, &UpdateWin::FileDownloader_Failed);

    // Replaces the title set above with one that carries the version.
    Event_Open();
}

UpdateWin::~UpdateWin() {
    // Disconnecting before cancel means nothing cancel may emit reaches a window being destroyed.
    fileDownloader_.disconnect(this);
    fileDownloader_.cancel();
}

void UpdateWin::createControls(const QIcon& logo) {
    // Created in tab order.
    label1_ = new QLabel(QStringLiteral("新しいバージョンが公開されています。"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(87, 14, 230, 20);
    QPalette black = label1_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    label1_->setPalette(black);

    pushButton1_ = new QPushButton(QStringLiteral("閉じる"), this);
    pushButton1_->setObjectName(QStringLiteral("PushButton1"));
    pushButton1_->setGeometry(251, 90, 66, 20);
    setFontSize(pushButton1_, kButtonFontSize);
    // Enter is handled in keyPressEvent, which presses PushButton2; this button is kept from
    // becoming the default.
    pushButton1_->setAutoDefault(false);
    connect(pushButton1_, &QPushButton::clicked, this, &UpdateWin::PushButton1_Action);

    pushButton2_ = new QPushButton(QStringLiteral("最新版をダウンロード"), this);
    pushButton2_->setObjectName(QStringLiteral("PushButton2"));
    pushButton2_->setGeometry(87, 90, 152, 20);
    setFontSize(pushButton2_, kButtonFontSize);
    pushButton2_->setDefault(true);
    connect(pushButton2_, &QPushButton::clicked, this, &UpdateWin::PushButton2_Action);

    label2_ = new LinkLabel(
        QStringLiteral("サイトを見に行く ") + QString::fromStdString(server_.homePage()), kLinkBlue,
        this);
    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(kLinkGeometry);
    label2_->setAlignment(Qt::AlignCenter);
    // Set before fitText, so the fitting starts from 12 pixels; the other order would overwrite
    // any smaller font it chose.
    setFontSize(label2_, kButtonFontSize);
    label2_->fitText(kLinkBandLeft, kLinkBandRight, kSmallestLinkFont);
    connect(label2_, &LinkLabel::entered, this, &UpdateWin::Label2_MouseEnter);
    connect(label2_, &LinkLabel::left, this, &UpdateWin::Label2_MouseExit);
    connect(label2_, &LinkLabel::released, this, &UpdateWin::Label2_MouseUp);

    canvas1_ = new LogoCanvas(this);
    canvas1_->setPicture(logo);
    // Keeps the logo out of the tab order.
    canvas1_->setFocusPolicy(Qt::NoFocus);
    canvas1_->setObjectName(QStringLiteral("Canvas1"));
    canvas1_->setGeometry(20, 14, 48, 48);

    downloadProgress_ = new QProgressBar(this);
    downloadProgress_->setObjectName(QStringLiteral("DownloadProgress"));
    downloadProgress_->setGeometry(92, 65, 200, 20);
    // The bar stays hidden until a download starts.
    showIdle();
}

void UpdateWin::Event_Open() {
    setWindowTitle(QStringLiteral("Marlowgate Ver.") + QString::fromStdString(app_.LongVersion));
}

void UpdateWin::showIdle() {
    downloadProgress_->setRange(0, 100);
    downloadProgress_->setValue(kProgressAtStart);
    downloadProgress_->setVisible(false);
}

void UpdateWin::PushButton1_Action() { close(); }

void UpdateWin::PushButton2_Action() {
    // A second press during a download changes nothing, not even the bar.
    if (fileDownloader_.isRunning()) return;  // one download at a time
    // The bar is shown before the checks; refuseName hides it again when the name is refused.
    downloadProgress_->setRange(0, 100);
    downloadProgress_->setValue(kProgressAtStart);
    downloadProgress_->setVisible(true);
    const std::string address = server_.download(app_.newversionFile);
    // Turned into text, bytes that are not UTF-8 would become U+FFFD and
    // pass the name check; they are refused while still bytes.
    if (!isWellFormedUtf8(address)) return refuseName();
    Download(QString::fromStdString(address));
}

void UpdateWin::refuseName() {
    showIdle();
    prompts_.message(kBadFileNameMessage);
}

void UpdateWin::Download(const QString& address) {
    const std::string text = address.toStdString();
    const std::string fileName = downloadFileName(text);
    if (!isUsableFileName(fileName) || hasDotSegment(text)) return refuseName();
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(encodeAddressPath(text)),
                                       QUrl::StrictMode);
    // The announced name goes separately; the name actually saved arrives with fileReceived and
    // may differ.
    fileDownloader_.start(url, desktopFolder_, QString::fromStdString(fileName));
}

void UpdateWin::FileDownloader_ReceivingProgressed(qint64 received, qint64 total) {
    // An unknown size arrives as zero or less, and a range of 0 to 0 makes Qt show a busy bar.
    if (total <= 0) {
        downloadProgress_->setRange(0, 0);  // busy: the size is not known
        return;
    }
    downloadProgress_->setRange(0, 100);
    // Computed in double, so received times 100 cannot overflow; the cast truncates, so 999 of
    // 1000 shows 99 and only the finish shows 100.
    const double percent = static_cast<double>(received) / static_cast<double>(total) * 100.0;
    downloadProgress_->setValue(static_cast<int>(percent));
}

void UpdateWin::FileDownloader_FileReceived(const QString& savedName) {
    // Restores the range in case the size was unknown and the bar was busy.
    downloadProgress_->setRange(0, 100);
    downloadProgress_->setValue(downloadProgress_->maximum());
    prompts_.message("デスクトップに" + savedName.toStdString() + "をダウンロードしました。");
}

std::string UpdateWin::failureMessage(DesktopDownload::Failure why) {
    // An unlisted value leaves the reason empty, and the message is then the first line followed
    // by CR LF.
    const char* reason = "";
    switch (why) {
        case DesktopDownload::Failure::Unreachable:
            reason = "サーバーに接続できませんでした。";
            break;
        case DesktopDownload::Failure::Certificate:
            reason = "サーバーの証明書を確認できませんでした。";
            break;
        case DesktopDownload::Failure::NoFile:
            reason = "サーバーからファイルを受け取れませんでした。";
            break;
        case DesktopDownload::Failure::Silent:
            reason = "サーバーからの応答が止まりました。";
            break;
        case DesktopDownload::Failure::Interrupted:
            reason = "転送が途中で切れました。";
            break;
        case DesktopDownload::Failure::CannotSave:
            reason = "デスクトップに保存できませんでした。";
            break;
    }
    // Two lines joined by CR LF, like the other messages.
    return std::string(kDownloadFailedLine) + "\r\n" + reason;
}

void UpdateWin::FileDownloader_Failed(DesktopDownload::Failure why) {
    // Hides the bar, so a new press starts again from the start value.
    showIdle();
    prompts_.message(failureMessage(why));
}

void UpdateWin::Label2_MouseUp() { urlOpener_.open(server_.homePage()); }

void UpdateWin::Label2_MouseEnter() { label2_->showHoverColour(); }

void UpdateWin::Label2_MouseExit() { label2_->showRestColour(); }

void UpdateWin::closeEvent(QCloseEvent* event) {
    // Nothing of the transfer may reach a closed window.
    fileDownloader_.disconnect(this);
    fileDownloader_.cancel();
    QWidget::closeEvent(event);
}

void UpdateWin::keyPressEvent(QKeyEvent* event) {
    // PushButton2 is the default button: Enter presses it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        pushButton2_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quirewell
