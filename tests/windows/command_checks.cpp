// The command runner and the code page 932 decoder against the real
// CreateProcessW and MultiByteToWideChar.

#include <string>

#include "checks.h"
#include "platform/windows/code_page_decoder.h"
#include "platform/windows/process_command_runner.h"

namespace quirewell::windows_checks {

void runCommandChecks(Checks& checks) {
    platform::windows::ProcessCommandRunner runner;

    const auto echo = runner.run("cmd /c echo Adobe InDesign 2024");
    checks.expectEqual(echo.output, std::string("Adobe InDesign 2024\r\n"), "cmd /c echo: the output comes back");
    checks.expectEqual(echo.exitCode, 0, "cmd /c echo: exit code 0");
    checks.expect(!echo.programMissing, "cmd /c echo: the program was found");

    const auto exit7 = runner.run("cmd /c exit 7");
    checks.expectEqual(exit7.exitCode, 7, "cmd /c exit 7: exit code 7");

    // More than one pipe buffer: everything is read to the end.
    const auto many = runner.run("cmd /c for /L %i in (1,1,1500) do @echo line %i");
    checks.expect(many.output.size() > 10000, "a long output is read whole",
                  std::to_string(many.output.size()) + " bytes");
    checks.expect(many.output.rfind("line 1\r\n", 0) == 0 && many.output.size() >= 11 &&
                      many.output.compare(many.output.size() - 11, 11, "line 1500\r\n") == 0,
                  "a long output keeps its first and last lines");

    const auto errorOnly = runner.run("cmd /c echo No Instance(s) Available. 1>&2");
    checks.expectEqual(errorOnly.output, std::string(), "the error output is not part of the output");

    const auto missing = runner.run("quirewell-no-such-program.exe csproduct get identifyingnumber");
    checks.expect(missing.programMissing, "a program that cannot be found reports programMissing");
    checks.expect(missing.exitCode != 0, "a program that cannot be found has a failing exit code");
    checks.expectEqual(missing.output, std::string(), "a program that cannot be found has no output");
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
    for (const auto& c : cases) checks.expectEqual(decoder.shiftJisToUtf8(c.bytes), c.text, std::string("Shift_JIS: ") + c.what);
}

}  // namespace quirewell::windows_checks
