#include "platform/qt/qt_translation.h"

#include <QCoreApplication>

namespace quirewell::platform {

namespace {
// Built in rather than read from Qt's translations folder, which a static Qt
// for Windows does not have.
const char kTranslationsFolder[] = ":/quirewell/translations";
}  // namespace

std::unique_ptr<QTranslator> installQtTranslation(const QLocale& locale) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QString::fromLatin1(kTranslationsFolder)) ||
        !QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

}  // namespace quirewell::platform
