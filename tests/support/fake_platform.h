#pragma once
// Test doubles for the platform seams: they record what was asked and answer
// from a script, so no test ever blocks on a dialog.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/command_runner.h"
#include "platform/prompts.h"
#include "platform/text_decoder.h"
#include "platform/url_opener.h"
#include "platform/window_raiser.h"

namespace quirewell::testing {

class FakePrompts : public platform::Prompts {
public:
    std::vector<std::string> messages;
    std::vector<platform::ThreeButtonDialog> dialogs;
    std::deque<platform::DialogChoice> dialogAnswers;  // Cancel when empty
    std::function<void(const std::string&)> onMessage;  // optional hook

    void message(const std::string& text) override {
        messages.push_back(text);
        if (onMessage) onMessage(text);
    }
    platform::DialogChoice dialog(const platform::ThreeButtonDialog& d) override {
        dialogs.push_back(d);
        if (dialogAnswers.empty()) return platform::DialogChoice::Cancel;
        auto choice = dialogAnswers.front();
        dialogAnswers.pop_front();
        return choice;
    }
};

// Answers each command line from a queue of results (or a function), recording the lines.
class FakeCommandRunner : public platform::CommandRunner {
public:
    std::vector<std::string> commandLines;
    std::deque<platform::CommandResult> results;  // empty output, exit code 0 when exhausted
    std::function<platform::CommandResult(const std::string&)> answer;  // used when set

    platform::CommandResult run(const std::string& commandLine) override {
        commandLines.push_back(commandLine);
        if (answer) return answer(commandLine);
        if (results.empty()) return {};
        auto r = results.front();
        results.pop_front();
        return r;
    }
};

// Passes bytes through unchanged: enough for ASCII outputs.
class PassThroughDecoder : public platform::TextDecoder {
public:
    std::string shiftJisToUtf8(std::string_view bytes) override { return std::string(bytes); }
};

class FakeWindowRaiser : public platform::WindowRaiser {
public:
    std::vector<std::uintptr_t> raised;
    void activate(std::uintptr_t handle) override { raised.push_back(handle); }
};

class FakeUrlOpener : public platform::UrlOpener {
public:
    std::vector<std::string> opened;
    void open(const std::string& url) override { opened.push_back(url); }
};

}  // namespace quirewell::testing
