/*
 * Reads a reply's raw headers to judge whether its body is the content itself and how long it
 * claims to be, and maps an HTTP status to the NetworkError Qt would give for it. The functions
 * share no state. The two encoding checks compare through headerValue, so case and surrounding
 * blanks do not matter. The length is accepted only as plain digits. errorForStatus names a few
 * statuses one by one and sorts the rest by range.
 */
#include "update/http_reply.h"

#include <algorithm>

namespace quirewell {

namespace {

// A missing header gives an empty array, which both encoding checks accept as absent. " Identity "
// becomes "identity".
QByteArray headerValue(const QNetworkReply& reply, const char* name) {
    return reply.rawHeader(name).trimmed().toLower();
}

}  // namespace

bool hasPlainContent(const QNetworkReply& reply) {
    const QByteArray encoding = headerValue(reply, "Content-Encoding");
    return encoding.isEmpty() || encoding == "identity";
}

bool hasPlainOrChunkedTransfer(const QNetworkReply& reply) {
    const QByteArray encoding = headerValue(reply, "Transfer-Encoding");
    return encoding.isEmpty() || encoding == "chunked";
}

// A header that is present but empty also gives nothing, through the isEmpty test below.
std::optional<qint64> statedContentLength(const QNetworkReply& reply) {
    if (!reply.hasRawHeader("Content-Length")) return std::nullopt;
    // "0012" passes and gives 12. "12 34", "+5", "-1" and a repeated header joined as "5, 5" all
    // hold a character other than a digit, so each gives nothing.
    const QByteArray value = reply.rawHeader("Content-Length").trimmed();
    // Eighteen digits stay far inside qint64.
    if (value.isEmpty() || value.size() > 18 ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return value.toLongLong();
}

// Statuses not listed fall through to the ranges below: 402 gives UnknownContentError, 502 gives
// UnknownServerError, and 301 or 100 give NoError.
QNetworkReply::NetworkError errorForStatus(int status) {
    switch (status) {
        case 307:
        case 308:
            return QNetworkReply::ContentReSendError;
        case 400:
        case 418:
            return QNetworkReply::ProtocolInvalidOperationError;
        case 401:
            return QNetworkReply::AuthenticationRequiredError;
        case 403:
            return QNetworkReply::ContentAccessDenied;
        case 404:
            return QNetworkReply::ContentNotFoundError;
        case 405:
            return QNetworkReply::ContentOperationNotPermittedError;
        case 407:
            return QNetworkReply::ProxyAuthenticationRequiredError;
        case 409:
            return QNetworkReply::ContentConflictError;
        case 410:
            return QNetworkReply::ContentGoneError;
        case 500:
            return QNetworkReply::InternalServerError;
        case 501:
            return QNetworkReply::OperationNotImplementedError;
        case 503:
            return QNetworkReply::ServiceUnavailableError;
    }
    // The 5xx test must come first, since every status of 500 or more would also pass the 400
    // test.
    if (status >= 500) return QNetworkReply::UnknownServerError;
    if (status >= 400) return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

}  // namespace quirewell
