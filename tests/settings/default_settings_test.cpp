/*
 * Tests the default-settings file. readDefaultSettings loads default.xml from below the
 * application-data folder, or writes the built-in default there first, and applies the values it
 * holds to the controls; saveDefaultSettings writes the nine control values back. Both report
 * problems through prompts as "XML error: " or "Save error: " messages. The cases cover the exact
 * bytes written, the rules for reading each value, text that would change the XML's structure, the
 * size and nesting limits checked before parsing, and the replacement of the file through a
 * temporary one, including leftovers, permissions, links and folders that refuse writes. On Linux,
 * a run as root drops its file access for the permission cases, so that the checks actually apply.
 */
#include "app/default_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <climits>
#include <filesystem>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#endif

#include "app/logic/settings_text.h"
#include "settings/fake_settings_controls.h"
#include "settings/qt_reader_sight.h"
#include "settings/settings_folder.h"
#include "support/fake_platform.h"

namespace quirewell {
namespace {

// On a first start no file exists, so both folders are made and the built-in default is written,
// and nothing is applied from it; afterwards the settings folder must hold only default.xml.
TEST_F(DefaultSettings, FirstStartMakesBothFoldersAndWritesTheBuiltInDefault) {
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);

    EXPECT_TRUE(QFileInfo(appData.path() + "/norvane").isDir());
    EXPECT_TRUE(QFileInfo(settingsFolder()).isDir());
    EXPECT_EQ(fileBytes(), fixture("builtin_default.xml"));
    EXPECT_TRUE(controls.changes.empty()) << "the new file is not read back";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"default.xml"});
}

// The first read writes the built-in file and the second one reads it. That file sets the seven
// controls before the pop-ups, so exactly those seven report a change.
TEST_F(DefaultSettings, SecondStartAppliesTheSevenValuesAndKeepsThePopups) {
    FakeSettingsControls first;
    readDefaultSettings(first, appData.path(), prompts);

    FakeSettingsControls controls;
    // Every control starts away from its built-in value, so each value that is applied shows up;
    // popups 2 and 1 are expected back unchanged.
    controls.text[0] = "99";
    controls.text[1] = "9";
    controls.text[2] = "0";
    controls.radio[0] = false;
    controls.radio[1] = true;
    controls.check = false;
    controls.combo = 4;
    controls.popup[0] = 2;
    controls.popup[1] = 1;
    readDefaultSettings(controls, appData.path(), prompts);

    // The built-in seven; the pop-ups keep their rows.
    EXPECT_EQ(controls.values(),
              (std::vector<std::string>{"10", "0.2", "3", "1", "0", "1", "0", "2", "1"}));
    EXPECT_EQ(controls.changes,
              (std::vector<std::string>{"TextField1", "TextField2", "TextField3", "RadioButton1",
                                        "RadioButton2", "CheckBox1", "ComboBox1"}));
    EXPECT_EQ(fileBytes(), fixture("builtin_default.xml"));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DefaultSettings, SavingTheDesignValuesStoresNineItemsInOrder) {
    FakeSettingsControls design;
    // Unchanged FakeSettingsControls supply the design values: 10, 0.2 and 3, radios on and off,
    // check on, combo row 0, and popups 1 and 0.
    saveDefaultSettings(design, appData.path(), prompts);
    ASSERT_TRUE(prompts.messages.empty());

    const QByteArray bytes = fileBytes();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.toStdString();
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(bytes));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "qrwl");
    // The root holds exactly one child, a set named Default, and that set holds exactly nine Item
    // elements in the order of settingsItemName.
    EXPECT_EQ(root.childNodes().count(), 1);
    const QDomElement set = root.firstChildElement();
    EXPECT_EQ(set.tagName(), "Coefficient");
    EXPECT_EQ(set.attribute("name"), "Default");
    const QDomNodeList items = set.childNodes();
    const char* expected[] = {"10", "0.2", "3", "1", "0", "1", "0", "1", "0"};
    ASSERT_EQ(items.count(), 9);
    for (int i = 0; i < 9; ++i) {
        const QDomElement item = items.at(i).toElement();
        EXPECT_EQ(item.tagName(), "Item");
        EXPECT_EQ(item.attribute("name"), settingsItemName(i));
        EXPECT_EQ(item.attribute("value"), expected[i]) << i;
    }
    // Each Item names its control before giving the value.
    EXPECT_TRUE(bytes.contains("<Item name=\"PopupMenu2\" value=\"0\"/>")) << bytes.toStdString();
}

