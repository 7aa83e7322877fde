// Error texts of std::error_code as UTF-8 from the system's wide texts.

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "checks.h"
#include "platform/windows/error_code_text.h"
#include "platform/windows/wide_text.h"

namespace quirewell::windows_checks {

namespace {

// Asks the system for the wide message text of a Win32 code and returns it as UTF-8, trimmed the
// same way the code under test is expected to trim it, so the two texts can be compared byte for
// byte.
std::string wideSystemText(DWORD code) {
    wchar_t buffer[512] = {};
    // Language 0 lets the system pick its default language. On failure FormatMessageW returns 0,
    // so the result is an empty string rather than garbage from the buffer.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                  buffer, 512, nullptr);
    // System messages end in "\r\n" and sometimes a space; stripping every trailing CR, LF and
    // space from the end turns "text.\r\n" into "text.".
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' || buffer[length - 1] == L' '))
        --length;
    return platform::windows::wideToUtf8(std::wstring_view(buffer, length));
}

}  // namespace

void runErrorCodeTextChecks(Checks& checks) {
    using platform::windows::errorCodeText;
    // A code in std::system_category is a Win32 error, so its text must match FormatMessageW's
    // wide text for the same number.
    checks.expectEqual(errorCodeText(std::error_code(ERROR_ACCESS_DENIED, std::system_category())),
                       wideSystemText(ERROR_ACCESS_DENIED), "a Win32 code gives the system's wide text");
    // A code in std::generic_category is a C library errno, whose wide text comes from _wcserror
    // rather than FormatMessageW.
    checks.expectEqual(errorCodeText(std::error_code(ENOENT, std::generic_category())),
                       platform::windows::wideToUtf8(_wcserror(ENOENT)), "a C library code gives its wide text");

    // What making a folder below a file reports, as the settings writer meets it.
    std::error_code ec;
    // GetTempPathW fills a path ending in a backslash, so joining the file name onto it gives a
    // file directly inside the temporary folder.
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::filesystem::path file = std::filesystem::path(temp) / L"quirewell-not-a-folder";
    // CREATE_ALWAYS makes an empty file, or truncates one left from an earlier run. Only its
    // existence matters, so the handle is closed at once.
    CloseHandle(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    // The error_code overload reports the failure in ec instead of throwing, so the check can look
    // at whichever category the library chose.
    std::filesystem::create_directory(file / L"norvane", ec);
    // The file is deleted before the checks so that a failing check leaves nothing behind; ec has
    // already captured the error.
    DeleteFileW(file.c_str());
    // If the folder were somehow made, ec stays clear and the text comparison below has nothing to
    // compare.
    checks.expect(static_cast<bool>(ec), "making a folder below a file fails");
    const std::string text = errorCodeText(ec);
    // mingw's library reports C library codes here, MSVC's Win32 codes.
    const std::string wide = ec.category() == std::system_category()
                                 ? wideSystemText(static_cast<DWORD>(ec.value()))
                                 : platform::windows::wideToUtf8(_wcserror(ec.value()));
    // Both an empty text and a mismatch fail. The detail shows the category name, the code and the
    // text in brackets, so trailing whitespace shows up in the log.
    checks.expect(!text.empty() && text == wide, "its text is the wide one",
                  std::string(ec.category().name()) + " " + std::to_string(ec.value()) + ": [" + text + "]");
}

}  // namespace quirewell::windows_checks
