/*
 * Replaces a file's whole content without ever leaving it half written. The bytes go into a
 * freshly created temporary file beside the target; replaceFile writes it, syncs it and closes it,
 * checking each step, and only then renames it over the target. On any failure the temporary file
 * is removed and the step is reported as a ReplaceFailure. DiskWrites does the raw write and sync
 * on the native handle. isOwnTemporaryName recognises exactly the names that temporaryPath draws,
 * so removeLeftoverTemporaryFiles can delete what an interrupted save left.
 */
#include "platform/file_replace.h"

#include <random>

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

namespace fs = std::filesystem;

namespace {

// temporaryPath and isOwnTemporaryName share the mark, the digit count and the suffix, so changing
// one changes which leftovers are recognised and removed.
constexpr std::string_view kMark = ".quirewell-save-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomDigits = 16;

// Widens each character into the path's native character type, which holds only because these
// strings are plain ASCII.
fs::path::string_type native(std::string_view ascii) { return fs::path::string_type(ascii.begin(), ascii.end()); }

// For a target "a.json" this gives a name like "a.json.quirewell-save-0f3c9a1b2d4e5f60.tmp" in the
// same folder, so the later rename stays within one file system.
fs::path temporaryPath(const fs::path& target) {
    std::random_device seed;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string random;
    // Each of the 16 lowercase hex digits comes from random_device; a name that already exists is
    // handled by the retry loop in replaceFile.
    for (std::size_t i = 0; i < kRandomDigits; ++i) random += "0123456789abcdef"[digit(seed)];
    return target.parent_path() /
           (target.filename().native() + native(kMark) + native(random) + native(kSuffix));
}

#ifdef _WIN32
std::error_code lastError() { return {int(GetLastError()), std::system_category()}; }
bool isFull(const std::error_code& e) {
    return e.category() == std::system_category() && (e.value() == ERROR_DISK_FULL || e.value() == ERROR_HANDLE_DISK_FULL);
}
#else
std::error_code lastError() { return {errno, std::system_category()}; }
bool isFull(const std::error_code& e) {
    return e.category() == std::system_category() && (e.value() == ENOSPC || e.value() == EDQUOT);
}
#endif

// Only Write failures are refined: a disk-full or quota code turns them into Full, while Create
// and Rename failures keep their own kind.
ReplaceResult failed(ReplaceFailure failure, const std::error_code& error) {
    if (failure == ReplaceFailure::Write && isFull(error)) failure = ReplaceFailure::Full;
    return {failure, error};
}

}  // namespace

#ifdef _WIN32
std::size_t DiskWrites::write(NativeFile file, const char* data, std::size_t size, std::error_code* error) const {
    DWORD written = 0;
    // WriteFile takes a DWORD count, so at most 1 GiB goes per call and replaceFile's loop writes
    // the rest; a success that wrote 0 bytes is treated as an error, so the loop cannot spin.
    const DWORD chunk = size > (1u << 30) ? DWORD(1u << 30) : DWORD(size);
    if (!WriteFile(reinterpret_cast<HANDLE>(file), data, chunk, &written, nullptr) || written == 0) {
        *error = lastError();
        // Ensures a failed write never returns with an empty error code.
        if (!*error) *error = std::make_error_code(std::errc::io_error);
        return 0;
    }
    return written;
}

bool DiskWrites::sync(NativeFile file, std::error_code* error) const {
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(file))) return true;
    *error = lastError();
    return false;
}
#else
std::size_t DiskWrites::write(NativeFile file, const char* data, std::size_t size, std::error_code* error) const {
    for (;;) {
        const ssize_t written = ::write(int(file), data, size);
        if (written > 0) return std::size_t(written);
        // An interrupted write is retried; a write that returns 0 is reported as io_error, so a
        // successful return is always at least one byte.
        if (written < 0 && errno == EINTR) continue;
        *error = written < 0 ? lastError() : std::make_error_code(std::errc::io_error);
        return 0;
    }
}

bool DiskWrites::sync(NativeFile file, std::error_code* error) const {
    if (::fsync(int(file)) == 0) return true;
    *error = lastError();
    return false;
}
#endif

