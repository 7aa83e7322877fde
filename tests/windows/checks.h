#pragma once
// A small check recorder for the console program that runs under Windows (or
// Wine): no test framework is cross-compiled, so failures are printed with the
// values involved and counted for the closing "N passed, N failed" line.

#include <cstdio>
#include <string>

namespace quirewell::windows_checks {

class Checks {
public:
    void expect(bool ok, const std::string& what, const std::string& detail = {}) {
        if (ok) {
            ++passed_;
            std::printf("ok    %s\n", what.c_str());
        } else {
            ++failed_;
            std::printf("FAIL  %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
        }
        std::fflush(stdout);
    }

    template <typename T>
    void expectEqual(const T& actual, const T& expected, const std::string& what) {
        expect(actual == expected, what, "expected [" + show(expected) + "], got [" + show(actual) + "]");
    }

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    static std::string show(const std::string& s) {
        std::string out;
        for (unsigned char c : s) {
            if (c == '\r') out += "\\r";
            else if (c == '\n') out += "\\n";
            else out += static_cast<char>(c);
        }
        return out;
    }
    template <typename T>
    static std::string show(const T& value) {
        return std::to_string(value);
    }

    int passed_ = 0;
    int failed_ = 0;
};

void runAutomationChecks(Checks& checks);
void runCommandChecks(Checks& checks);
void runDecoderChecks(Checks& checks);
void runWindowRaiserChecks(Checks& checks);
void runResourceChecks(Checks& checks);
void runPlatformServicesChecks(Checks& checks);
void runAppDataFolderChecks(Checks& checks);
void runErrorCodeTextChecks(Checks& checks);
void runFileMoveChecks(Checks& checks);
void runFileReplaceChecks(Checks& checks);

}  // namespace quirewell::windows_checks