// A save followed by a read brings back all nine values, pop-ups included; this is unlike the
// built-in file, which leaves the pop-ups alone.
TEST_F(DefaultSettings, NextStartAppliesAllNineSavedValues) {
    FakeSettingsControls saved;
    saved.text[0] = "12";
    saved.text[1] = "0.3";
    saved.text[2] = "5";
    saved.radio[0] = false;
    saved.radio[1] = true;
    saved.check = false;
    saved.combo = 3;
    saved.popup[0] = 2;
    saved.popup[1] = 1;
    const FakeSettingsControls read = roundTrip(saved);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(read.values(),
              (std::vector<std::string>{"12", "0.3", "5", "0", "1", "0", "3", "2", "1"}));
}

// -1 stands for no selected row and passes through both directions unchanged instead of being
// clamped to row 0.
TEST_F(DefaultSettings, SwatchWithoutRowIsSavedAsMinusOneAndSelectsNoRow) {
    FakeSettingsControls saved;
    saved.combo = -1;
    EXPECT_EQ(roundTrip(saved).combo, -1);
    EXPECT_TRUE(fileBytes().contains("value=\"-1\""));
}

// Row 6 lies outside rows 0 to 4, so it is written as 0 and reads back as row 0.
TEST_F(DefaultSettings, SwatchRowAboveFourIsSavedAsRowZero) {
    FakeSettingsControls saved;
    saved.combo = 6;
    EXPECT_EQ(roundTrip(saved).combo, 0);
}

// "0.0", " 0" and an empty value all turn a radio or the check on, so whether a control is off
// does not depend on the number the text stands for; "2.9" selects combo row 2.
TEST_F(DefaultSettings, ValuesInTheFileAreAppliedByTheirRules) {
    writeFile(fileWithValues({"7", "0.1", "1", "0.0", " 0", "", "2.9", "2", "1"}));
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(controls.radio[0]) << "\"0.0\" is on";
    EXPECT_TRUE(controls.radio[1]) << "\" 0\" is on";
    EXPECT_TRUE(controls.check) << "an empty value is on";
    EXPECT_EQ(controls.combo, 2);
    EXPECT_EQ(controls.popup[0], 2) << "\"2\" at position 7 selects \"in\"";
    EXPECT_EQ(controls.popup[1], 1);
}

// A tenth Item is skipped without any message; the nine before it apply, so exactly nine changes
// are recorded.
TEST_F(DefaultSettings, ExtraItemsAfterTheNinthAreIgnored) {
    writeFile(fileWithValues({"1", "2", "3", "0", "1", "0", "1", "0", "1", "junk"}));
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(controls.popup[0], 0);
    EXPECT_EQ(controls.popup[1], 1);
    EXPECT_EQ(controls.changes.size(), 9u);
}

