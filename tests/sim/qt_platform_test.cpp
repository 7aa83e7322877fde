// Qt's Shift_JIS decoding and window raising.

#include <gtest/gtest.h>

#include <QWidget>

#include "platform/qt/qt_text_decoder.h"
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

}  // namespace
}  // namespace quirewell
