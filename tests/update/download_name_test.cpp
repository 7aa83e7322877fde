/*
 * Checks the name logic used when an update download is saved. downloadFileName takes the last
 * segment of an address, isUsableFileName decides whether a name can be written under Windows
 * naming rules and a NameLimit, and numberedFileName puts " (n)" before the extension and shortens
 * the name to fit or gives no name. Each test walks a table of inputs and expected results, and it
 * streams the input so that a failure names its case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update/logic/download_name.h"

namespace quirewell {
namespace {

// A slash and a backslash both count as separators, in either order. A trailing separator gives an
// empty name, and ".." comes back as it is, so this function alone does not screen names.
TEST(DownloadFileName, TakesThePartAfterTheLastSlashOrBackslash) {
    const struct {
        std::string address;
        std::string name;
    } cases[] = {
        {"https://h/download/Quirewell310.zip", "Quirewell310.zip"},
        {"https://h/download/sub/dir/Q.zip", "Q.zip"},
        {"https://h/download/a\\b\\Q.zip", "Q.zip"},
        {"https://h/download/a\\b/Q.zip", "Q.zip"},
        {"https://h/download/a/b\\Q.zip", "Q.zip"},
        {"https://h/download/", ""},
        {"https://h/download/..", ".."},
        {"https://h/download/x\\..", ".."},
        {"no-separator.zip", "no-separator.zip"},
    };
    // Each case must match exactly. The streamed address tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(downloadFileName(c.address), c.name) << c.address;
}

TEST(IsUsableFileName, AcceptsPlainNames) {
    // These only look like device names: CONSOLE, COM10, CONIN without "$", and LPT followed by
    // superscript one and then zero. The two ".quirewell-…part" names pass because neither has the
    // 32 hex digits of a partial file's shape.
    for (const char* name : {"Quirewell310.zip", "Q", ".hidden", "a b.zip", "版3.zip",
                             "CONSOLE.zip", "con-1.txt", "a..b", "COM10.zip", "LPT\u00B90",
                             "CONIN.zip", "CLOCK.dat", "a\u00A0b.zip", "a\u2070.zip", "😀.zip",
                             ".quirewell-notes.part", ".quirewell-0123.part"})
        EXPECT_TRUE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, RejectsEveryWindowsDeviceName) {
    // Device names match in any letter case, with or without an extension. COM0 and LPT0 count, as
    // do superscript one to three after COM or LPT. A blank before the extension still matches, as
    // "CONIN$ .zip" shows.
    for (const char* name :
         {"CON", "prn.txt", "Aux.zip", "nul.tar.gz", "COM0", "com0.zip", "COM5.exe", "LPT0.txt",
          "lpt7", "COM\u00B9", "com\u00B2.zip", "COM\u00B3.exe", "LPT\u00B9.zip", "lpt\u00B2",
          "LPT\u00B3.txt", "CONIN$", "conin$.zip", "CONOUT$.txt", "conout$", "CLOCK$",
          "clock$.dat", "CONIN$ .zip"})
        EXPECT_FALSE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, RejectsControlAndBidirectionalCharacters) {
    // These are C1 controls, the bidirectional marks, embeddings, overrides and isolates, the
    // Arabic letter mark, and the line and paragraph separators.
    for (const char* name :
         {"a\u0080.zip", "a\u0085.zip", "a\u009F.zip", "\u200Ea.zip", "a\u200F.zip",
          "\u202Apiz.exe", "\u202Bpiz.exe", "\u202Cpiz.exe", "\u202Dpiz.exe", "\u202Epiz.exe",
          "\u2066a.zip", "\u2067a.zip", "\u2068a.zip", "a\u2069.zip", "a\u061C.zip",
          "a\u2028b.zip", "a\u2029b.zip"})
        EXPECT_FALSE(isUsableFileName(name)) << name;
}

// A download's own partial files have this shape and are swept away.
TEST(IsUsableFileName, RejectsTheShapeOfAPartialFile) {
    // Both letter cases are refused, so the shape is matched without regard to case.
    for (const char* name : {".quirewell-0123456789abcdef0123456789abcdef.part",
                             ".QUIREWELL-0123456789ABCDEF0123456789ABCDEF.PART"})
        EXPECT_FALSE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, RejectsTextThatIsNotUtf8) {
    // The bad forms here are a lone continuation byte, 0xFF, a sequence cut off at the end, an
    // overlong encoding and an encoded surrogate.
    for (const char* name : {"a\x85.zip", "\xff.zip", "a\xC3", "\xC0\xAF.zip", "\xED\xA0\x80.zip"})
        EXPECT_FALSE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, TakesNoNameLongerThanTheDesktopAllows) {
    constexpr NameLimit kBytes{NameLimit::Units::Utf8Bytes, 255};
    constexpr NameLimit kUtf16{NameLimit::Units::Utf16, 255};
    std::string ideographs;
    // Each ideograph is 3 UTF-8 bytes but 1 UTF-16 unit. 251 of them plus ".zip" come to 757 bytes
    // but only 255 units.
    for (int i = 0; i < 251; ++i) ideographs += "版";
    std::string emoji;
    // Each emoji is 4 bytes and 2 units. 126 of them plus ".zip" come to 256 units, and substr(4)
    // drops one emoji, leaving 254 units.
    for (int i = 0; i < 126; ++i) emoji += "😀";
    const struct {
        std::string name;
        bool bytes;  // usable on a file system that counts UTF-8 bytes
        bool utf16;  // usable on one that counts UTF-16 units
    } cases[] = {
        {std::string(251, 'a') + ".zip", true, true},     // 255
        {std::string(252, 'a') + ".zip", false, false},   // 256
        {ideographs + ".zip", false, true},               // 757 bytes, 255 units
        {emoji + ".zip", false, false},                   // 256 units
        {emoji.substr(4) + ".zip", false, true},          // 254 units
        // Fits, but " (10000)" could not be added before its extension.
        {"a." + std::string(246, 'b'), false, false},
        {"a." + std::string(245, 'b'), true, true},
    };
    // The last two rows show that room for " (10000)" (8 characters) is reserved. "a." plus 246
    // b's is 248 characters, and 248 + 8 = 256 is over the limit, while 245 b's gives exactly 255.
    for (const auto& c : cases) {
        // The length is traced rather than the name, because these names are too long to read in a
        // failure.
        SCOPED_TRACE(c.name.size());
        EXPECT_EQ(isUsableFileName(c.name, kBytes), c.bytes);
        EXPECT_EQ(isUsableFileName(c.name, kUtf16), c.utf16);
    }
}

TEST(IsUsableFileName, RejectsNamesWindowsCannotHoldOrThatLeaveTheFolder) {
    // These are the reserved characters, both separators, tab, CR, LF, DEL and other controls, "."
    // and "..", the empty name, a trailing dot or blank, and device names with an extension.
    for (const char* name :
         {"", ".", "..", "a<b", "a>b", "a:b", "a\"b", "a/b", "a\\b", "a|b", "a?b", "a*b",
          "a\tb", "a\nb", "a\rb", "a\x7f" "b", "a\x01" "b", "name.", "name ", "CON", "con.zip",
          "NUL.tar.gz", "com1.zip", "LPT9", "aux .txt"})
        EXPECT_FALSE(isUsableFileName(name)) << name;
}

TEST(IsUsableFileName, RejectsAnEmbeddedNul) {
    // The explicit length of 7 keeps the NUL inside the string. Built from a plain C string, the
    // name would stop at "a".
    EXPECT_FALSE(isUsableFileName(std::string("a\0b.zip", 7)));
}

TEST(NumberedFileName, PutsTheNumberBeforeTheExtension) {
    const struct {
        std::string name;
        int n;
        std::string numbered;
    } cases[] = {
        {"Q.zip", 1, "Q.zip"},
        {"Q.zip", 2, "Q (2).zip"},
        {"Q.zip", 13, "Q (13).zip"},
        {"Q.tar.gz", 2, "Q.tar (2).gz"},
        {"README", 3, "README (3)"},
        {".hidden", 2, ".hidden (2)"},
        {"a b.zip", 2, "a b (2).zip"},
    };
    // n = 1 leaves the name unchanged. Only the last dot starts the extension, and a name whose
    // only dot is its first character has no extension.
    for (const auto& c : cases) EXPECT_EQ(numberedFileName(c.name, c.n), c.numbered) << c.name;
}

TEST(NumberedFileName, ShortensTheNameBeforeTheExtensionToFit) {
    constexpr NameLimit kBytes20{NameLimit::Units::Utf8Bytes, 20};
    constexpr NameLimit kUtf16_20{NameLimit::Units::Utf16, 20};
    constexpr NameLimit kBytes12{NameLimit::Units::Utf8Bytes, 12};
    constexpr NameLimit kUtf16_12{NameLimit::Units::Utf16, 12};
    const struct {
        std::string name;
        int n;
        NameLimit limit;
        std::optional<std::string> numbered;
    } cases[] = {
        {"abcdefghijklmnop.zip", 1, kBytes20, "abcdefghijklmnop.zip"},
        {"abcdefghijklmnop.zip", 2, kBytes20, "abcdefghijkl (2).zip"},
        {"abcdefghijklmnop.zip", 10, kBytes20, "abcdefghijk (10).zip"},
        {"abcdefghijklmnopqrst", 2, kBytes20, "abcdefghijklmnop (2)"},
        {"版版版版版.zip", 2, kBytes20, "版版版版 (2).zip"},       // whole characters only
        {"版版版版版.zip", 2, kUtf16_20, "版版版版版 (2).zip"},
        {"😀😀😀.zip", 2, kBytes12, "😀 (2).zip"},
        {"😀😀😀.zip", 2, kUtf16_12, "😀😀 (2).zip"},            // no half surrogate pair
        {"abcdefghijklmnopqrstu", 1, kBytes20, std::nullopt},    // too long as it is
        {"a.zipzipzipzip", 2, kBytes12, std::nullopt},           // the extension leaves no room
    };
    // With a 20-byte limit, "abcdefghijklmnop.zip" is already 20 bytes, so " (2)" costs 4 letters
    // (12 + 4 + 4 = 20) and " (10)" costs 5. Five ideographs with " (2)" are 23 bytes, so one
    // whole ideograph goes. Three emoji leave room for 1 in 12 bytes but 2 in 12 units. A name
    // over the limit with n = 1 gives nullopt, as does a 14-byte name whose 13-byte extension
    // leaves no room for a stem and a number.
    for (const auto& c : cases)
        EXPECT_EQ(numberedFileName(c.name, c.n, c.limit), c.numbered) << c.name << " " << c.n;
}

}  // namespace
}  // namespace quirewell
