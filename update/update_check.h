#pragma once
// Asks the maker's server whether a newer version exists. Synchronous for the
// caller: the request runs in a local event loop that keeps windows painted
// but takes no user input.

#include <QSslConfiguration>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "common/app_info.h"
#include "common/server_address.h"
#include "platform/prompts.h"

namespace quirewell {

// Shown when no reply arrived (two lines, CR LF between).
inline constexpr const char* kUpdateCheckFailedMessage =
    "バージョンアップ情報を確認できませんでした。\r\n定期的にホームページを確認してください。";

// The longest reply read, in bytes. The reply is a status and a file name;
// a longer one is cut off and counts as no reply.
inline constexpr std::size_t kUpdateReplyLimit = 4096;

struct UpdateCheckOptions {
    std::chrono::milliseconds timeout{5000};
    // The TLS set-up of the request; the client's defaults when not given.
    std::optional<QSslConfiguration> ssl;
};

// POSTs the three values to the server's update address. A reply that arrives,
// whatever its HTTP status, is parsed: field 2 goes to app.newversionFile and
// the answer is true when field 1 is "true". When no reply arrives, or one
// longer than kUpdateReplyLimit, packed, or with a body that Qt finds fault
// with, the user is told, the answer is false and newversionFile is left alone.
bool UpdateCheck(const std::string& app_id, const std::string& ver, const std::string& regi,
                 const ServerAddress& server, platform::Prompts& prompts, AppInfo& app,
                 const UpdateCheckOptions& options = {});

}  // namespace quirewell
