#include "update/update_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "update/http_reply.h"
#include "update/logic/update_query.h"
#include "update/send_once_body.h"

namespace quirewell {

namespace {

// The statuses Qt follows as redirects.
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 ||
           status == 308;
}

// Where a redirect leads, or nothing when its Location is missing or names
// no HTTP address with a host: Qt would fail such a response, but it is an answer.
std::optional<QUrl> redirectTarget(const QNetworkReply& reply) {
    const QByteArray location = reply.rawHeader("Location");
    if (location.isEmpty()) return std::nullopt;
    const QUrl target = reply.url().resolved(QUrl::fromEncoded(location));
    if (!target.isValid() || (target.scheme() != "https" && target.scheme() != "http") ||
        target.host().isEmpty())
        return std::nullopt;
    return target;
}

// The reply body, or nothing when no response arrived in time or its body ran
// past the limit. Redirects are followed as Qt's default policy follows them
// (never from HTTPS to HTTP), but here, so that a redirect without a usable
// Location still counts as a reply.
std::optional<std::string> postAndWait(const ServerAddress& server, const std::string& body,
                                       const UpdateCheckOptions& options) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(server.updateCheck())));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // HTTP/1.1 only: Qt decodes a large HTTP/2 header block on this thread,
    // in time no deadline can cut short.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // The reply as the server wrote it: Qt would otherwise ask for it packed
    // and unpack it itself, taking a cut stream as a whole one.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    if (options.ssl) request.setSslConfiguration(*options.ssl);
    QByteArray content(body.data(), static_cast<qsizetype>(body.size()));
    QByteArray method = QByteArrayLiteral("POST");

    // One deadline for the whole exchange, kept to the millisecond: a coarse
    // timer may end a 5-second wait a quarter of a second early.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(options.timeout);

    for (int redirects = 0;; ++redirects) {
        if (!deadline.isActive()) return std::nullopt;
        // Even the GET carries a body (empty), so that it too goes out once.
        SendOnceBody upload(content);
        std::unique_ptr<QNetworkReply> reply(method == "POST"
                                                 ? manager.post(request, &upload)
                                                 : manager.sendCustomRequest(request, method, &upload));
        // The body is taken as it arrives, through a buffer no larger than
        // the limit, so Qt never holds more of it either; one byte over the
        // limit ends the wait.
        limitReadBuffer(reply.get(), static_cast<qint64>(kUpdateReplyLimit) + 1);
        QByteArray bytes;
        bool tooLong = false;
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
            bytes += reply->read(static_cast<qint64>(kUpdateReplyLimit) + 1 - bytes.size());
            if (bytes.size() > static_cast<qsizetype>(kUpdateReplyLimit)) {
                tooLong = true;
                loop.quit();
            }
        });
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (tooLong || !reply->isFinished()) {  // too long, or the deadline ran out
            reply->disconnect(&loop);
            reply->abort();
            return std::nullopt;
        }

        // A whole response counts whatever its HTTP status. Qt reports 4xx
        // and 5xx as errors of its own; any other error is the connection's
        // (refused, TLS failure, cut off) or the body's, and so is a packed body.
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || reply->error() != errorForStatus(status.toInt()))
            return std::nullopt;
        if (!hasPlainContent(*reply) || !hasPlainOrChunkedTransfer(*reply)) return std::nullopt;

        const auto target = isRedirect(status.toInt()) ? redirectTarget(*reply) : std::nullopt;
        if (!target) return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        if (redirects >= request.maximumRedirectsAllowed()) return std::nullopt;
        if (reply->url().scheme() == "https" && target->scheme() == "http") return std::nullopt;
        // 307 and 308 repeat the POST at the new address; the others ask for a GET.
        if (status.toInt() != 307 && status.toInt() != 308) {
            method = QByteArrayLiteral("GET");
            content.clear();
            request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
        }
        request.setUrl(*target);
    }
}

}  // namespace

bool UpdateCheck(const std::string& app_id, const std::string& ver, const std::string& regi,
                 const ServerAddress& server, platform::Prompts& prompts, AppInfo& app,
                 const UpdateCheckOptions& options) {
    const auto body = postAndWait(server, updateRequestBody(app_id, ver, regi), options);
    if (!body) {
        prompts.message(kUpdateCheckFailedMessage);
        return false;
    }
    const UpdateReply reply = parseUpdateReply(*body);
    app.newversionFile = reply.fileName;
    return reply.announcesNewVersion();
}

}  // namespace quirewell
