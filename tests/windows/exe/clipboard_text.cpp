// Reads what a window copies to the Windows clipboard, for the Wine GUI tests.
//
//   clipboard_text [SECONDS]
//
// Empties the clipboard, writes "ready" on a line of its own, then waits for
// text to arrive and writes it out as UTF-8. Exit code 1 when no text came in
// time (10 s unless told), 2 when the clipboard could not be opened.
//
// The tests read the clipboard here, inside the prefix, rather than through
// Wine's bridge to the X selection: a read from X waits on Wine's clipboard
// manager, which can hang while the program is still handing its copy over.

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

bool openClipboard() {
    // Another program (Wine's clipboard manager) may hold it for a moment.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(10);
    }
    return false;
}

void writeOut(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(std::size_t(size - 1));
    return out;
}

// The clipboard's text, or false when it holds none (yet).
bool readText(std::string& text) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard()) return false;
    bool found = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = utf8(chars);
            found = true;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    if (!openClipboard()) return 2;
    EmptyClipboard();
    CloseClipboard();
    writeOut("ready\n");

    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(seconds > 0 ? seconds : 10) * 1000;
    std::string text;
    while (GetTickCount64() < deadline) {
        if (readText(text)) {
            writeOut(text);
            return 0;
        }
        Sleep(50);
    }
    return 1;
}
