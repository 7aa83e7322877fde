/*
 * Converts the UTF-8 text to a QUrl and opens it with the desktop's default handler.
 */
#include "platform/qt/qt_url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace quirewell::platform {

void QtUrlOpener::open(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(url.data(), qsizetype(url.size()))));
}

}  // namespace quirewell::platform
