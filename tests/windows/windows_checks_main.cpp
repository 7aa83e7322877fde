// Checks the Windows seams and the executable's resources against the real
// COM and Win32 (under Wine in CI). Exit code 0 only when every check passed.

#include <cstdio>
#include <exception>

#include "checks.h"

using quirewell::windows_checks::Checks;

// One Checks object is shared by every group, so the passed and failed counts add up across the
// whole run.
int main() {
    Checks checks;
    using Group = void (*)(Checks&);
    // The groups run in the order listed, and each name is printed before its checks.
    const struct {
        const char* name;
        Group run;
    } groups[] = {
        {"automation", quirewell::windows_checks::runAutomationChecks},
        {"commands", quirewell::windows_checks::runCommandChecks},
        {"Shift_JIS", quirewell::windows_checks::runDecoderChecks},
        {"window raise", quirewell::windows_checks::runWindowRaiserChecks},
        {"resources", quirewell::windows_checks::runResourceChecks},
        {"platform services", quirewell::windows_checks::runPlatformServicesChecks},
        {"application data", quirewell::windows_checks::runAppDataFolderChecks},
        {"error texts", quirewell::windows_checks::runErrorCodeTextChecks},
        {"file move", quirewell::windows_checks::runFileMoveChecks},
        {"file replace", quirewell::windows_checks::runFileReplaceChecks},
    };
    for (const auto& group : groups) {
        std::printf("-- %s\n", group.name);
        // An exception is recorded as one failure of that group, and the loop goes on. A group
        // that throws therefore does not hide the results of the groups after it.
        try {
            group.run(checks);
        } catch (const std::exception& e) {
            checks.expect(false, std::string(group.name) + " ran to its end", e.what());
        }
    }
    std::printf("%d passed, %d failed\n", checks.passed(), checks.failed());
    // At least one pass is also needed: a run that recorded no checks at all exits 1.
    return checks.failed() == 0 && checks.passed() > 0 ? 0 : 1;
}
