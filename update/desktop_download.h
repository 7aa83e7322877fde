#pragma once
// One download into a folder: the body goes to a hidden temporary file there
// and gets its real name only when the whole body has arrived. An existing
// file is never replaced; the download takes "name (2).ext" and so on instead.

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quirewell {

class DesktopDownload : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        Unreachable,   // no connection to the server
        Certificate,   // the server's certificate did not validate
        NoFile,        // a response that is not the file: not 200 (error page,
                       // redirect, part of it), packed, of no stated length,
                       // faulty or empty
        Silent,        // nothing arrived for the whole time-out
        Interrupted,   // the transfer broke off before the end
        CannotSave,    // the folder cannot take the file
    };
    Q_ENUM(Failure)

    explicit DesktopDownload(QObject* parent = nullptr);
    ~DesktopDownload() override;

    void setSslConfiguration(const QSslConfiguration& ssl) { ssl_ = ssl; }
    // The most of the body Qt holds in memory.
    static constexpr qint64 kReadBufferSize = 1 << 20;
    // How long the transfer may go without receiving anything.
    void setTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }

    // Starts a GET of url whose body is saved in folder (made when missing) as
    // fileName (already checked to be a plain file name). Partial files that
    // an earlier, killed download left there go first; those of downloads
    // still running stay. Returns false when a transfer is running.
    bool start(const QUrl& url, const QString& folder, const QString& fileName);
    bool isRunning() const { return reply_ != nullptr; }
    // Called with the full path of each name the finished file is about to
    // take, just before it takes it; lets a test race the move.
    void setBeforeMove(std::function<void(const QString& target)> hook) {
        beforeMove_ = std::move(hook);
    }
    // Called with the size of each piece of the body just before it is
    // written; lets a test stand in for a slow disk.
    void setBeforeWrite(std::function<void(qint64 bytes)> hook) { beforeWrite_ = std::move(hook); }
    // Stops the transfer and removes its partial file; no signal follows.
    void cancel();

signals:
    // total is -1 when the response states a length of 0.
    void receivingProgressed(qint64 received, qint64 total);
    // The file name actually written in the folder.
    void fileReceived(const QString& savedName);
    void failed(quirewell::DesktopDownload::Failure why);

private:
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void discardPartial();
    std::optional<QString> moveIntoPlace();
    void finishWith(std::optional<Failure> failure, const QString& savedName = {});

    QNetworkAccessManager manager_;
    std::optional<QSslConfiguration> ssl_;
    std::chrono::milliseconds timeout_{60000};
    QTimer silence_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QFile> partial_;
    QString folder_;
    QString fileName_;
    bool timedOut_ = false;
    bool writeFailed_ = false;
    bool refused_ = false;  // the response is not the file
    std::optional<qint64> stated_;  // the length the response states
    qint64 received_ = 0;
    std::function<void(const QString&)> beforeMove_;
    std::function<void(qint64)> beforeWrite_;
};

}  // namespace quirewell
