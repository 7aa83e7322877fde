// Files built to make the XML reader expand entities, read a document type or
// compare many attributes, each hidden from a scan that reads the file
// differently from the reader. Every one is shown first to be seen as such by
// Qt's own reader; the settings reader must refuse each before that reader runs.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringEncoder>

#include "app/default_settings.h"
#include "settings/qt_reader_sight.h"
#include "settings/settings_folder.h"

namespace quirewell {
namespace {

using testing::spelledInUtf7;
using testing::thenEncoded;
using testing::whatQtsReaderMeets;

// A settings set of seven items whose first value is the entity v.
const QByteArray kEntitySet =
    "<!DOCTYPE qrwl [<!ENTITY v \"1234567\">]><qrwl><Coefficient><Item value=\"&v;\"/><Item value=\"2\"/>"
    "<Item value=\"3\"/><Item value=\"1\"/><Item value=\"0\"/><Item value=\"1\"/><Item value=\"0\"/>"
    "</Coefficient></qrwl>";

// Builds a document type of five entities, each of e1 to e4 being eight references to the one
// below, so e4 stands for 10 × 8⁴ = 40960 characters from a declaration of a few hundred bytes.
QByteArray entityBomb() {
    QByteArray dtd = "<!DOCTYPE qrwl [<!ENTITY e0 \"0123456789\">";
    for (int level = 1; level <= 4; ++level) {
        dtd += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 8; ++i) dtd += "&e" + QByteArray::number(level - 1) + ";";
        dtd += "\">";
    }
    // Starting at the root drops kEntitySet's own document type, and its &v; becomes &e4;. The
    // index taken from kEntitySet still fits the changed copy because the swap lies after the
    // root's start.
    return dtd + "]>" + QByteArray(kEntitySet).replace("&v;", "&e4;").mid(kEntitySet.indexOf("<qrwl>"));
}

TEST_F(DefaultSettings, FileThatQtsReaderWouldExpandOrCompareIsRefusedBeforeItReads) {
    struct Case {
        const char* what;
        QByteArray bytes;
        std::string reason;
    };
    // A UTF-8 byte-order mark ahead of a declaration naming UTF-16, with the set in UTF-16LE where
    // Qt's reader would switch; the mark alone draws the refusal at column 1.
    const QByteArray declaredUtf16 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    // The declaration itself is in UTF-16LE with no mark and names UTF-16BE, and the set follows
    // in UTF-16BE; the expected refusal comes at the second byte, before any declared name is
    // weighed.
    const QByteArray declaredUtf16Be = QStringEncoder(QStringConverter::Utf16LE)
                                           .encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16BE\"?>"));
    // Two hundred blanks push the encoding name past byte 200. The version part takes 19 bytes, so
    // after 219 bytes and encoding=" the name starts at column 230, where the expected message
    // points.
    const QByteArray farUtf16Le = "<?xml version=\"1.0\"" + QByteArray(200, ' ') + "encoding=\"UTF-16LE\"?>";
    // spelledInUtf7 leaves the set with no ASCII byte of markup for a byte scan to find.
    const QByteArray farUtf7 = "<?xml version=\"1.0\"" + QByteArray(200, ' ') + "encoding=\"UTF-7\"?>";
    // The first Item has three attributes. "<qrwl><Coefficient>" takes 19 bytes, so that Item
    // opens at column 20 in every crowded case.
    const QByteArray crowded = setStartingWith("<Item name=\"a\" value=\"1\" x=\"\"/>");
    const Case cases[] = {
        {"a processing instruction with a \">\" ahead of a document type", "<?a > <! ?>\n" + kEntitySet,
         "the file holds a processing instruction, which no settings file has (line 1, column 1)"},
        {"the same ahead of a crowded element", "<?a > <! ?>\n" + crowded,
         "the file holds a processing instruction, which no settings file has (line 1, column 1)"},
        {"a processing instruction after the declaration",
         "<?xml version=\"1.0\"?><?a > <! ?>" + kEntitySet,
         "the file holds a processing instruction, which no settings file has (line 1, column 22)"},
        {"UTF-8 byte-order mark, UTF-16 declared", thenEncoded(declaredUtf16, QStringConverter::Utf16LE, kEntitySet),
         "the file begins with a byte-order mark, which no settings file has (line 1, column 1)"},
        {"UTF-16LE without a mark, UTF-16BE declared",
         declaredUtf16Be + QStringEncoder(QStringConverter::Utf16BE).encode(QString::fromUtf8(kEntitySet)),
         "the file is not UTF-8 text (line 1, column 2)"},
        {"UTF-16LE named past byte 200", thenEncoded(farUtf16Le, QStringConverter::Utf16LE, kEntitySet),
         "the XML declaration names an encoding other than UTF-8 (line 1, column 230)"},
        {"UTF-7 named past byte 200", farUtf7 + spelledInUtf7(kEntitySet),
         "the XML declaration names an encoding other than UTF-8 (line 1, column 230)"},
        {"UTF-7 named at the start", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + spelledInUtf7(crowded),
         "the XML declaration names an encoding other than UTF-8 (line 1, column 31)"},
        {"entities expanded over and over", entityBomb(),
         "the file declares a document type, which no settings file has (line 1, column 1)"},
        {"a document type after a comment holding quotes and \">\"", "<!-- \" ' > -->\n" + kEntitySet,
         "the file declares a document type, which no settings file has (line 2, column 1)"},
        {"a third attribute", crowded, "an element has more than 2 attributes (line 1, column 20)"},
        {"a third attribute after a \">\" in a value",
         setStartingWith("<Item name=\"a>\" value='\"' x=\"\"/>"),
         "an element has more than 2 attributes (line 1, column 20)"},
        {"a namespace declaration beside two attributes",
         setStartingWith("<Item xmlns:a=\"u\" name=\"a\" value=\"1\"/>"),
         "an element has more than 2 attributes (line 1, column 20)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Shows first that Qt's reader would really meet the hazard, so no case can pass only
        // because it was harmless.
        ASSERT_NE(whatQtsReaderMeets(c.bytes), "") << "Qt's reader would not see it";
        writeFile(c.bytes);
        // The fixture's prompts serve every case, so they are emptied each time for the exact
        // one-message check below.
        prompts.messages.clear();
        FakeSettingsControls controls;
        readDefaultSettings(controls, appData.path(), prompts);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{"XML error: " + c.reason});
        // No control changed, so the refusal came before any value was applied.
        EXPECT_TRUE(controls.changes.empty());
        // The refused file stays as written: reading neither rewrites nor removes it.
        EXPECT_EQ(fileBytes(), c.bytes);
    }
}

