#pragma once
// A scripted stand-in for the automation client: refuses the ProgIDs it is told
// to, answers DoScript calls from a queue, and records every connect and call.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/automation_client.h"

namespace quirewell::testing {

class ScriptedAutomation : public platform::AutomationClient {
public:
    struct Call {
        std::string progId;  // of the object the call went to
        std::string method;
        std::vector<platform::Variant> args;
    };
    using Reply = std::variant<platform::Variant, platform::AutomationError>;

    std::vector<std::string> connects;                      // every ProgID asked for, in order
    std::map<std::string, platform::AutomationError> refuse;  // ProgID -> its connect failure
    std::deque<Reply> replies;                              // one per call; empty value when exhausted
    std::vector<Call> calls;

    // The usual run: the wrapped script stores, the read-back answers `answer`.
    void answerNextRun(const std::string& answer) {
        replies.emplace_back(std::in_place_type<platform::Variant>);
        replies.emplace_back(std::in_place_type<platform::Variant>, answer);
    }

    std::unique_ptr<platform::AutomationObject> createObject(const std::string& progId) override {
        connects.push_back(progId);
        if (auto it = refuse.find(progId); it != refuse.end()) throw it->second;
        return std::make_unique<Object>(*this, progId);
    }

private:
    class Object : public platform::AutomationObject {
    public:
        Object(ScriptedAutomation& owner, std::string progId) : owner_(owner), progId_(std::move(progId)) {}
        platform::Variant invoke(const std::string& method, const std::vector<platform::Variant>& args) override {
            owner_.calls.push_back({progId_, method, args});
            if (owner_.replies.empty()) return {};
            Reply reply = owner_.replies.front();
            owner_.replies.pop_front();
            if (auto* error = std::get_if<platform::AutomationError>(&reply)) throw *error;
            return std::get<platform::Variant>(reply);
        }

    private:
        ScriptedAutomation& owner_;
        std::string progId_;
    };
};

}  // namespace quirewell::testing
