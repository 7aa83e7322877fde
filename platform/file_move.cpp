#include "platform/file_move.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace quirewell::platform {

MoveResult moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef _WIN32
    // Without MOVEFILE_REPLACE_EXISTING a taken name fails; without
    // MOVEFILE_COPY_ALLOWED nothing is ever copied.
    if (MoveFileExW(from.c_str(), to.c_str(), 0)) return MoveResult::Moved;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return MoveResult::NameTaken;
    return GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES ? MoveResult::NameTaken
                                                                     : MoveResult::Failed;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return MoveResult::Moved;
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A file system that cannot rename so: a new link refuses a taken
        // name just the same.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return MoveResult::Moved;
        }
    }
    if (errno == EEXIST) return MoveResult::NameTaken;
    struct stat taken;
    return ::lstat(to.c_str(), &taken) == 0 ? MoveResult::NameTaken : MoveResult::Failed;
#endif
}

}  // namespace quirewell::platform