// What the writer makes, in every version in the history, reads back as it was.
TEST_F(DefaultSettings, FilesTheWriterMadeReadBackWithTheirValues) {
    // A file laid out by the writer, with the predefined entity references and character
    // references for tab, newline and carriage return, which must come back as those characters.
    const QByteArray earlierSave =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qrwl>\n    <Coefficient name=\"Default\">\n"
        "        <Item name=\"TextField1\" value=\"a=b 'c'\"/>\n"
        "        <Item name=\"TextField2\" value=\"it's &gt; 2 &amp; &lt;3 &quot;\"/>\n"
        "        <Item name=\"TextField3\" value=\"\xE3\x83\x88\xE3\x83\xB3\xE3\x83\x9C&#9;&#10;&#13;\"/>\n"
        "        <Item name=\"RadioButton1\" value=\"1\"/>\n"
        "        <Item name=\"RadioButton2\" value=\"0\"/>\n"
        "        <Item name=\"CheckBox1\" value=\"1\"/>\n"
        "        <Item name=\"ComboBox1\" value=\"-1\"/>\n"
        "        <Item name=\"PopupMenu1\" value=\"2\"/>\n"
        "        <Item name=\"PopupMenu2\" value=\"1\"/>\n"
        "    </Coefficient>\n</qrwl>\n";
    writeFile(earlierSave);
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    // gtest builds the streamed message only on failure, when there is at least one message, so
    // front() is never reached on an empty list.
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_EQ(controls.values(), (std::vector<std::string>{"a=b 'c'", "it's > 2 & <3 \"",
                                                            "\xE3\x83\x88\xE3\x83\xB3\xE3\x83\x9C\t\n\r", "1",
                                                            "0", "1", "-1", "2", "1"}));

    // The first version let a typed quote add an attribute; that file stays refused.
    QByteArray injected = earlierSave;
    injected.replace("value=\"a=b 'c'\"", "value=\"0.2\" name2=\"x\"");
    writeFile(injected);
    prompts.messages.clear();
    // The controls still hold the first read's values; only the message matters here.
    readDefaultSettings(controls, appData.path(), prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "XML error: an element has more than 2 attributes (line 4, column 9)");
}

TEST_F(DefaultSettings, EveryValueTheFieldsCanHoldSavesAndReadsBack) {
    struct Case { const char* what; std::string typed; std::string readBack; };
    const Case cases[] = {
        {"apostrophes, equals signs and \">\"", "it's a=b > c 'd'", "it's a=b > c 'd'"},
        {"references to the predefined entities", "&amp;&lt;&gt;&quot;&apos;", "&<>\"'"},
        {"character references", "&#x3C;!DOCTYPE&#62;&#9;", "<!DOCTYPE>\t"},
        {"text that looks like markup once unescaped", "&lt;?a &gt; &lt;!DOCTYPE x&gt;", "<?a > <!DOCTYPE x>"},
        {"non-ASCII", "トンボ \xF0\x9F\x93\x90 \xC3\xA9", "トンボ \xF0\x9F\x93\x90 \xC3\xA9"},
        {"the longest field of apostrophes", std::string(std::size_t(kTextFieldMaxLength), '\''),
         std::string(std::size_t(kTextFieldMaxLength), '\'')},
        {"the longest field of Japanese", [] {
             // kTextFieldMaxLength copies of one three-byte UTF-8 sequence: the most characters a
             // field holds, in three times as many bytes.
             std::string s;
             for (qsizetype i = 0; i < kTextFieldMaxLength; ++i) s += "\xE3\x83\x88";
             // An empty readBack stands for the typed text itself, as the check below reads it.
             return s;
         }(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        FakeSettingsControls saved;
        // text[2] is TextField3; the other eight values keep their design values.
        saved.text[2] = c.typed;
        // roundTrip marks the read fields "unset", so a value that does not come back shows as
        // that word, not as a default that happens to match.
        const FakeSettingsControls read = roundTrip(saved);
        EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
        EXPECT_EQ(read.text[2], c.readBack.empty() ? c.typed : c.readBack);
    }
}

}  // namespace
}  // namespace quirewell
