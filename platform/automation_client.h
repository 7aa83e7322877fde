#pragma once
// Late-bound automation (COM on Windows, the simulated InDesign on Linux).
// The client creates an object from a ProgID and invokes methods on it by name.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace quirewell::platform {

// An argument or result of an automation call. Texts are UTF-8.
using Variant = std::variant<std::monostate, std::string, std::uint32_t, std::int32_t, double, bool>;

// The result of an automation call read as text (empty for no value).
std::string variantToText(const Variant& value);

// A failed automation call: the platform's message and the HRESULT as a signed 32-bit number.
class AutomationError : public std::runtime_error {
public:
    AutomationError(const std::string& message, std::int32_t code)
        : std::runtime_error(message), code_(code) {}
    std::int32_t code() const { return code_; }

private:
    std::int32_t code_;
};

class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // Calls a method by name; throws AutomationError on failure.
    virtual Variant invoke(const std::string& method, const std::vector<Variant>& args) = 0;
};

class AutomationClient {
public:
    virtual ~AutomationClient() = default;
    // Creates a new instance from a ProgID; throws AutomationError on failure
    // (-2147221005 when the ProgID is not registered).
    virtual std::unique_ptr<AutomationObject> createObject(const std::string& progId) = 0;
};

// InDesign's language code for JavaScript, passed to DoScript.
inline constexpr std::uint32_t kJavaScriptLanguage = 1246973031u;  // 0x4A534C67

// Codes the program relies on.
inline constexpr std::int32_t kClassNotRegistered = -2147221005;  // 0x800401F3

}  // namespace quirewell::platform
