// The menu bar: its menus and items, the handler table, enabling, editing and Ctrl+S.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QImage>
#include <QMenu>
#include <QTest>

#include "app/infowin.h"
#include "app/main_menu_bar.h"
#include "app_harness.h"

namespace quirewell::testing {
namespace {

// Default options: InDesign running with a document open, but no frames and nothing selected.
ScenarioOptions noSelection() { return {}; }

// One expected menu item; an empty shortcut means none, and the role is checked only on
// non-separators.
struct ItemRow {
    const char* name;
    QString text;
    QString shortcut;
    QAction::MenuRole role;
    bool separator;
};

TEST(MainMenuBar, BuildsFileAndEditMenusInOrder) {
    MainMenuBar bar;
    const QList<QAction*> menus = bar.actions();
    // The bar's own actions are the two menus, in this order, neither with a shortcut.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "ファイル");
    EXPECT_EQ(menus[0]->objectName(), "FileMenu");
    EXPECT_TRUE(menus[0]->shortcut().isEmpty());
    EXPECT_EQ(menus[1]->text(), "編集");
    EXPECT_EQ(menus[1]->objectName(), "EditMenu");
    EXPECT_TRUE(menus[1]->shortcut().isEmpty());

    const QList<ItemRow> fileItems{
        {"info", "Quirewellについて", "", QAction::AboutRole, false},
        {"FileQuit", "終了", "", QAction::QuitRole, false},
    };
    const QList<ItemRow> editItems{
        {"EditUndo", "取り消す", "Ctrl+Z", QAction::NoRole, false},
        {"EditSeparator1", "-", "", QAction::NoRole, true},
        {"EditCut", "カット", "Ctrl+X", QAction::NoRole, false},
        {"EditCopy", "コピー", "Ctrl+C", QAction::NoRole, false},
        {"EditPaste", "貼り付け", "Ctrl+V", QAction::NoRole, false},
        {"EditClear", "削除", "", QAction::NoRole, false},
        {"EditSeparator2", "-", "", QAction::NoRole, true},
        {"EditSelectAll", "すべてを選択", "Ctrl+A", QAction::NoRole, false},
        {"defaultset", "初期記録", "Ctrl+S", QAction::NoRole, false},
    };
    const std::pair<const char*, QList<ItemRow>> menusAndItems[] = {{"FileMenu", fileItems},
                                                                    {"EditMenu", editItems}};
    for (const auto& [menuName, rows] : menusAndItems) {
        QMenu* menu = bar.menuNamed(menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), rows.size()) << menuName;
        for (int i = 0; i < rows.size(); ++i) {
            const ItemRow& row = rows[i];
            SCOPED_TRACE(row.name);
            EXPECT_EQ(actions[i]->objectName(), row.name);
            EXPECT_EQ(actions[i]->text(), row.text);
            // An empty string gives an empty QKeySequence, matching an item with no shortcut.
            EXPECT_EQ(actions[i]->shortcut(), QKeySequence(row.shortcut));
            if (!row.separator) {
                EXPECT_EQ(actions[i]->menuRole(), row.role);
            }
            EXPECT_EQ(actions[i]->isSeparator(), row.separator);
            EXPECT_TRUE(actions[i]->isVisible());
            // item() finds actions by object name across both menus; an unknown name gives null,
            // as checked after the loop.
            EXPECT_EQ(bar.item(row.name), actions[i]);
        }
    }
    EXPECT_EQ(bar.item("nothing"), nullptr);
}

// An item whose text is "-" is a bare separator line: the Edit menu looks
// exactly like the same menu whose separators carry no text.
TEST(MainMenuBar, SeparatorsShowNoDash) {
    MainMenuBar bar;
    QMenu* edit = bar.menuNamed("EditMenu");
    ASSERT_NE(edit, nullptr);
    // The plain copy reuses the same non-separator actions and adds separators without text, so
    // any pixel difference comes from the separators alone.
    QMenu plain(edit->title(), &bar);
    int separators = 0;
    for (QAction* action : edit->actions()) {
        if (action->isSeparator()) {
            ASSERT_EQ(action->text(), "-");
            plain.addSeparator();
            ++separators;
        } else {
            plain.addAction(action);
        }
    }
    ASSERT_EQ(separators, 2);
    // Each menu is polished and sized to its hint before the grab, so both render at their natural
    // size and the images compare.
    auto picture = [](QMenu* menu) {
        menu->ensurePolished();
        menu->resize(menu->sizeHint());
        return menu->grab().toImage();
    };
    const QImage shown = picture(edit);
    const QImage wanted = picture(&plain);
    ASSERT_FALSE(wanted.isNull());
    EXPECT_EQ(shown.size(), wanted.size());
    // QImage equality compares the pixels, not only the sizes.
    EXPECT_TRUE(shown == wanted) << "a separator shows something beside its line";
}

// Calling the two action methods directly answers false. The handler table answers true only for
// the names info and defaultset; other items, a menu name and an empty name are not in it.
TEST(MainMenuBar, HandlerTableRunsInfoAndDefaultsetOnly) {
    AppHarness h(noSelection());
    h.window();
    EXPECT_FALSE(h.app()._info_Action());
    EXPECT_FALSE(h.app()._defaultset_Action());
    EXPECT_TRUE(h.app().runMenuHandler("info"));
    EXPECT_TRUE(h.app().runMenuHandler("defaultset"));
    for (const char* name : {"FileQuit", "EditCut", "EditUndo", "FileMenu", ""})
        EXPECT_FALSE(h.app().runMenuHandler(name)) << name;
}

TEST(MainMenuBar, EnablingEventEnablesInfoAndDefaultset) {
    AppHarness h(noSelection());
    h.window();
    MainMenuBar* bar = h.app().mainMenuBar();
    for (const char* menuName : {"FileMenu", "EditMenu"}) {
        h.app().info()->setEnabled(false);
        h.app().defaultset()->setEnabled(false);
        // Whichever menu is about to show, both items must come back enabled.
        emit bar->menuNamed(menuName)->aboutToShow();
        EXPECT_TRUE(h.app().info()->isEnabled()) << menuName;
        EXPECT_TRUE(h.app().defaultset()->isEnabled()) << menuName;
    }
}

TEST(MainMenuBar, AboutItemOpensTheAboutWindow) {
    AppHarness h(noSelection());
    h.window();
    h.app().info()->trigger();
    // Exactly one visible InfoWin among the top-level widgets shows the item opened the window
    // once.
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<InfoWin*>(w) && w->isVisible()) ++open;
    EXPECT_EQ(open, 1);
}