// References typed into a field are stored so that they decode when the file is read: "&amp;"
// comes back as "&" and "&#10;" as a newline. Plain text, including ">" and an apostrophe, comes
// back as typed.
TEST_F(DefaultSettings, TextFieldsRoundTripThroughTheFile) {
    struct Case { const char* typed; const char* readBack; };
    const Case cases[] = {
        {"&amp;", "&"},          {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#x41;&#66;", "AB"},   {"", ""},
        {"it's > 2", "it's > 2"}, {"トンボ 12", "トンボ 12"},
        {"&#10;", "\n"},        {"a=b=c 'd=e'", "a=b=c 'd=e'"},
    };
    for (const Case& c : cases) {
        FakeSettingsControls saved;
        saved.text[1] = c.typed;
        const FakeSettingsControls read = roundTrip(saved);
        EXPECT_TRUE(prompts.messages.empty()) << c.typed;
        EXPECT_EQ(read.text[1], c.readBack) << c.typed;
        // The next field must keep its design value 10, which shows the typed text did not spill
        // into another item.
        EXPECT_EQ(read.text[0], "10") << c.typed;
        prompts.messages.clear();
    }
}

TEST_F(DefaultSettings, TextThatBreaksTheXmlIsRefusedAndTheOldFileKept) {
    // Written raw into an attribute, each of these breaks parsing: a quote ends the value early,
    // "<" and a lone "&" are not allowed there, and "&unknown;" and "&#0;" refer to nothing
    // allowed. The save must report this with a reason after the prefix and keep the old bytes.
    for (const char* typed : {"1\"0", "<", "a < b", "R&D", "&unknown;", "&#0;"}) {
        writeFile(fixture("builtin_default.xml"));
        prompts.messages.clear();
        FakeSettingsControls controls;
        controls.text[0] = typed;
        saveDefaultSettings(controls, appData.path(), prompts);
        ASSERT_EQ(prompts.messages.size(), 1u) << typed;
        EXPECT_TRUE(startsWith(prompts.messages[0], "XML error: ")) << prompts.messages[0];
        EXPECT_GT(prompts.messages[0].size(), std::string("XML error: ").size());
        EXPECT_EQ(fileBytes(), fixture("builtin_default.xml")) << typed;
    }
}

// Quotes that balance make text that parses, into other items than the nine:
// the save must not write a file that the next start refuses or misreads.
TEST_F(DefaultSettings, TextThatParsesIntoOtherItemsIsRefusedAndTheOldFileKept) {
    struct Case { const char* what; std::string text[3]; };
    const Case cases[] = {
        {"the next start would refuse the file", {"1\"/>x<i a=\"", "0.2", "3"}},
        {"every later value would move by one", {"12\" /><Item name=\"X\" value=\"99", "0.2", "3"}},
        {"an attribute of its own", {"10", "0.2\" name2=\"x", "3"}},
        {"an element inside the item", {"10", "0.2", "3\"><x/></Item><Item name=\"TextField3\" value=\"3"}},
        {"a comment that hides an item", {"10\"/><!--", "-->", "3"}},
        {"a second settings set after the nine items",
         {"10", "0.2",
          "3\" /><Item name=\"RadioButton1\" value=\"1\" /><Item name=\"RadioButton2\" value=\"0\" />"
          "<Item name=\"CheckBox1\" value=\"1\" /><Item name=\"ComboBox1\" value=\"0\" />"
          "<Item name=\"PopupMenu1\" value=\"1\" /><Item name=\"PopupMenu2\" value=\"0\" />"
          "</Coefficient><Coefficient name=\"Default\"><Item name=\"TextField3\" value=\"3"}},
        {"items after the ninth",
         {"10", "0.2",
          "3\" /><Item name=\"RadioButton1\" value=\"1\" /><Item name=\"RadioButton2\" value=\"0\" />"
          "<Item name=\"CheckBox1\" value=\"1\" /><Item name=\"ComboBox1\" value=\"0\" />"
          "<Item name=\"PopupMenu1\" value=\"1\" /><Item name=\"PopupMenu2\" value=\"0\" /><Item name=\"x\" value=\""}},
    };
    // Each case still parses as XML, just not as nine items in order, so the save has to check the
    // resulting structure and not only whether it parses.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(fixture("builtin_default.xml"));
        prompts.messages.clear();
        FakeSettingsControls controls;
        for (int i = 0; i < 3; ++i) controls.text[i] = c.text[i];
        saveDefaultSettings(controls, appData.path(), prompts);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_TRUE(startsWith(prompts.messages[0], "XML error: ")) << prompts.messages[0];
        EXPECT_GT(prompts.messages[0].size(), std::string("XML error: ").size());
        EXPECT_EQ(fileBytes(), fixture("builtin_default.xml"));
        // QDir::Hidden is listed so that a temporary file left by the refused save would show up
        // here.
        EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                  QStringList{"default.xml"});
    }
}

