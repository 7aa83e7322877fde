// Replacing the settings file through a temporary file of the program's own
// name: the old file stays byte for byte whenever the new one cannot take its
// place, and no temporary file is left behind.

#include <windows.h>

#include <filesystem>
#include <string>

#include "checks.h"
#include "tests/support/file_bytes.h"
#include "platform/file_replace.h"

namespace quirewell::windows_checks {

namespace {

namespace fs = std::filesystem;

using testing::freshTempFolder;
using testing::readFileBytes;
using testing::writeFileBytes;

// Lists the folder's file names, each followed by a space, so a folder holding only the target
// reads "default.xml ". A leftover temporary file would add its name to the string.
std::string entries(const fs::path& folder) {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder)) names += entry.path().filename().string() + " ";
    return names;
}

// A disk with `room` bytes left, as Windows reports a full one.
class DiskWithRoom : public platform::DiskWrites {
public:
    // room is the number of bytes this disk will still accept, across every write made through
    // this object.
    explicit DiskWithRoom(std::size_t room) : room_(room) {}
    // A write is clamped to the room left and passed on to the real write; once room reaches 0,
    // every further call writes nothing and reports ERROR_DISK_FULL. For example, writing 10000
    // bytes with 4096 of room stores at most 4096, and the next call fails as a full disk.
    std::size_t write(platform::NativeFile file, const char* data, std::size_t size,
                      std::error_code* error) const override {
        if (room_ == 0) {
            *error = std::error_code(ERROR_DISK_FULL, std::system_category());
            return 0;
        }
        // The base write may store fewer bytes than requested, so room is reduced by what was
        // actually written, not by what was asked.
        const std::size_t written = DiskWrites::write(file, data, size < room_ ? size : room_, error);
        room_ -= written;
        return written;
    }

private:
    // mutable, because write is a const override yet must use up the room across calls.
    mutable std::size_t room_;
};

}  // namespace

void runFileReplaceChecks(Checks& checks) {
    using platform::ReplaceFailure;
    const fs::path folder = freshTempFolder(L"quirewell-replace-\u7248");
    const fs::path target = folder / L"default.xml";

    // The first call finds no existing file, so the call also covers creating the target from
    // nothing.
    checks.expect(platform::replaceFile(target, "first").failure == ReplaceFailure::None, "a new file is written");
    checks.expectEqual(readFileBytes(target), std::string("first"), "with the bytes given");
    // The longer text makes sure the replacement does not keep a tail of the old, shorter content.
    checks.expect(platform::replaceFile(target, "second, longer").failure == ReplaceFailure::None,
                  "an existing file is replaced");
    checks.expectEqual(readFileBytes(target), std::string("second, longer"), "by the new bytes");
    checks.expectEqual(entries(folder), std::string("default.xml "), "and no temporary file is left");

    const platform::ReplaceResult full = platform::replaceFile(target, std::string(10000, 'x'), DiskWithRoom(4096));
    checks.expect(full.failure == ReplaceFailure::Full, "a disk that fills up is a full disk");
    // The old content must survive a failed write, because the new bytes go to a temporary file
    // and never to the target itself.
    checks.expectEqual(readFileBytes(target), std::string("second, longer"), "and the old file stays");
    checks.expectEqual(entries(folder), std::string("default.xml "), "the temporary file is gone");

    // A file that someone holds open without sharing its deletion cannot be replaced.
    const HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    const platform::ReplaceResult busy = platform::replaceFile(target, "third");
    // The handle is closed before the checks so that readFileBytes and the later sweep can open
    // the target again.
    CloseHandle(held);
    // The failure is expected at the Rename step: the temporary file was written, but it could not
    // take the target's place.
    checks.expect(busy.failure == ReplaceFailure::Rename, "a file held open is not replaced");
    checks.expectEqual(readFileBytes(target), std::string("second, longer"), "and stays as it was");
    checks.expectEqual(entries(folder), std::string("default.xml "), "the temporary file is gone");

    // This name has the shape of a temporary save file for default.xml, while the backup shares
    // only the "default.xml." prefix and must be left alone.
    const fs::path leftover = folder / L"default.xml.quirewell-save-0123456789abcdef.tmp";
    const fs::path backup = folder / L"default.xml.backup";
    writeFileBytes(leftover, "killed");
    writeFileBytes(backup, "mine");
    // The sweep is given the target path, not the folder, so it can match only temporary files
    // that belong to that target.
    platform::removeLeftoverTemporaryFiles(target);
    checks.expect(!fs::exists(leftover), "a killed save's temporary file is swept");
    checks.expectEqual(readFileBytes(backup), std::string("mine"), "a user's copy beside the file is not");
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace quirewell::windows_checks