// The saved settings file under the harness's appData folder; a missing or unreadable file gives
// empty bytes.
QByteArray settingsFile(const AppHarness& h) {
    QFile file(QDir(h.appData.path()).filePath("norvane/QRWL/default.xml"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(MainMenuBar, CtrlSSavesTheSettingsLikeTheMenuItem) {
    AppHarness h(noSelection());
    Window1& w = h.window();
    // The window must be active for the Ctrl+S key click to reach its shortcut.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const QByteArray builtIn = settingsFile(h);
    ASSERT_FALSE(builtIn.contains("PopupMenu1"));  // first start wrote the seven-item default

    w.TextField1()->setText("12.5");
    w.TextField1()->setFocus();
    // Ctrl+S is sent while the field has focus; the later check shows the field did not take it as
    // typing.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    const QByteArray saved = settingsFile(h);
    EXPECT_TRUE(saved.contains("value=\"12.5\"")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("PopupMenu2"));
    EXPECT_TRUE(h.prompts.messages.empty());
    EXPECT_EQ(w.TextField1()->text(), "12.5");  // Ctrl+S typed nothing into the field

    w.TextField1()->setText("7");
    // The menu item writes the same file as the shortcut.
    h.app().defaultset()->trigger();
    EXPECT_TRUE(settingsFile(h).contains("value=\"7\""));
}

TEST(MainMenuBar, EditingItemsActOnTheFocusedField) {
    AppHarness h(noSelection());
    Window1& w = h.window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    MainMenuBar* bar = h.app().mainMenuBar();

    QLineEdit* field = w.TextField3();
    field->setFocus();
    field->setText("345");
    bar->item("EditSelectAll")->trigger();
    EXPECT_EQ(field->selectedText(), "345");
    bar->item("EditCut")->trigger();
    EXPECT_EQ(field->text(), "");
    bar->item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "345");
    // The first undo reverts the paste, the second the cut.
    bar->item("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "");
    bar->item("EditUndo")->trigger();
    EXPECT_EQ(field->text(), "345");
    // With the first character selected, clear removes only it, so 345 becomes 45.
    field->setSelection(0, 1);
    bar->item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "45");
    field->setCursorPosition(1);  // with nothing selected, clear deletes forward
    bar->item("EditClear")->trigger();
    EXPECT_EQ(field->text(), "4");

    // The swatch box edits its own line.
    w.ComboBox1()->setFocus();
    // Select all and copy now act on the combo box's own line, whose text is Registration; paste
    // then replaces the field's selected text with it.
    bar->item("EditSelectAll")->trigger();
    bar->item("EditCopy")->trigger();
    field->setFocus();
    field->selectAll();
    bar->item("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "Registration");
}

}  // namespace
}  // namespace quirewell::testing
