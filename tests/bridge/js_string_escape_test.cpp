/*
 * Checks escapeJsStringContent one input at a time. Backslashes, double quotes, carriage returns,
 * line feeds and the two Unicode line and paragraph separators become escapes. All other text
 * passes through unchanged, including single quotes, non-ASCII text and the code points next to
 * those separators.
 */
#include <gtest/gtest.h>

#include "bridge/js_string_escape.h"

using quirewell::escapeJsStringContent;

TEST(JsStringEscape, EscapesWhatWouldEndOrBreakTheLiteral) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // The input backslash-quote gives three backslashes and a quote: each character is escaped on
    // its own, and the backslash is not taken as already escaping the quote.
    const Case cases[] = {
        {"Black", "Black"},
        {"", ""},
        {"C=100 M=0 Y=0 K=0", "C=100 M=0 Y=0 K=0"},
        {"特色 金", "特色 金"},
        {R"(Spot "A"\B)", R"(Spot \"A\"\\B)"},
        {R"(\")", R"(\\\")"},
        {"a\r\nb", R"(a\r\nb)"},
        {"\n\n", R"(\n\n)"},
        {"x\xE2\x80\xA8y", R"(x\u2028y)"},
        {"\xE2\x80\xA9", R"(\u2029)"},
        // Neighbours of the two separators stay as they are.
        {"\xE2\x80\xA7\xE2\x80\xAA", "\xE2\x80\xA7\xE2\x80\xAA"},
        // A single quote cannot end a double-quoted literal.
        {"it's", "it's"},
        {"\"; app.quit(); \"", R"(\"; app.quit(); \")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeJsStringContent(c.input), c.expected) << "input: " << c.input;
    }
}
