#pragma once
// The application object's data: version data fixed at start-up, and the two
// texts that the update check and the identifying number fill in.

#include <string>

namespace quirewell {

struct AppInfo {
    int MajorVersion = 3;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 2;
    int StageCode = 3;  // final
    std::string LongVersion = "norvane";
    std::string ShortVersion = "3.0.0";
    std::string PackageInfo = "Quirewell";

    std::string newversionFile;  // announced by the update server
    std::string serialNumber;    // the machine's identifying number

    // The product's number on the update server.
    static constexpr const char* UpdateAppId = "8";

    // The version digits without separators: 3.0.0 gives "300".
    std::string VersionDigits() const {
        return std::to_string(MajorVersion) + std::to_string(MinorVersion) +
               std::to_string(BugVersion);
    }
    // "3.0.0"
    std::string dottedVersion() const {
        return std::to_string(MajorVersion) + "." + std::to_string(MinorVersion) + "." +
               std::to_string(BugVersion);
    }
};

}  // namespace quirewell
