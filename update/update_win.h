#pragma once
// The update window: tells the user that a newer version is out, downloads the
// announced file to the desktop with a progress bar, and links to the maker's
// home page. Deletes itself when closed; a running download stops with it.

#include <QIcon>
#include <QSslConfiguration>
#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

#include "common/app_info.h"
#include "common/server_address.h"
#include "platform/prompts.h"
#include "platform/url_opener.h"
#include "update/desktop_download.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quirewell {

class LinkLabel;
class LogoCanvas;

// Messages of the download (each line a sentence).
inline constexpr const char* kDownloadFailedLine = "ダウンロードできませんでした。";
inline constexpr const char* kBadFileNameMessage =
    "ダウンロードするファイルの名前が正しくありません。\r\nホームページから最新版を入手してください。";

class UpdateWin : public QWidget {
    Q_OBJECT
public:
    UpdateWin(AppInfo& app, const QIcon& logo, const ServerAddress& server,
              platform::Prompts& prompts, platform::UrlOpener& urlOpener,
              const QString& desktopFolder, std::optional<QSslConfiguration> ssl = std::nullopt,
              QWidget* parent = nullptr);
    ~UpdateWin() override;

    QLabel* Label1() const { return label1_; }
    QPushButton* PushButton1() const { return pushButton1_; }
    QPushButton* PushButton2() const { return pushButton2_; }
    LinkLabel* Label2() const { return label2_; }
    LogoCanvas* Canvas1() const { return canvas1_; }
    QProgressBar* DownloadProgress() const { return downloadProgress_; }
    DesktopDownload* FileDownloader() { return &fileDownloader_; }

    // Starts downloading address into the desktop folder under the part of
    // the address after its last "/" or "\"; returns at once. The path goes
    // out percent-encoded, so the server sees it as the text spells it; a
    // name that no desktop file could have, or a path with "." or ".."
    // segments, is refused before anything is sent.
    void Download(const QString& address);

    // Handlers of the controls and the window.
    void PushButton1_Action();
    void PushButton2_Action();
    void Label2_MouseUp();
    void Label2_MouseEnter();
    void Label2_MouseExit();
    void FileDownloader_ReceivingProgressed(qint64 received, qint64 total);
    void FileDownloader_FileReceived(const QString& savedName);
    void FileDownloader_Failed(DesktopDownload::Failure why);
    void Event_Open();

    // The failure message for a download that failed.
    static std::string failureMessage(DesktopDownload::Failure why);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls(const QIcon& logo);
    void showIdle();
    void refuseName();

    AppInfo& app_;
    ServerAddress server_;
    platform::Prompts& prompts_;
    platform::UrlOpener& urlOpener_;
    QString desktopFolder_;
    DesktopDownload fileDownloader_;

    QLabel* label1_ = nullptr;
    QPushButton* pushButton1_ = nullptr;
    QPushButton* pushButton2_ = nullptr;
    LinkLabel* label2_ = nullptr;
    LogoCanvas* canvas1_ = nullptr;
    QProgressBar* downloadProgress_ = nullptr;
};

}  // namespace quirewell