TEST_F(DefaultSettings, OrdinaryValuesKeepTheirBytes) {
    FakeSettingsControls saved;
    saved.text[0] = "12.5";
    saved.text[1] = "it's > 2";
    saved.text[2] = "トンボ";
    saved.combo = -1;
    saveDefaultSettings(saved, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty());
    // Exact bytes: four-space indents, self-closing items and a final newline. In "it's > 2" only
    // ">" is escaped and the apostrophe stays as typed.
    EXPECT_EQ(fileBytes(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qrwl>\n    <Coefficient name=\"Default\">\n"
              "        <Item name=\"TextField1\" value=\"12.5\"/>\n"
              "        <Item name=\"TextField2\" value=\"it's &gt; 2\"/>\n"
              "        <Item name=\"TextField3\" value=\"\xE3\x83\x88\xE3\x83\xB3\xE3\x83\x9C\"/>\n"
              "        <Item name=\"RadioButton1\" value=\"1\"/>\n"
              "        <Item name=\"RadioButton2\" value=\"0\"/>\n"
              "        <Item name=\"CheckBox1\" value=\"1\"/>\n"
              "        <Item name=\"ComboBox1\" value=\"-1\"/>\n"
              "        <Item name=\"PopupMenu1\" value=\"1\"/>\n"
              "        <Item name=\"PopupMenu2\" value=\"0\"/>\n"
              "    </Coefficient>\n</qrwl>\n");
}

TEST_F(DefaultSettings, LargestFileTheFieldsCanMakeIsSavedAndReadBack) {
    FakeSettingsControls saved;
    // ">" is the character that grows most in the file ("&gt;") and still saves.
    for (std::string& text : saved.text) text.assign(std::size_t(kTextFieldMaxLength), '>');
    saved.combo = -1;
    // INT_MIN has the longest decimal form an int can take, so with three fields of ">" (each
    // written as "&gt;") this is the largest file the fields can produce.
    saved.popup[0] = saved.popup[1] = INT_MIN;
    const FakeSettingsControls read = roundTrip(saved);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_EQ(read.text[0], saved.text[0]);
    EXPECT_EQ(read.text[2], saved.text[2]);
    // A save must never produce a file bigger than the limit that the reading side refuses, as the
    // next test shows.
    EXPECT_LE(fileBytes().size(), kLargestSettingsFileBytes);
}

TEST_F(DefaultSettings, FileLargerThanTheWriterCanMakeIsRefusedUnparsed) {
    // A good file, padded past the largest the writer makes.
    QByteArray bytes = fixture("builtin_default.xml");
    // Spaces before the root keep the XML valid, so the refusal can only come from the size; the
    // file keeps its padded bytes and no control changes.
    bytes.insert(bytes.indexOf("<qrwl>"), QByteArray(kLargestSettingsFileBytes, ' '));
    writeFile(bytes);
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(startsWith(prompts.messages[0], "XML error: ")) << prompts.messages[0];
    EXPECT_TRUE(controls.changes.empty());
    EXPECT_EQ(fileBytes(), bytes);
}

// The accepted depth is three levels, qrwl, Coefficient and Item, so an empty element inside one
// Item is already too deep.
TEST_F(DefaultSettings, FileNestedDeeperThanTheFormatIsRefusedUnparsed) {
    // An Item with an element inside: one level more than qrwl > Coefficient > Item.
    const QByteArray oneTooDeep =
        "<qrwl><Coefficient><Item value=\"1\"/><Item value=\"2\"/><Item value=\"3\"/><Item value=\"1\"/>"
        "<Item value=\"0\"/><Item value=\"1\"><x/></Item><Item value=\"0\"/></Coefficient></qrwl>";
    // Deep nesting within the size limit: the DOM parser alone takes over ten
    // seconds on this (minutes on 200,000 levels), the check a few milliseconds.
    QByteArray deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // 40,000 opening tags of 3 bytes each make 120,000 bytes plus the declaration. The assertion
    // keeps this within the size limit, so the refusal has to come from the depth check and not
    // the size check.
    for (int i = 0; i < 40000; ++i) deep += "<a>";
    ASSERT_LE(deep.size(), kLargestSettingsFileBytes);
    for (const QByteArray& bytes : {oneTooDeep, deep}) {
        writeFile(bytes);
        prompts.messages.clear();
        FakeSettingsControls controls;
        readDefaultSettings(controls, appData.path(), prompts);
        ASSERT_EQ(prompts.messages.size(), 1u);
        // Refused by the depth check itself, before the DOM parser sees it.
        EXPECT_TRUE(startsWith(prompts.messages[0], "XML error: ")) << prompts.messages[0];
        // The message names the depth limit, which tells it apart from a parse error about the
        // unclosed tags.
        EXPECT_NE(prompts.messages[0].find("nested deeper than 3 levels"), std::string::npos)
            << prompts.messages[0];
        EXPECT_TRUE(controls.changes.empty());
        EXPECT_EQ(fileBytes(), bytes);
    }
}

#ifdef Q_OS_LINUX
// Until destroyed, this thread's file access has the permissions of an ordinary
// user: root's would pass every permission check. Other users have them already.
class OrdinaryUserFileAccess {
public:
    OrdinaryUserFileAccess() {
        if (geteuid() != 0) return;
        // setfsuid returns the previous id and reports no failure, so whether the switch took
        // effect is checked afterwards through active(), by asking again with the invalid id -1.
        setfsuid(kNobody);
        switched_ = true;
    }
    ~OrdinaryUserFileAccess() {
        // The switch back happens only if the constructor switched, so a run that is not root
        // never calls setfsuid.
        if (switched_) setfsuid(0);
    }
    // False when root could not take the ordinary user's file permissions.
    bool active() const { return !switched_ || setfsuid(uid_t(-1)) == kNobody; }

private:
    static constexpr uid_t kNobody = 65534;
    bool switched_ = false;
};

// The file is never rewritten in place: cut short by a full disk or a killed
// process, it would be lost.
TEST_F(DefaultSettings, ReadOnlyFolderWithAWritableFileIsASaveErrorAndTheFileKept) {
    writeFile(fixture("builtin_default.xml"));
    namespace fs = std::filesystem;
    // The parent folders are opened to everyone and the file is made writable by anyone, so the
    // only thing refused to the ordinary user is making entries in the settings folder.
    fs::permissions(appData.path().toStdString(), fs::perms::all);
    fs::permissions((appData.path() + "/norvane").toStdString(), fs::perms::all);
    fs::permissions(settingsFile().toStdString(), fs::perms::owner_read | fs::perms::owner_write |
                                                      fs::perms::group_read | fs::perms::group_write |
                                                      fs::perms::others_read | fs::perms::others_write);
    const fs::perms readOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec;
    // Read and search permission only: existing entries can be listed and opened, but nothing can
    // be created, renamed or removed in this folder.
    fs::permissions(settingsFolder().toStdString(), readOnlyFolder);

    FakeSettingsControls saved;
    saved.text[0] = "12";
    {
        OrdinaryUserFileAccess user;
        // GTEST_SKIP leaves the block, so the destructor gives root its file access back before
        // the test ends.
        if (!user.active()) GTEST_SKIP() << "cannot drop root's file permissions";
        // The folder refuses new files: the temporary file cannot be made.
        EXPECT_FALSE(QFile(settingsFolder() + "/probe").open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile(settingsFile()).open(QIODevice::ReadWrite)) << "the file itself is writable";
        saveDefaultSettings(saved, appData.path(), prompts);
    }
    // Write permission comes back after the block so the folder can be cleaned up; it also lets
    // the assertions below read the file.
    fs::permissions(settingsFolder().toStdString(), fs::perms::owner_all);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The message has to be the prefix followed by a nonzero decimal code. The unchanged bytes
    // show the save did not fall back to writing into the writable file.
    EXPECT_TRUE(QString::fromStdString(prompts.messages[0]).contains(QRegularExpression("^Save error: [1-9][0-9]*$")))
        << prompts.messages[0];
    EXPECT_EQ(fileBytes(), fixture("builtin_default.xml"));
}

TEST_F(DefaultSettings, ReadOnlyFolderWithoutTheFileIsASaveError) {
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    namespace fs = std::filesystem;
    fs::permissions(appData.path().toStdString(), fs::perms::all);
    fs::permissions((appData.path() + "/norvane").toStdString(), fs::perms::all);
    // This time the group gets no permissions at all, and the ordinary user falls under others, so
    // no file can be made there.
    fs::permissions(settingsFolder().toStdString(),
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                        fs::perms::others_exec);
    FakeSettingsControls saved;
    {
        OrdinaryUserFileAccess user;
        if (!user.active()) GTEST_SKIP() << "cannot drop root's file permissions";
        saveDefaultSettings(saved, appData.path(), prompts);
    }
    fs::permissions(settingsFolder().toStdString(), fs::perms::owner_all);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(startsWith(prompts.messages[0], "Save error: ")) << prompts.messages[0];
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
}
#endif

TEST_F(DefaultSettings, SavingReplacesTheBuiltInFileWithTheFullOne) {
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    // Popup row 0 differs from the design value, and the built-in file does not set the pop-ups,
    // so reading back 0 proves the full nine-item file replaced it.
    controls.popup[0] = 0;
    saveDefaultSettings(controls, appData.path(), prompts);
    FakeSettingsControls read;
    readDefaultSettings(read, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(read.popup[0], 0);
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"default.xml"})
        << "no temporary file is left behind";
}

