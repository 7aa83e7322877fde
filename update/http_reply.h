#pragma once
// What an HTTP reply says about its own body, read from its raw headers. Qt
// joins repeated headers with ", ", so a header sent twice shows as a list.

#include <QNetworkReply>
#include <optional>

namespace quirewell {

// No Content-Encoding, or "identity": the body is the content itself.
bool hasPlainContent(const QNetworkReply& reply);

// No Transfer-Encoding, or exactly "chunked", which Qt removes.
bool hasPlainOrChunkedTransfer(const QNetworkReply& reply);

// The length the reply states: one Content-Length of decimal digits and
// nothing else. Nothing when it is missing, repeated or not a plain number.
std::optional<qint64> statedContentLength(const QNetworkReply& reply);

// The error Qt 6.4 reports for a whole response with this HTTP status and
// nothing wrong with its body: none for 2xx and most 3xx, one of its content
// or server errors for 4xx and 5xx. 307 and 308 ask to send the body again,
// which a body that cannot be rewound refuses with ContentReSendError.
QNetworkReply::NetworkError errorForStatus(int status);

}  // namespace quirewell
