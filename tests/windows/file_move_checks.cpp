// Moving a finished file into place: a taken name is left exactly as it was.

#include <windows.h>

#include <filesystem>
#include <string>

#include "checks.h"
#include "tests/support/file_bytes.h"
#include "platform/file_move.h"

namespace quirewell::windows_checks {

namespace {

namespace fs = std::filesystem;

using testing::freshTempFolder;
using testing::readFileBytes;
using testing::writeFileBytes;

}  // namespace

// The three calls run in order on the same files. The refused move must leave the partial file in
// place for the second move to take it, and the third move finds it already gone.
void runFileMoveChecks(Checks& checks) {
    using platform::MoveResult;
    using platform::moveWithoutReplacing;
    // The non-ASCII character in the folder name makes every path below it depend on
    // wide-character file calls.
    const fs::path folder = freshTempFolder(L"quirewell-move-\u7248");
    const fs::path partial = folder / L".quirewell-part";
    const fs::path taken = folder / L"Q.zip";
    const fs::path free = folder / L"Q (2).zip";
    writeFileBytes(partial, "new");
    writeFileBytes(taken, "theirs");

    // The taken name already holds "theirs", so the move must be refused rather than overwrite it.
    checks.expect(moveWithoutReplacing(partial, taken) == MoveResult::NameTaken, "a taken name is refused");
    checks.expectEqual(readFileBytes(taken), std::string("theirs"), "the file with that name is left as it was");
    // A refused move must not consume the source either. The next step relies on the partial file
    // still being there.
    checks.expectEqual(readFileBytes(partial), std::string("new"), "the moved file is still where it was");

    checks.expect(moveWithoutReplacing(partial, free) == MoveResult::Moved, "a free name is taken");
    checks.expectEqual(readFileBytes(free), std::string("new"), "the file has its new name");
    checks.expect(!fs::exists(partial), "and no longer its old one");

    // After the second move the partial file no longer exists, so this move has no source and must
    // report Failed, not NameTaken.
    checks.expect(moveWithoutReplacing(partial, folder / L"Q (3).zip") == MoveResult::Failed,
                  "a file that is gone fails");
    // A failed move must not create even an empty file under the target name.
    checks.expect(!fs::exists(folder / L"Q (3).zip"), "and leaves nothing under the new name");
    std::error_code ignored;
    // The error_code overload keeps a cleanup failure from throwing and hiding the check results.
    fs::remove_all(folder, ignored);
}

}  // namespace quirewell::windows_checks
