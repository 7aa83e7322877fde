/*
 * Chooses the error's text by platform: a Windows helper there, std::error_code::message()
 * elsewhere; both are read as UTF-8.
 */
#include "app/system_error_text.h"

#ifdef Q_OS_WIN
#include "platform/windows/error_code_text.h"
#endif

namespace quirewell {

QString systemErrorText(const std::error_code& error) {
#ifdef Q_OS_WIN
    return QString::fromStdString(platform::windows::errorCodeText(error));
#else
    return QString::fromStdString(error.message());
#endif
}

}  // namespace quirewell