ReplaceResult replaceFile(const fs::path& target, std::string_view bytes, const DiskWrites& disk) {
    // A name that some other file already has (a collision of the random
    // part, or a link someone put there) is never opened: another is drawn.
    fs::path temporary;
    NativeFile file = 0;
    std::error_code error;
    bool created = false;
    // Up to 16 names are tried; only "name exists" draws another name, and any other error stops
    // at once and becomes Create.
    for (int attempt = 0; attempt < 16 && !created; ++attempt) {
        temporary = temporaryPath(target);
#ifdef _WIN32
        // CREATE_NEW fails on any existing name, and share mode 0 keeps other openers out while
        // the file is written.
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        created = handle != INVALID_HANDLE_VALUE;
        if (created) file = reinterpret_cast<NativeFile>(handle);
        error = lastError();
        if (!created && error.value() != ERROR_FILE_EXISTS && error.value() != ERROR_ALREADY_EXISTS) break;
#else
        // O_EXCL with O_NOFOLLOW refuses both an existing file and a link at that name; the umask
        // further trims 0666.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        created = fd >= 0;
        if (created) file = fd;
        error = lastError();
        if (!created && errno != EEXIST) break;
#endif
    }
    if (!created) return failed(ReplaceFailure::Create, error);
    // Clears the code that lastError() recorded during creation, so a later failure reports only
    // its own reason.
    error.clear();

#ifndef _WIN32
    struct stat old;
    // When a target exists, its permission bits, including setuid, setgid and sticky, are copied
    // onto the new file before anything is written.
    if (::stat(target.c_str(), &old) == 0) ::fchmod(int(file), old.st_mode & 07777);
#endif
    bool ok = true;
    // Writes until everything is written: with 10 bytes and a first write of 6, the second call
    // gets data+6 and size 4; a 0 ends the loop with error set.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const std::size_t written = disk.write(file, bytes.data() + done, bytes.size() - done, &error);
        ok = written > 0;
        done += written;
    }
    // Syncs only after every write succeeded, so the bytes are on disk before the new file takes
    // the target's name.
    ok = ok && disk.sync(file, &error);
#ifdef _WIN32
    // The file is closed in every case before any removal; a close failure after otherwise good
    // steps still counts as a Write failure.
    const bool closed = CloseHandle(reinterpret_cast<HANDLE>(file));
#else
    const bool closed = ::close(int(file)) == 0;
#endif
    if (ok && !closed) {
        error = lastError();
        ok = false;
    }
    if (!ok) {
        std::error_code ignored;
        // A failed removal is ignored; the leftover keeps the recognisable name for
        // removeLeftoverTemporaryFiles.
        fs::remove(temporary, ignored);
        return failed(ReplaceFailure::Write, error);
    }

#ifdef _WIN32
    // MOVEFILE_REPLACE_EXISTING takes over the target's name, and MOVEFILE_WRITE_THROUGH returns
    // only once the move is flushed.
    const bool renamed =
        MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    // On POSIX, rename swaps the name in one step, so readers see either the old file or the new
    // one.
    const bool renamed = ::rename(temporary.c_str(), target.c_str()) == 0;
#endif
    if (!renamed) {
        error = lastError();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return failed(ReplaceFailure::Rename, error);
    }
    // The default result: failure None and an empty error.
    return {};
}

bool isOwnTemporaryName(const fs::path& name, const fs::path& targetName) {
    const fs::path::string_type& n = name.native();
    const fs::path::string_type head = targetName.native() + native(kMark);
    const fs::path::string_type tail = native(kSuffix);
    // The length is checked first, then the head and the tail; for "a.json", 15 digits or a
    // different target name fail here.
    if (n.size() != head.size() + kRandomDigits + tail.size() || n.compare(0, head.size(), head) != 0 ||
        n.compare(n.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (std::size_t i = head.size(); i < head.size() + kRandomDigits; ++i) {
        const auto c = n[i];
        // Only lowercase hex digits are accepted, so an uppercase digit rejects the name.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void removeLeftoverTemporaryFiles(const fs::path& target) {
    std::error_code error;
    // A folder that cannot be opened or read ends the walk quietly.
    for (fs::directory_iterator entries(target.parent_path(), error), end; !error && entries != end;
         entries.increment(error)) {
        std::error_code ignored;
        // symlink_status does not follow links, so a link of that shape is kept rather than its
        // target being deleted.
        if (isOwnTemporaryName(entries->path().filename(), target.filename()) &&
            entries->symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(entries->path(), ignored);
    }
}

}  // namespace quirewell::platform
