#include "update/desktop_download.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "platform/file_move.h"
#include "update/http_reply.h"
#include "update/logic/download_name.h"
#include "update/send_once_body.h"

namespace quirewell {

namespace {

const QString kPartialPrefixText = QString::fromUtf8(kPartialPrefix.data(),
                                                     qsizetype(kPartialPrefix.size()));

// A running download keeps its partial file locked until the file has its
// real name. Windows needs nothing more: the file is open there without
// delete sharing, so no other program can remove it.
void lockPartial([[maybe_unused]] const QFile& file) {
#ifndef Q_OS_WIN
    ::flock(file.handle(), LOCK_EX | LOCK_NB);
#endif
}

// Removes a partial file unless a running download holds it.
void removeUnlessOwned(const QString& path) {
#ifdef Q_OS_WIN
    QFile::remove(path);
#else
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return;
    // Where the file system has no locks, the file's age has to do.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) ::unlink(native.constData());
    ::close(fd);
#endif
}

// Partial files that a download killed on its way (the program ended, the
// machine went down) left in the folder. Those written to within the last
// silence limit are left alone too: a download that is only starting may not
// hold its lock yet, and one on Windows has let go of its file just before
// giving it its real name.
void removeLeftOverPartials(const QString& folder, std::chrono::milliseconds silenceLimit) {
    const QDir dir(folder);
    const QDateTime recent = QDateTime::currentDateTimeUtc().addMSecs(-silenceLimit.count());
    const auto entries = dir.entryInfoList({kPartialPrefixText + "*"},
                                           QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!isPartialFileName(entry.fileName().toStdString())) continue;
        if (entry.lastModified().toUTC() > recent) continue;
        removeUnlessOwned(entry.filePath());
    }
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
    refused_ = false;
    received_ = 0;
    stated_.reset();

    QDir().mkpath(folder);  // a desktop folder that was never made
    removeLeftOverPartials(folder, timeout_);
    const std::string tempName = std::string(kPartialPrefix) +
                                 QUuid::createUuid().toString(QUuid::Id128).toStdString() +
                                 std::string(kPartialSuffix);
    partial_ = std::make_unique<QFile>(QDir(folder).filePath(QString::fromStdString(tempName)));
    // Unbuffered, so that the file's date tells when data last came.
    if (!partial_->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        partial_.reset();
        // Reported from the event loop, as every other outcome is.
        QTimer::singleShot(0, this, [this] { emit failed(Failure::CannotSave); });
        return true;
    }
    lockPartial(*partial_);
    setHidden(partial_->fileName(), true);

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1 only: Qt decodes a large HTTP/2 header block on the GUI
    // thread, in time no silence limit can cut short.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The file as it is on the server: Qt would otherwise ask for it packed
    // and unpack it, saving a broken or cut-off stream without a word.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    if (ssl_) request.setSslConfiguration(*ssl_);
    // An empty body that cannot be rewound: Qt resends a request only after
    // rewinding its body, so the GET goes out once. (Without a body Qt sends
    // it up to four times to a server that closes without answering.)
    auto* body = new SendOnceBody({});
    reply_ = manager_.sendCustomRequest(request, QByteArrayLiteral("GET"), body);
    body->setParent(reply_);
    // Qt holds no more of the file than this while the disk lags, so the
    // server is held back instead.
    limitReadBuffer(reply_, kReadBufferSize);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &DesktopDownload::onMetaDataChanged);
    connect(reply_, &QNetworkReply::readyRead, this, &DesktopDownload::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &DesktopDownload::onFinished);

    silence_.start(timeout_);
    return true;
}

// Only the shape of a static file is taken: status 200, one stated length,
// the bytes as they are. A part of the file (206), a packed body, or one
// whose end nothing can check is not the file.
void DesktopDownload::onMetaDataChanged() {
    if (!reply_ || refused_) return;
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    stated_ = statedContentLength(*reply_);
    // Chunks would come with a stated length only against the rules of HTTP.
    if (status.isValid() && status.toInt() == 200 && hasPlainContent(*reply_) &&
        !reply_->hasRawHeader("Transfer-Encoding") && stated_)
        return;
    refused_ = true;
    reply_->abort();
}

void DesktopDownload::onReadyRead() {
    if (!reply_ || !reply_->isOpen()) return;  // finished or aborted
    silence_.start(timeout_);
    if (refused_ || writeFailed_) {
        reply_->readAll();
        return;
    }
    const QByteArray chunk = reply_->readAll();
    if (chunk.isEmpty()) return;
    if (beforeWrite_) beforeWrite_(chunk.size());
    if (partial_->write(chunk) != chunk.size()) {
        writeFailed_ = true;
        reply_->abort();
        return;
    }
    // Counted here rather than taken from downloadProgress, which Qt thins
    // out and may hold back until the end when data arrives in bursts.
    received_ += chunk.size();
    emit receivingProgressed(received_, stated_ && *stated_ > 0 ? *stated_ : -1);
}

void DesktopDownload::onFinished() {
    silence_.stop();
    if (!reply_) return;  // cancelled
    onReadyRead();
    const int error = reply_->error();
    const bool gotStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();

    if (writeFailed_) return finishWith(Failure::CannotSave);
    if (timedOut_) return finishWith(Failure::Silent);
    if (refused_) return finishWith(Failure::NoFile);
    if (error == QNetworkReply::SslHandshakeFailedError) return finishWith(Failure::Certificate);
    // Below 200 Qt reports the connection's own errors.
    if (error > 0 && error < 200)
        return finishWith(gotStatus ? Failure::Interrupted : Failure::Unreachable);
    // The server took the request and closed the connection without an
    // answer; Qt would have sent it again had the body let it.
    if (error == QNetworkReply::ContentReSendError) return finishWith(Failure::Interrupted);
    // A reply that never got as far as its headers, or one Qt found fault with.
    if (!stated_ || error != QNetworkReply::NoError) return finishWith(Failure::NoFile);
    if (*stated_ != received_) return finishWith(Failure::Interrupted);
    if (received_ == 0) return finishWith(Failure::NoFile);  // no program is empty

    if (!partial_->flush()) return finishWith(Failure::CannotSave);
    const auto saved = moveIntoPlace();
    if (!saved) return finishWith(Failure::CannotSave);
    finishWith(std::nullopt, *saved);
}

std::optional<QString> DesktopDownload::moveIntoPlace() {
    const QDir dir(folder_);
    const std::string name = fileName_.toStdString();
    const QString from = partial_->fileName();
    setHidden(from, false);
#ifdef Q_OS_WIN
    partial_->close();  // Windows moves no file that is open
#endif
    for (int n = 1; n <= kMaxNumberedNames; ++n) {
        const auto numbered = numberedFileName(name, n);
        if (!numbered) return std::nullopt;
        const QString candidate = QString::fromStdString(*numbered);
        const QString target = dir.filePath(candidate);
        if (beforeMove_) beforeMove_(target);
        const auto moved = platform::moveWithoutReplacing(QFileInfo(from).filesystemFilePath(),
                                                          QFileInfo(target).filesystemFilePath());
        if (moved == platform::MoveResult::NameTaken) continue;
        if (moved == platform::MoveResult::Failed) return std::nullopt;
        partial_->close();  // the lock goes only now the file has its name
        partial_.reset();
        return candidate;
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
