#pragma once
// Qt's own texts (the captions of standard buttons such as Cancel) in the
// user's language, as a native dialog would show them.

#include <QLocale>
#include <QTranslator>

#include <memory>

namespace quirewell::platform {

// Installs Qt's translation for the locale in the application and answers it;
// removed again when the answer is destroyed. Null when the program carries
// no translation for that language (English: Qt's own texts are English).
std::unique_ptr<QTranslator> installQtTranslation(const QLocale& locale = QLocale());

}  // namespace quirewell::platform
