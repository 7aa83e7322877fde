#pragma once
// Opens an address in the default browser; tests record instead.

#include <string>

namespace quirewell::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

}  // namespace quirewell::platform
