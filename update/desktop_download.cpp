#include "update/desktop_download.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUuid>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "update/logic/download_name.h"
#include "update/send_once_body.h"

namespace quirewell {

namespace {

constexpr QLatin1String kPartialPrefix(".quirewell-");
constexpr QLatin1String kPartialSuffix(".part");

// Partial files that a download killed on its way (the program ended, the
// machine went down) left in the folder.
void removeLeftOverPartials(const QString& folder) {
    static const QRegularExpression kOwnName(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QString(kPartialPrefix)) + "[0-9a-f]{32}" +
        QRegularExpression::escape(QString(kPartialSuffix))));
    QDir dir(folder);
    for (const QString& name : dir.entryList({kPartialPrefix + "*"}, QDir::Files | QDir::Hidden))
        if (kOwnName.match(name).hasMatch()) dir.remove(name);
}

// The dot at the front hides the partial file elsewhere; Windows needs the
// attribute, which must go again before the file gets its real name.
void setHidden([[maybe_unused]] const QString& path, [[maybe_unused]] bool hidden) {
#ifdef Q_OS_WIN
    const QString nativePath = QDir::toNativeSeparators(path);
    const auto native = reinterpret_cast<const wchar_t*>(nativePath.utf16());
    const DWORD attributes = GetFileAttributesW(native);
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    SetFileAttributesW(native, hidden ? attributes | FILE_ATTRIBUTE_HIDDEN
                                      : attributes & ~DWORD(FILE_ATTRIBUTE_HIDDEN));
#endif
}

}  // namespace

DesktopDownload::DesktopDownload(QObject* parent) : QObject(parent) {
    silence_.setSingleShot(true);
    // Kept to the millisecond: a coarse timer may end the wait 5 % early.
    silence_.setTimerType(Qt::PreciseTimer);
    connect(&silence_, &QTimer::timeout, this, [this] {
        if (!reply_) return;
        timedOut_ = true;
        reply_->abort();
    });
}

DesktopDownload::~DesktopDownload() { cancel(); }

bool DesktopDownload::start(const QUrl& url, const QString& folder, const QString& fileName) {
    if (isRunning()) return false;
    folder_ = folder;
    fileName_ = fileName;
    timedOut_ = false;
    writeFailed_ = false;
    received_ = 0;

    QDir().mkpath(folder);  // a desktop folder that was never made
    removeLeftOverPartials(folder);
    const QString tempName =
        kPartialPrefix + QUuid::createUuid().toString(QUuid::Id128) + kPartialSuffix;
    partial_ = std::make_unique<QFile>(QDir(folder).filePath(tempName));
    if (!partial_->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        partial_.reset();
        // Reported from the event loop, as every other outcome is.
        QTimer::singleShot(0, this, [this] { emit failed(Failure::CannotSave); });
        return true;
    }
    setHidden(partial_->fileName(), true);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (ssl_) request.setSslConfiguration(*ssl_);
    // An empty body that cannot be rewound: Qt resends a request only after
    // rewinding its body, so the GET goes out once.
    auto* body = new SendOnceBody({});
    reply_ = manager_.sendCustomRequest(request, QByteArrayLiteral("GET"), body);
    body->setParent(reply_);
    connect(reply_, &QNetworkReply::readyRead, this, &DesktopDownload::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &DesktopDownload::onFinished);

    silence_.start(timeout_);
    return true;
}

bool DesktopDownload::isSuccessStatus() const {
    if (!reply_) return false;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && status.toInt() >= 200 && status.toInt() < 300;
}

void DesktopDownload::onReadyRead() {
    if (!reply_->isOpen()) return;  // aborted
    silence_.start(timeout_);
    if (!isSuccessStatus() || writeFailed_) {
        reply_->readAll();
        return;
    }
    const QByteArray chunk = reply_->readAll();
    if (chunk.isEmpty()) return;
    if (partial_->write(chunk) != chunk.size()) {
        writeFailed_ = true;
        reply_->abort();
        return;
    }
    // Counted here rather than taken from downloadProgress, which Qt thins
    // out and may hold back until the end when data arrives in bursts.
    received_ += chunk.size();
    emit receivingProgressed(received_, expectedSize());
}

qint64 DesktopDownload::expectedSize() const {
    // A compressed body has no known size once Qt has unpacked it.
    const QByteArray encoding = reply_->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") return -1;
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    return length.isValid() && length.toLongLong() > 0 ? length.toLongLong() : -1;
}

void DesktopDownload::onFinished() {
    silence_.stop();
    if (!reply_) return;  // cancelled
    onReadyRead();
    const int error = reply_->error();
    const bool gotStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();

    if (writeFailed_) return finishWith(Failure::CannotSave);
    if (timedOut_) return finishWith(Failure::Silent);
    if (error == QNetworkReply::SslHandshakeFailedError) return finishWith(Failure::Certificate);
    // Below 200 Qt reports the connection's own errors; from 200 up the
    // server's answer, which the status check below covers.
    if (error > 0 && error < 200)
        return finishWith(gotStatus ? Failure::Interrupted : Failure::Unreachable);
    // The server took the request and closed the connection without an
    // answer; Qt would have sent it again had the body let it.
    if (error == QNetworkReply::ContentReSendError) return finishWith(Failure::Interrupted);
    if (!isSuccessStatus()) return finishWith(Failure::NoFile);

    if (!partial_->flush()) return finishWith(Failure::CannotSave);
    partial_->close();
    const auto saved = moveIntoPlace();
    if (!saved) return finishWith(Failure::CannotSave);
    finishWith(std::nullopt, *saved);
}

std::optional<QString> DesktopDownload::moveIntoPlace() {
    const QDir dir(folder_);
    const std::string name = fileName_.toStdString();
    setHidden(partial_->fileName(), false);
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const auto numbered = numberedFileName(name, n);
        if (!numbered) return std::nullopt;
        const QString candidate = QString::fromStdString(*numbered);
        const QString target = dir.filePath(candidate);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        // QFile::rename never replaces an existing file, so a file that
        // appeared since the test above is safe too.
        if (partial_->rename(target)) {
            partial_.reset();
            return candidate;
        }
        if (!QFileInfo::exists(target)) return std::nullopt;
    }
    return std::nullopt;
}

void DesktopDownload::discardPartial() {
    if (!partial_) return;
    partial_->close();
    partial_->remove();
    partial_.reset();
}

void DesktopDownload::finishWith(std::optional<Failure> failure, const QString& savedName) {
    discardPartial();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (reply) reply->deleteLater();
    if (failure)
        emit failed(*failure);
    else
        emit fileReceived(savedName);
}

void DesktopDownload::cancel() {
    silence_.stop();
    QNetworkReply* reply = reply_;
    reply_ = nullptr;  // onFinished, reached from abort(), sees no transfer
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    discardPartial();
}

}  // namespace quirewell
