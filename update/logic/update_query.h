#pragma once
// The update server's request body and its reply, as plain text.

#include <string>

namespace quirewell {

// "app_id=" app_id "&ver=" ver "&regi=" regi. The server expects the values as
// they are: nothing is percent-encoded.
std::string updateRequestBody(const std::string& app_id, const std::string& ver,
                              const std::string& regi);

struct UpdateReply {
    std::string status;    // field 1
    std::string fileName;  // field 2; text after a second colon is dropped
    // Only the exact status "true" announces a newer version.
    bool announcesNewVersion() const { return status == "true"; }
};

// Splits the reply body at ":". Nothing is trimmed: blanks and line ends
// belong to the fields.
UpdateReply parseUpdateReply(const std::string& body);

}  // namespace quirewell
