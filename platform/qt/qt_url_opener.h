#pragma once
// Opens addresses in the default browser through QDesktopServices.

#include "platform/url_opener.h"

namespace quirewell::platform {

class QtUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;
};

}  // namespace quirewell::platform
