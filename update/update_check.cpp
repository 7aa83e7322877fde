#include "update/update_check.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "update/logic/update_query.h"

namespace quirewell {

namespace {

// The reply body, or nothing when no response arrived in time.
std::optional<std::string> postAndWait(const ServerAddress& server, const std::string& body,
                                       const UpdateCheckOptions& options) {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QString::fromStdString(server.updateCheck())));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (options.ssl) request.setSslConfiguration(*options.ssl);

    QNetworkReply* reply =
        manager.post(request, QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    QEventLoop loop;
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(options.timeout);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    std::optional<std::string> text;
    // A whole response counts whatever its HTTP status (Qt reports 4xx and 5xx
    // as errors from 200 up). Errors below 200 are the connection's own:
    // refused, TLS failure, cut off, aborted at the deadline.
    const int error = reply->error();
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                          !(error > 0 && error < 200);
    if (answered && !timedOut) {
        const QByteArray bytes = reply->readAll();
        text = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    delete reply;
    return text;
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
