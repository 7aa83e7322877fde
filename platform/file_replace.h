#pragma once
// Replacing a small file as a whole: the new bytes go into a temporary file of
// this program's own name beside it, reach the disk, and only then take the
// file's name. Whatever fails, the old file stays as it was and the temporary
// file goes.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace quirewell::platform {

// An open file as the system knows it: a descriptor on Linux, a HANDLE on Windows.
using NativeFile = std::intptr_t;

// The two calls that put the bytes on the disk, apart so that a test can make
// a disk fill up or fail.
class DiskWrites {
public:
    virtual ~DiskWrites() = default;
    // Writes some of the bytes: how many, at least one; or 0 with the reason in *error.
    virtual std::size_t write(NativeFile file, const char* data, std::size_t size, std::error_code* error) const;
    // Waits until what was written is on the disk itself; false with the reason in *error.
    virtual bool sync(NativeFile file, std::error_code* error) const;
};

enum class ReplaceFailure {
    None,
    Create,  // no temporary file could be made beside the file
    Write,   // writing, syncing or closing the temporary file failed
    Full,    // as Write, because the disk (or the user's quota) is full
    Rename,  // the temporary file could not take the file's name
};

struct ReplaceResult {
    ReplaceFailure failure = ReplaceFailure::None;
    std::error_code error;
};

// Gives `target` the bytes as its whole content, through a temporary file
// "<target's name>.quirewell-save-<16 hex digits>.tmp" in the same folder,
// created anew (never an existing file or link), written, synced and closed,
// each step checked, then renamed over the target. On Linux the new file keeps
// the old one's permissions.
ReplaceResult replaceFile(const std::filesystem::path& target, std::string_view bytes,
                          const DiskWrites& disk = DiskWrites());

// Whether `name` (a file name, no folder) has the whole shape of the temporary
// files that replaceFile makes for a target named `targetName`.
bool isOwnTemporaryName(const std::filesystem::path& name, const std::filesystem::path& targetName);

// Removes the regular files of that shape beside the target: what a save killed
// before its rename left. Best effort; links, folders and other names stay.
void removeLeftoverTemporaryFiles(const std::filesystem::path& target);

}  // namespace quirewell::platform
