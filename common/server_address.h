#pragma once
// Addresses on the maker's server: one host serves the update check, the
// download and the home page, all over HTTPS.

#include <string>

namespace quirewell {

struct ServerAddress {
    std::string host;  // "host" or "host:port"

    std::string homePage() const { return "https://" + host + "/"; }
    std::string updateCheck() const { return "https://" + host + "/ssl/lastversion.php"; }
    std::string download(const std::string& announcedName) const {
        return "https://" + host + "/download/" + announcedName;
    }
};

}  // namespace quirewell
