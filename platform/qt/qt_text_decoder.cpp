#include "platform/qt/qt_text_decoder.h"

#include <QStringDecoder>

namespace quirewell::platform {

std::string QtTextDecoder::shiftJisToUtf8(std::string_view bytes) {
    // A fresh decoder per call: no state may leak from one output into the next.
    QStringDecoder decoder("Shift_JIS");
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return text.toStdString();
}

}  // namespace quirewell::platform
