#include "platform/windows/process_command_runner.h"

#include <windows.h>

#include "platform/system_program.h"
#include "platform/windows/wide_text.h"

namespace quirewell::platform::windows {

namespace {

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h == INVALID_HANDLE_VALUE ? nullptr : h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return h_; }
    HANDLE* out() { return &h_; }
    void reset() {
        if (h_) CloseHandle(h_);
        h_ = nullptr;
    }

private:
    HANDLE h_ = nullptr;
};

// A program that cannot be started: no output, exit code -1.
CommandResult notStarted() {
    CommandResult result;
    result.programMissing = true;
    result.exitCode = -1;
    return result;
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace

CommandResult ProcessCommandRunner::run(const std::string& commandLine) {
    CommandResult result;

    const std::optional<std::string> program = platform::systemProgramPath(
        commandLine, wideToUtf8(systemFolder_.empty() ? systemFolder() : systemFolder_));
    // Without the system folder there is no safe place to start it from.
    if (program && program->empty()) return notStarted();
    const std::wstring application = program ? utf8ToWide(*program) : std::wstring();

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd, writeEnd;
    if (!CreatePipe(readEnd.out(), writeEnd.out(), &inheritable, 0)) {
        result.exitCode = -1;
        return result;
    }
    // Only the child's end is inherited.
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);
    Handle nul(CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           &inheritable, OPEN_EXISTING, 0, nullptr));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul.get();
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = nul.get();

    // CreateProcessW may write into the command line, so it gets its own copy.
    std::wstring line = utf8ToWide(commandLine);
    line.push_back(L'\0');
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program ? application.c_str() : nullptr, line.data(), nullptr, nullptr, TRUE,
                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process))
        return notStarted();
    Handle processHandle(process.hProcess);
    Handle threadHandle(process.hThread);
    // Without our copy of the write end, ReadFile sees the end of the pipe
    // once the child (and anything it started) has closed its own.
    writeEnd.reset();
    nul.reset();

    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(readEnd.get(), buffer, sizeof buffer, &count, nullptr) && count > 0)
        result.output.append(buffer, count);

    WaitForSingleObject(processHandle.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(processHandle.get(), &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    return result;
}

}  // namespace quirewell::platform::windows