// The sweep removes only what a killed save of this program left; copies that
// a user keeps beside the file survive byte for byte.
TEST_F(DefaultSettings, SaveRemovesOnlyTheTemporaryFilesThatAKilledSaveLeft) {
    writeFile(fixture("builtin_default.xml"));
    // Leftovers have exactly this shape: default.xml.quirewell-save-, 16 lowercase hex digits,
    // then .tmp.
    const QStringList leftovers = {"default.xml.quirewell-save-0123456789abcdef.tmp",
                                   "default.xml.quirewell-save-ffffffffffffffff.tmp"};
    // The other names differ from that shape by length, letter case, a character that is not hex,
    // an extra or shortened suffix, or another base name.
    const QStringList others = {
        "default.xml.backup", "default.xml.before", "default.xml.orig01", "default.xml.bak",
        "default.xml.old", "default.xml.Qxrswv",
        // Near the program's own shape, but not it.
        "default.xml.quirewell-save-0123456789abcde.tmp", "default.xml.quirewell-save-0123456789abcdef0.tmp",
        "default.xml.quirewell-save-0123456789ABCDEF.tmp", "default.xml.quirewell-save-0123456789abcdeg.tmp",
        "default.xml.quirewell-save-0123456789abcdef.tmp.bak", "default.xml.quirewell-save-0123456789abcdef.tm",
        "xdefault.xml.quirewell-save-0123456789abcdef.tmp", "other.xml.quirewell-save-0123456789abcdef.tmp"};
    for (const QString& name : leftovers + others) {
        QFile file(settingsFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("kept: " + name.toUtf8());
    }
    // A folder with exactly the leftover shape has to survive, so the sweep removes only files.
    ASSERT_TRUE(QDir(settingsFolder()).mkdir("default.xml.quirewell-save-00000000000000ff.tmp"));

    FakeSettingsControls controls;
    saveDefaultSettings(controls, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    // After the save the folder holds the other names, the new default.xml and that folder; both
    // leftover files are gone.
    QStringList kept = others + QStringList{"default.xml", "default.xml.quirewell-save-00000000000000ff.tmp"};
    kept.sort();
    EXPECT_EQ(QDir(settingsFolder())
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name)
                  .join(" ")
                  .toStdString(),
              kept.join(" ").toStdString());
    // Each kept file still holds its own text, so the sweep neither rewrote nor replaced it.
    for (const QString& name : others) {
        QFile file(settingsFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(file.readAll(), "kept: " + name.toUtf8());
    }
}

#ifdef Q_OS_LINUX
// A settings file the user made private stays private through a save.
TEST_F(DefaultSettings, SaveKeepsTheFilesPermissions) {
    writeFile(fixture("builtin_default.xml"));
    namespace fs = std::filesystem;
    // Owner read and write only, a mode that a newly created temporary file would not get without
    // copying.
    const fs::perms mine = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(settingsFile().toStdString(), mine);
    FakeSettingsControls controls;
    saveDefaultSettings(controls, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_NE(fileBytes(), fixture("builtin_default.xml"));
    // The replaced file must carry the old file's mode, not the temporary file's.
    EXPECT_EQ(fs::status(settingsFile().toStdString()).permissions(), mine);
}
#endif

// A user who keeps the file elsewhere and links it here keeps the link.
TEST_F(DefaultSettings, SaveThroughALinkReplacesTheFileItLeadsTo) {
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    ASSERT_TRUE(QDir().mkpath(appData.path() + "/dotfiles"));
    QFile real(appData.path() + "/dotfiles/quirewell.xml");
    ASSERT_TRUE(real.open(QIODevice::WriteOnly));
    real.write(fixture("builtin_default.xml"));
    real.close();
    // The target is relative to the link's folder: two levels up from the settings folder is
    // appData, so the link leads to dotfiles/quirewell.xml.
    ASSERT_TRUE(QFile::link("../../dotfiles/quirewell.xml", settingsFile()));

    FakeSettingsControls saved;
    saved.text[0] = "12";
    EXPECT_EQ(roundTrip(saved).text[0], "12");
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    // The link is still a link, and each folder holds only its one entry, so the new contents went
    // to the file it leads to and no temporary file was left in either folder.
    EXPECT_TRUE(QFileInfo(settingsFile()).isSymLink());
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList{"default.xml"});
    EXPECT_EQ(QDir(appData.path() + "/dotfiles").entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"quirewell.xml"});
}

TEST_F(DefaultSettings, FileThatCannotBeReadAsSettingsIsReportedAndLeftAlone) {
    struct Case { const char* what; QByteArray bytes; };
    const QByteArray builtIn = fixture("builtin_default.xml");
    // Six and eight items are refused, while seven, nine and ten items read elsewhere in this
    // file; a comment among the items, or a missing value, makes the set unreadable too.
    const Case cases[] = {
        {"empty", ""},
        {"cut short", builtIn.left(200)},
        {"not XML", "TextField1=10\nTextField2=0.2\n"},
        {"root without children", "<qrwl></qrwl>"},
        {"text before the set", "<qrwl>hello<Coefficient/></qrwl>"},
        {"six items", fileWithValues({"1", "2", "3", "1", "0", "1"})},
        {"eight items", fileWithValues({"1", "2", "3", "1", "0", "1", "0", "1"})},
        {"comment among the items",
         "<qrwl><Coefficient><Item value=\"1\"/><Item value=\"2\"/><Item value=\"3\"/><!-- x -->"
         "<Item value=\"1\"/><Item value=\"0\"/><Item value=\"1\"/><Item value=\"0\"/></Coefficient></qrwl>"},
        {"item without value",
         "<qrwl><Coefficient><Item value=\"1\"/><Item value=\"2\"/><Item value=\"3\"/><Item value=\"1\"/>"
         "<Item value=\"0\"/><Item value=\"1\"/><Item name=\"ComboBox1\"/></Coefficient></qrwl>"},
        // The writer makes neither of these; the XML reader spends seconds and
        // gigabytes on large ones (entities expanded, attributes compared pairwise).
        {"document type", "<!DOCTYPE qrwl [<!ENTITY v \"0\">]>" + setStartingWith("<Item value=\"&v;\"/>")},
        {"item with a third attribute", setStartingWith("<Item name=\"a\" value=\"1\" x=\"\"/>")},
        {"third attribute in UTF-16, behind a character whose bytes hold a quote",
         QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
             .encode(QString::fromUtf8(setStartingWith("<Item a\xE3\xB8\xA2=\"1\" name=\"a\" value=\"1\"/>")))},
        {"third attribute in UTF-7",
         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" +
             testing::spelledInUtf7(setStartingWith("<Item name=\"a\" value=\"1\" x=\"\"/>"))},
        {"popup without value in a full set",
         "<qrwl><Coefficient><Item value=\"1\"/><Item value=\"2\"/><Item value=\"3\"/><Item value=\"1\"/>"
         "<Item value=\"0\"/><Item value=\"1\"/><Item value=\"0\"/><Item value=\"1\"/><Item/></Coefficient></qrwl>"},
    };
    // For each case there must be exactly one message with a reason after the prefix, no control
    // may change, and the file must keep its bytes.
    for (const Case& c : cases) {
        writeFile(c.bytes);
        prompts.messages.clear();
        FakeSettingsControls controls;
        readDefaultSettings(controls, appData.path(), prompts);
        ASSERT_EQ(prompts.messages.size(), 1u) << c.what;
        EXPECT_TRUE(startsWith(prompts.messages[0], "XML error: ")) << c.what << ": " << prompts.messages[0];
        EXPECT_GT(prompts.messages[0].size(), std::string("XML error: ").size()) << c.what;
        EXPECT_TRUE(controls.changes.empty()) << c.what;
        EXPECT_EQ(fileBytes(), c.bytes) << c.what;
    }
}

#ifdef Q_OS_LINUX
// A pipe at the file's place would hold start-up until something wrote to it;
// what is not a plain file is refused unread. A helper opens the pipe's other
// end if the reader waits on it, so that a reader that does cannot hang the test.
TEST_F(DefaultSettings, SomethingOtherThanAFileAtItsPlaceIsReportedUnread) {
    ASSERT_TRUE(QDir().mkpath(settingsFolder()));
    const QByteArray path = QFile::encodeName(settingsFile());
    // The pipe goes exactly where default.xml belongs, with mode 0600.
    ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
    std::atomic<bool> done{false};
    // While no reader holds the pipe, opening its write end with O_NONBLOCK fails at once. It
    // succeeds once a reader is waiting in open, and closing it then lets that reader go on, so
    // the helper tries every 200 ms until it succeeds or done is set.
    std::thread unblocker([&] {
        while (!done) {
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    // done stops the helper when the reader refused the pipe without opening it, so join cannot
    // wait forever.
    done = true;
    unblocker.join();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0],
              "XML error: could not read \"" + settingsFile().toStdString() + "\": not a file");
    EXPECT_TRUE(controls.changes.empty());
    struct stat left {};
    // The pipe is still there afterwards: a refused entry is neither removed nor replaced.
    EXPECT_TRUE(::stat(path.constData(), &left) == 0 && S_ISFIFO(left.st_mode));

    // A folder of that name is refused alike.
    ASSERT_TRUE(QFile::remove(settingsFile()));
    // mkpath on the file's own path makes an empty folder with that name.
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    prompts.messages.clear();
    readDefaultSettings(controls, appData.path(), prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0],
              "XML error: could not read \"" + settingsFile().toStdString() + "\": not a file");
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
}
#endif

// Other tag names, CRLF line ends, tab indentation and seven items still read by position: "4"
// fills the first field, "0" turns the first radio off, and "1" selects combo row 1.
TEST_F(DefaultSettings, IndentedFileAndOtherNamesReadAlike) {
    writeFile("<?xml version=\"1.0\"?>\r\n<root>\r\n\t<Set>\r\n"
              "\t\t<A value=\"4\"/>\n\t\t<B value=\"0.5\"/>\n\t\t<C value=\"1\"/>\n"
              "\t\t<D value=\"0\"/>\n\t\t<E value=\"1\"/>\n\t\t<F value=\"1\"/>\n"
              "\t\t<G value=\"1\"/>\n\t</Set>\n</root>\n");
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(controls.text[0], "4");
    EXPECT_FALSE(controls.radio[0]);
    EXPECT_EQ(controls.combo, 1);
}

TEST_F(DefaultSettings, FolderThatCannotBeMadeIsASaveError) {
    // A file where the maker's folder belongs.
    QFile blocker(appData.path() + "/norvane");
    // A plain file named norvane stands where the maker folder belongs, so both the read and the
    // save fail to make the folders, each with a Save error, and the file is left as a file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path(), prompts);
    saveDefaultSettings(controls, appData.path(), prompts);
    ASSERT_EQ(prompts.messages.size(), 2u);
    for (const std::string& m : prompts.messages) EXPECT_TRUE(startsWith(m, "Save error: ")) << m;
    EXPECT_TRUE(controls.changes.empty());
    EXPECT_TRUE(QFileInfo(appData.path() + "/norvane").isFile());
}

#ifdef Q_OS_WIN
TEST_F(DefaultSettings, MissingApplicationDataFolderIsASaveError) {
    FakeSettingsControls controls;
    // On Windows a missing application-data folder is reported and not created.
    readDefaultSettings(controls, appData.path() + "/absent", prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(startsWith(prompts.messages[0], "Save error: ")) << prompts.messages[0];
    EXPECT_FALSE(QFileInfo::exists(appData.path() + "/absent"));
}
#else
// A new account has no ~/.config until some program makes it.
TEST_F(DefaultSettings, MissingConfigFolderIsMadePrivateAndTheDefaultWritten) {
    // The folders below appData do not exist yet, so the read has to make home/.config, norvane
    // and QRWL before it writes the default.
    const QString config = appData.path() + "/home/.config";
    FakeSettingsControls controls;
    readDefaultSettings(controls, config, prompts);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    QFile file(config + "/norvane/QRWL/default.xml");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), fixture("builtin_default.xml"));
    const auto perms = std::filesystem::status(config.toStdString()).permissions();
    // The config folder it makes gets owner read, write and search only, mode 0700.
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);

    QFile::remove(file.fileName());
    // With the whole config folder removed, the save alone has to make the folders again.
    QDir(config).removeRecursively();
    saveDefaultSettings(controls, config, prompts);
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messages.front();
    EXPECT_TRUE(QFileInfo(file.fileName()).isFile()) << "a save made the folders too";
}

