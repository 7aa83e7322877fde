/*
 * Tests settingsMarkupProblem, which takes the raw bytes of a settings file and returns nothing
 * when it accepts them, or the first problem with its message and a one-based line and column. The
 * helper verdict turns either outcome into one string, so a single comparison checks both the
 * message and the position. The first test lists the shapes that must be accepted. The second
 * pairs each refused input with the exact message and the place where the offending construct
 * begins.
 */
#include "app/logic/settings_markup.h"

#include <gtest/gtest.h>

#include <string>

namespace quirewell {
namespace {

// An empty optional means the bytes were accepted; otherwise the message gets its line and column
// appended, so a wrong position fails the same comparison as a wrong message.
std::string verdict(std::string_view bytes) {
    const auto problem = settingsMarkupProblem(bytes);
    if (!problem) return "accepted";
    return problem->what + " (line " + std::to_string(problem->line) + ", column " +
           std::to_string(problem->column) + ")";
}

// The smallest complete settings document; the cases add declarations, comments or trailing markup
// around it so that each input differs from it in one way only.
const std::string kSet = "<qrwl><Coefficient name=\"Default\"><Item name=\"a\" value=\"1\"/></Coefficient></qrwl>";

// Declarations may use either quote, extra spaces or tabs around '=', a CR LF after them, and the
// encoding name in any letter case. Entity and character references, multibyte UTF-8, a '>' or
// ']]' in text, and comments or CDATA whose content looks like refused markup are all accepted. An
// empty input is accepted as well.
TEST(SettingsMarkup, TheWritersShapesAreAccepted) {
    for (const std::string& bytes : {
             kSet,
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kSet,
             "<?xml version='1.0' encoding='utf-8' standalone='yes'?>" + kSet,
             "<?xml version=\"1.0\"?>\r\n" + kSet,
             "<?xml  version = \"1.0\"\tencoding = \"Utf-8\" ?>" + kSet,
             std::string("<qrwl><Item name='a\"b' value=\"&lt;&gt;&amp;&quot;&apos;&#10;&#x1F4D0;'>=\"/></qrwl>"),
             std::string("<qrwl>\xE3\x83\x88\xF0\x9F\x93\x90 &gt; ]]<Item\n name = \"x\"\n/></qrwl >"),
             std::string("<!-- a \"comment\" with <!DOCTYPE> in it --><qrwl><![CDATA[<?x?> <!DOCTYPE]]></qrwl>"),
             std::string(""),
         })
        EXPECT_EQ(verdict(bytes), "accepted") << bytes;
}

// Columns count characters, not bytes. In the last case the line starts with a three-byte UTF-8
// character, so the '<' of the offending element is column 2. For the UTF-16 encoding case, column
// 31 is the first letter of the encoding value, just after the opening quote.
TEST(SettingsMarkup, AnythingElseIsRefusedWhereItBegins) {
    struct Case { std::string bytes; std::string verdict; };
    const std::string pi = "the file holds a processing instruction, which no settings file has";
    const std::string decl = "the XML declaration is not one that a settings file has";
    const std::string other = "the file holds markup that no settings file has";
    const std::string unclosed = "the file ends inside markup that is not closed";
    const std::string entity = "the file refers to an entity that no settings file has";
    const std::string notUtf8 = "the file is not UTF-8 text";
    // A declaration is refused when its version is not 1.0, its version is missing, its attributes
    // are out of order or unknown, its '?' is missing, or its value holds a non-ASCII space. The
    // same text after a leading space is an ordinary processing instruction, reported at column 2.
    // Only an uppercase DOCTYPE gets its own message; lowercase counts as other markup. Exactly
    // two attributes are allowed, and unclosed markup is reported where it opens. For the entity
    // inside an attribute, column 8 is the '&' after the value's x.
    const Case cases[] = {
        {"\xEF\xBB\xBF" + kSet, "the file begins with a byte-order mark, which no settings file has (line 1, column 1)"},
        {"\xFF\xFE<\0q", notUtf8 + " (line 1, column 1)"},
        {std::string("<q>\0</q>", 8), notUtf8 + " (line 1, column 4)"},
        {"<q>\xC0\xBC</q>", notUtf8 + " (line 1, column 4)"},          // overlong "<"
        {"<q>\xED\xA0\x80</q>", notUtf8 + " (line 1, column 4)"},      // a surrogate
        {"<q>\xF4\x90\x80\x80</q>", notUtf8 + " (line 1, column 4)"},  // past U+10FFFF
        {"<q>\xE3\x83</q>", notUtf8 + " (line 1, column 4)"},          // cut off
        {"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "the XML declaration names an encoding other than UTF-8 (line 1, column 31)"},
        {"<?xml version=\"1.0\" encoding=\"UTF8\"?>", "the XML declaration names an encoding other than UTF-8 (line 1, column 31)"},
        {"<?xml version=\"1.1\"?>" + kSet, decl + " (line 1, column 1)"},
        {"<?xml encoding=\"UTF-8\"?>" + kSet, decl + " (line 1, column 1)"},
        {"<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-16\"?>" + kSet, decl + " (line 1, column 1)"},
        {"<?xml version=\"1.0\"encoding=\"UTF-16\"?>" + kSet, decl + " (line 1, column 1)"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" x=\"1\"?>" + kSet, decl + " (line 1, column 1)"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\">" + kSet, decl + " (line 1, column 1)"},
        {"<?xml version=\"1.0\xC2\xA0\"?>" + kSet, decl + " (line 1, column 1)"},
        {" <?xml version=\"1.0\"?>" + kSet, pi + " (line 1, column 2)"},
        {"<?xml-stylesheet href=\"x\"?>" + kSet, pi + " (line 1, column 1)"},
        {kSet + "\n<?a?>", pi + " (line 2, column 1)"},
        {"<!DOCTYPE qrwl>" + kSet, "the file declares a document type, which no settings file has (line 1, column 1)"},
        {"<!doctype qrwl>" + kSet, other + " (line 1, column 1)"},
        {"<!ENTITY e \"x\">" + kSet, other + " (line 1, column 1)"},
        {"<!-- open" + kSet, unclosed + " (line 1, column 1)"},
        {"<q><![CDATA[ open</q>", unclosed + " (line 1, column 4)"},
        {"<q a=\"1\" b='2' c=\"3\"/>", "an element has more than 2 attributes (line 1, column 1)"},
        {"<q\ta=\"1\"\nb='2'\rc=\"3\">", "an element has more than 2 attributes (line 1, column 1)"},
        {"<q a=\"1\" b=\"2\">", "accepted"},
        {"<q a=\"1\"b=\"2\" c=\"3\">", other + " (line 1, column 1)"},
        {"<q a=\"1\" b>", other + " (line 1, column 1)"},
        {"<q a=1>", other + " (line 1, column 1)"},
        {"<q a=\"<\">", other + " (line 1, column 1)"},
        {"<q a=\"1>", unclosed + " (line 1, column 1)"},
        {"<q a=\"1\"", unclosed + " (line 1, column 1)"},
        {"<q", unclosed + " (line 1, column 1)"},
        {"<q>< q/>", other + " (line 1, column 4)"},
        {"<q></q x=\"1\">", other + " (line 1, column 4)"},
        {"<q>&e;</q>", entity + " (line 1, column 4)"},
        {"<q>&amp</q>", entity + " (line 1, column 4)"},
        {"<q>&#;</q>", entity + " (line 1, column 4)"},
        {"<q>&#x;</q>", entity + " (line 1, column 4)"},
        {"<q>&#12a;</q>", entity + " (line 1, column 4)"},
        {"<q a=\"x&e;\"/>", entity + " (line 1, column 8)"},
        {"<q>\n\xE3\x83\x88<r a=\"1\" b=\"2\" c=\"3\"/></q>", "an element has more than 2 attributes (line 2, column 2)"},
    };
    // Streaming the input bytes into the failure message shows which case broke.
    for (const Case& c : cases) EXPECT_EQ(verdict(c.bytes), c.verdict) << c.bytes;
}

}  // namespace
}  // namespace quirewell
