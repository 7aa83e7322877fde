// Qt's Shift_JIS decoding, window raising and the version dialog.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

#include "bridge/indd_module.h"
#include "platform/qt/qt_prompts.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/qt/qt_translation.h"
#include "platform/qt/qt_window_raiser.h"

namespace quirewell {
namespace {

TEST(QtTextDecoder, DecodesShiftJis) {
    platform::QtTextDecoder decoder;
    const struct {
        std::string bytes;
        std::string utf8;
    } cases[] = {
        {"Adobe InDesign 2024\r\n", "Adobe InDesign 2024\r\n"},
        {"\x83\x43\x83\x93\x83\x66\x83\x55\x83\x43\x83\x93", "インデザイン"},
        {"D:\\\x83\x41\x83\x68\x83\x72\\", "D:\\アドビ\\"},  // 0x5C stays a backslash
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(decoder.shiftJisToUtf8(c.bytes), c.utf8) << c.utf8;
}

TEST(QtWindowRaiser, RestoresAMinimisedWindowAndIgnoresUnknownHandles) {
    QWidget window;
    window.showMinimized();
    platform::QtWindowRaiser raiser;
    raiser.activate(0x7fff1234);  // names no window of ours
    EXPECT_TRUE(window.isMinimized());
    raiser.activate(static_cast<std::uintptr_t>(window.winId()));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

// Shows the version dialog through QtPrompts, lets look see it while it is
// up, then presses its cancel button.
platform::DialogChoice showVersionDialog(const std::function<void(QMessageBox&)>& look) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        poll.stop();
        look(*box);
        box->button(QMessageBox::Cancel)->click();
    });
    poll.start(10);
    return platform::QtPrompts().dialog(versionFallbackDialog());
}

// The cancel button as a native dialog captions it in the user's language.
TEST(QtPrompts, VersionDialogCancelCaptionFollowsTheLocale) {
    const struct {
        QLocale locale;
        QString cancel;
    } cases[] = {
        {QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("キャンセル")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("Cancel")},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        const auto translation = platform::installQtTranslation();
        QStringList captions;
        const auto choice = showVersionDialog([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) captions << button->text();
        });
        EXPECT_EQ(choice, platform::DialogChoice::Cancel);
        EXPECT_EQ(captions.join(u'|').toStdString(), (QStringLiteral("開く|") + c.cancel).toStdString())
            << c.locale.name().toStdString();
    }
    QLocale::setDefault(QLocale::system());
}

// Every line of the title's question and of its explanation fits its label:
// nothing is wrapped in the middle of a word.
TEST(QtPrompts, VersionDialogIsWideEnoughForItsLines) {
    QStringList texts;
    QStringList tooNarrow;
    showVersionDialog([&](QMessageBox& box) {
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;
            texts << label->text();
            const QFontMetricsF metrics(label->font());
            const qreal room = label->contentsRect().width() - 2 * label->margin();
            for (const QString& line : label->text().split(u'\n'))
                if (std::ceil(metrics.horizontalAdvance(line)) > room)
                    tooNarrow << QStringLiteral("%1 (%2 > %3)").arg(line).arg(metrics.horizontalAdvance(line)).arg(room);
        }
    });
    EXPECT_EQ(texts.size(), 2) << texts.join(u'|').toStdString();
    EXPECT_TRUE(tooNarrow.isEmpty()) << tooNarrow.join(u'|').toStdString();
}

}  // namespace
}  // namespace quirewell