TEST_F(DefaultSettings, ConfigFolderThatCannotBeMadeIsASaveError) {
    // A file named home blocks making .config below it, so the read reports a Save error and
    // applies nothing.
    QFile blocker(appData.path() + "/home");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FakeSettingsControls controls;
    readDefaultSettings(controls, appData.path() + "/home/.config", prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(startsWith(prompts.messages[0], "Save error: ")) << prompts.messages[0];
    EXPECT_TRUE(controls.changes.empty());
    EXPECT_TRUE(QFileInfo(appData.path() + "/home").isFile());
}
#endif

// No application-data folder found (an empty %APPDATA% once gave "" here):
// nothing may be made relative to the current folder or drive.
TEST_F(DefaultSettings, RelativeOrEmptyApplicationDataFolderIsASaveError) {
    const QString previous = QDir::currentPath();
    // The current folder moves into the test folder, so anything made relative to it would land
    // where the check on "relative/norvane" can see it.
    ASSERT_TRUE(QDir::setCurrent(appData.path()));
    ASSERT_TRUE(QDir().mkdir("relative"));
    for (const QString& folder : {QString("relative"), QString()}) {
        FakeSettingsControls controls;
        FakePrompts seen;
        readDefaultSettings(controls, folder, seen);
        saveDefaultSettings(controls, folder, seen);
        // Both the read and the save must fail with a Save error, for the relative name and for
        // the empty one alike.
        ASSERT_EQ(seen.messages.size(), 2u) << folder.toStdString();
        for (const std::string& m : seen.messages) EXPECT_TRUE(startsWith(m, "Save error: ")) << m;
        EXPECT_TRUE(controls.changes.empty());
    }
    EXPECT_FALSE(QFileInfo::exists(appData.path() + "/relative/norvane"));
    QDir::setCurrent(previous);
}

TEST_F(DefaultSettings, SaveThatCannotReplaceTheFileLeavesNothingHalfWritten) {
    // A folder in the place of default.xml: the new file cannot take its name.
    ASSERT_TRUE(QDir().mkpath(settingsFile()));
    FakeSettingsControls controls;
    saveDefaultSettings(controls, appData.path(), prompts);
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The file error's code in decimal, never 0.
    const std::string& message = prompts.messages[0];
    ASSERT_TRUE(startsWith(message, "Save error: ")) << message;
    const std::string code = message.substr(std::string("Save error: ").size());
    EXPECT_FALSE(code.empty()) << message;
    // Only digits follow the prefix, at least one of them, and the code is not 0.
    EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << message;
    EXPECT_NE(code, "0");
    EXPECT_TRUE(QFileInfo(settingsFile()).isDir());
    // After the failure the temporary file is gone as well, so the folder holds only the blocking
    // folder.
    EXPECT_EQ(QDir(settingsFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"default.xml"});
}

TEST(PerUserAppDataFolder, FollowsXdgConfigHomeOrFallsBackToDotConfig) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // Whether the variable was set is kept apart from its value, because a set empty value and an
    // unset variable are different cases here.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    struct Case { const char* value; QString expected; };
    // An absolute value is used as given; an empty or relative value falls back to .config in the
    // home folder, and so does an unset variable.
    const Case cases[] = {
        {"/tmp/cfg", "/tmp/cfg"},
        {"", QDir::homePath() + "/.config"},
        {"relative/cfg", QDir::homePath() + "/.config"},
    };
    for (const Case& c : cases) {
        qputenv("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(perUserAppDataFolder(), c.expected) << c.value;
    }
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(perUserAppDataFolder(), QDir::homePath() + "/.config");
    // The earlier value comes back only if one was set before; otherwise the variable stays unset
    // after qunsetenv.
    if (wasSet) qputenv("XDG_CONFIG_HOME", saved);
}

TEST(SettingsFilePath, LiesTwoFoldersBelowTheApplicationDataFolder) {
    // The settings file sits at norvane/QRWL/default.xml below the application-data folder given.
    EXPECT_EQ(settingsFilePath("/home/u/.config"), "/home/u/.config/norvane/QRWL/default.xml");
}

}  // namespace
}  // namespace quirewell
