// The command runner and the code page 932 decoder against the real
// CreateProcessW and MultiByteToWideChar.

#include <windows.h>

#include <string>

#include "bridge/locator_commands.h"
#include "bridge/wmic_fallback.h"
#include "checks.h"
#include "platform/windows/code_page_decoder.h"
#include "platform/windows/process_command_runner.h"
#include "platform/windows/wide_text.h"

namespace quirewell::windows_checks {

namespace {

using platform::windows::wideToUtf8;

// The copied program prints this mark followed by its own command line. Output without the mark
// means the copy did not run, and output equal to the mark plus the line means the line reached it
// unchanged.
constexpr const char* kStandInMark = "quirewell stand-in program|";

// The running executable's path is cut at its last backslash, so C:\t\checks.exe gives C:\t.
std::wstring ownFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// The process id in the name keeps two runs at once from sharing a folder. If the folder already
// exists, CreateDirectoryW fails and the same path is still returned, so it is reused.
std::wstring newTempFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = temp + std::wstring(name) + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// A wmic.exe and a powershell.exe in the program's folder or in the current
// folder come first in a search by name; the system's must run all the same.
void plantedProgramsDoNotRun(Checks& checks) {
    // quirewell_stand_in.exe must sit beside this program. Copies of it become wmic.exe and
    // powershell.exe in each place.
    const std::wstring standIn = ownFolder() + L"\\quirewell_stand_in.exe";
    const std::wstring current = newTempFolder(L"quirewell-current-");
    // The current folder moves to a fresh temp folder so that one place can be the current folder.
    // The previous folder is put back after the loop.
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW(current.c_str());

    const struct {
        const char* where;
        std::wstring folder;
    } places[] = {{"beside the program", ownFolder()}, {"in the current folder", current}};
    for (const auto& place : places) {
        const std::wstring wmic = place.folder + L"\\wmic.exe";
        const std::wstring powershell = place.folder + L"\\powershell.exe";
        // FALSE lets a copy overwrite one left by an earlier run. The && skips the second copy
        // when the first fails, so GetLastError reports the copy that failed.
        const bool planted = CopyFileW(standIn.c_str(), wmic.c_str(), FALSE) &&
                             CopyFileW(standIn.c_str(), powershell.c_str(), FALSE);
        checks.expect(planted, std::string("stand-ins planted ") + place.where,
                      "error " + std::to_string(GetLastError()));

        // This runner is given no folder, so its wmic must come from the system and not from
        // either planted place.
        platform::windows::ProcessCommandRunner runner;
        // Wine's own wmic answers this one.
        const auto system = runner.run("wmic os get caption");
        checks.expect(system.output.find(kStandInMark) == std::string::npos,
                      std::string("wmic ") + place.where + " does not run", system.output);
        // Silence from the copy is not enough: the system's wmic must also be found and must print
        // something.
        checks.expect(!system.programMissing && !system.output.empty() &&
                          system.output.find(kStandInMark) == std::string::npos,
                      std::string("the system's wmic runs with one ") + place.where);
        // Only the absence of the mark is checked for powershell. Its answer about C:\x is not
        // examined.
        const auto shell = runner.run("powershell -command \"(Get-Item 'C:\\x').VersionInfo.ProductName");
        checks.expect(shell.output.find(kStandInMark) == std::string::npos,
                      std::string("powershell ") + place.where + " does not run", shell.output);

        // The copies are deleted each round, so the next place starts with none planted.
        DeleteFileW(wmic.c_str());
        DeleteFileW(powershell.c_str());
    }
    // The previous folder is made current again first, because Windows will not remove a folder
    // while it is the current one.
    SetCurrentDirectoryW(previous);
    RemoveDirectoryW(current.c_str());
}

// Given a system folder that holds stand-ins at the system's places, the
// runner starts them there, with the command line exactly as written.
void systemProgramsGetTheCommandLineUnchanged(Checks& checks) {
    const std::wstring standIn = ownFolder() + L"\\quirewell_stand_in.exe";
    // A folder laid out like the system's, with wbem\WMIC.exe and
    // WindowsPowerShell\v1.0\powershell.exe. The runner given this folder must start these copies.
    const std::wstring system = newTempFolder(L"quirewell-system-");
    const std::wstring wbem = system + L"\\wbem";
    const std::wstring shellFolder = system + L"\\WindowsPowerShell";
    const std::wstring shellVersion = shellFolder + L"\\v1.0";
    const std::wstring wmic = wbem + L"\\WMIC.exe";
    const std::wstring powershell = shellVersion + L"\\powershell.exe";
    CreateDirectoryW(wbem.c_str(), nullptr);
    CreateDirectoryW(shellFolder.c_str(), nullptr);
    CreateDirectoryW(shellVersion.c_str(), nullptr);
    const bool placed = CopyFileW(standIn.c_str(), wmic.c_str(), FALSE) &&
                        CopyFileW(standIn.c_str(), powershell.c_str(), FALSE);
    checks.expect(placed, "stand-ins placed at the system's places", "error " + std::to_string(GetLastError()));

    platform::windows::ProcessCommandRunner runner(system);
    // The lines include a path with an apostrophe and non-ASCII folder names, and a program named
    // in capitals as WMIC.EXE. Each must reach the copy byte for byte, with no quoting or case
    // change added.
    const std::string commandLines[] = {
        kWmicInDesignPath,
        kWmicIdentifyingNumber,
        kCimInDesignPath,
        kCimIdentifyingNumber,
        productNameCommand("C:\\Program Files\\Adobe\\Adobe InDesign 2024\\InDesign.exe"),
        productNameCommand("D:\\ソフト\\Bob's tools\\InDesign.exe"),
        "WMIC.EXE os get caption",
    };
    for (const std::string& line : commandLines) {
        const auto result = runner.run(line);
        // For the line "WMIC.EXE os get caption", the output must be the mark followed by exactly
        // that text.
        checks.expectEqual(result.output, kStandInMark + line, "started from the system folder: " + line);
    }

    // Files go first, then folders from the innermost out, because RemoveDirectoryW removes only
    // empty folders.
    DeleteFileW(wmic.c_str());
    DeleteFileW(powershell.c_str());
    RemoveDirectoryW(shellVersion.c_str());
    RemoveDirectoryW(shellFolder.c_str());
    RemoveDirectoryW(wbem.c_str());
    RemoveDirectoryW(system.c_str());
}

}  // namespace

void runCommandChecks(Checks& checks) {
    platform::windows::ProcessCommandRunner runner;

    const auto echo = runner.run("cmd /c echo Adobe InDesign 2024");
    // The output keeps the CR LF that cmd writes, so the runner returns the bytes untrimmed.
    checks.expectEqual(echo.output, std::string("Adobe InDesign 2024\r\n"), "cmd /c echo: the output comes back");
    checks.expectEqual(echo.exitCode, 0, "cmd /c echo: exit code 0");
    checks.expect(!echo.programMissing, "cmd /c echo: the program was found");

    const auto exit7 = runner.run("cmd /c exit 7");
    checks.expectEqual(exit7.exitCode, 7, "cmd /c exit 7: exit code 7");

    // More than one pipe buffer: everything is read to the end.
    const auto many = runner.run("cmd /c for /L %i in (1,1,1500) do @echo line %i");
    // The 1500 lines run from 8 to 11 bytes each and come to 15393 bytes, well over the 10000
    // checked here.
    checks.expect(many.output.size() > 10000, "a long output is read whole",
                  std::to_string(many.output.size()) + " bytes");
    checks.expect(many.output.rfind("line 1\r\n", 0) == 0 && many.output.size() >= 11 &&
                      many.output.compare(many.output.size() - 11, 11, "line 1500\r\n") == 0,
                  "a long output keeps its first and last lines");

    // 1>&2 sends echo's text to standard error, and the runner must leave that stream out of
    // output.
    const auto errorOnly = runner.run("cmd /c echo No Instance(s) Available. 1>&2");
    checks.expectEqual(errorOnly.output, std::string(), "the error output is not part of the output");

    // An unresolvable program name must come back as a result, with programMissing set, a non-zero
    // exit code and empty output.
    const auto missing = runner.run("quirewell-no-such-program.exe csproduct get identifyingnumber");
    checks.expect(missing.programMissing, "a program that cannot be found reports programMissing");
    checks.expect(missing.exitCode != 0, "a program that cannot be found has a failing exit code");
    checks.expectEqual(missing.output, std::string(), "a program that cannot be found has no output");

    plantedProgramsDoNotRun(checks);
    systemProgramsGetTheCommandLineUnchanged(checks);
}

void runDecoderChecks(Checks& checks) {
    platform::windows::CodePage932Decoder decoder;
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"ASCII with CR LF", "Adobe InDesign 2024\r\n", "Adobe InDesign 2024\r\n"},
        {"a path keeps its backslashes", "C:\\Program Files\\Adobe\\InDesign.exe", "C:\\Program Files\\Adobe\\InDesign.exe"},
        {"double-byte katakana", "\x83\x67\x83\x93\x83\x7B", "トンボ"},
        {"kanji with a second byte in the ASCII range", "\x95\x5C\x8E\xA6", "表示"},
        {"half-width katakana", "\xB1\xB2\xB3", "ｱｲｳ"},
        {"a Japanese folder name in a path", "D:\\\x83\x41\x83\x76\x83\x8A\\InDesign.exe", "D:\\アプリ\\InDesign.exe"},
        {"nothing", "", ""},
    };
    // Each case pairs code page 932 bytes with the UTF-8 the decoder must produce. The cases mix
    // single-byte, double-byte and half-width forms, and backslashes in paths, and empty input
    // must give an empty string.
    for (const auto& c : cases) checks.expectEqual(decoder.shiftJisToUtf8(c.bytes), c.text, std::string("Shift_JIS: ") + c.what);
}

}  // namespace quirewell::windows_checks
