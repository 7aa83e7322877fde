/*
 * Builds the update request body by plain concatenation and splits the reply at its first two
 * colons into a status and a file name.
 */
#include "update/logic/update_query.h"

namespace quirewell {

std::string updateRequestBody(const std::string& app_id, const std::string& ver,
                              const std::string& regi) {
    return "app_id=" + app_id + "&ver=" + ver + "&regi=" + regi;
}

UpdateReply parseUpdateReply(const std::string& body) {
    UpdateReply reply;
    const auto first = body.find(':');
    reply.status = body.substr(0, first);
    // Without a colon the whole body is the status and fileName stays empty; "true:a.exe:x" gives
    // "true" and "a.exe".
    if (first == std::string::npos) return reply;
    const auto second = body.find(':', first + 1);
    reply.fileName = body.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                        : second - first - 1);
    return reply;
}

}  // namespace quirewell
