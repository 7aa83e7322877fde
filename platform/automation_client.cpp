/*
 * Turns a call's result into text by visiting the variant. No value gives empty text, integers
 * print in decimal and booleans print as true or false.
 */
#include "platform/automation_client.h"

#include <cstdio>

namespace quirewell::platform {

std::string variantToText(const Variant& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::uint32_t v) const { return std::to_string(v); }
        std::string operator()(std::int32_t v) const { return std::to_string(v); }
        std::string operator()(double v) const {
            char buf[64];
            // Keeps at most 15 significant digits: 0.1 prints as 0.1 and 1e20 as 1e+20.
            std::snprintf(buf, sizeof buf, "%.15g", v);
            return buf;
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace quirewell::platform
