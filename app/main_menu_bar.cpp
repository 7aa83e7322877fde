/*
 * Builds the two menus once, from the constructor, and turns every choice into one itemChosen
 * signal carrying the item's object name. Menus are found again by object name, so an item can
 * only be added to a menu that has already been made. runStandardEdit works apart from the signal:
 * it applies an editing item's name to the line edit that has the focus.
 */
#include "app/main_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyleOptionMenuItem>

namespace quirewell {

namespace {

// A menu whose separators are bare lines. A separator item's text is "-",
// which only marks it as one; some styles (Fusion among them) would draw a
// separator's text beside its line.
class SeparatorLineMenu : public QMenu {
public:
    using QMenu::QMenu;

protected:
    // Only the text is cleared, and every other part of the style option is kept, so ordinary
    // items are drawn just as the base menu draws them.
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override {
        QMenu::initStyleOption(option, action);
        if (action->isSeparator()) option->text.clear();
    }
};

}  // namespace

MainMenuBar::MainMenuBar(QWidget* parent) : QMenuBar(parent) {
    Untitled0();
    Untitled1();
}

void MainMenuBar::Untitled0() {
    addNamedMenu("FileMenu", QStringLiteral("ファイル"));
    // AboutRole and QuitRole let Qt move these two items into the application menu on macOS; on
    // other platforms they stay in this menu.
    addItem("FileMenu", "info", QStringLiteral("Quirewellについて"), "", QAction::AboutRole);
    addItem("FileMenu", "FileQuit", QStringLiteral("終了"), "", QAction::QuitRole);
}

void MainMenuBar::Untitled1() {
    addNamedMenu("EditMenu", QStringLiteral("編集"));
    addItem("EditMenu", "EditUndo", QStringLiteral("取り消す"), "Ctrl+Z");
    addSeparatorItem("EditMenu", "EditSeparator1");
    addItem("EditMenu", "EditCut", QStringLiteral("カット"), "Ctrl+X");
    addItem("EditMenu", "EditCopy", QStringLiteral("コピー"), "Ctrl+C");
    addItem("EditMenu", "EditPaste", QStringLiteral("貼り付け"), "Ctrl+V");
    addItem("EditMenu", "EditClear", QStringLiteral("削除"), "");
    addSeparatorItem("EditMenu", "EditSeparator2");
    addItem("EditMenu", "EditSelectAll", QStringLiteral("すべてを選択"), "Ctrl+A");
    addItem("EditMenu", "defaultset", QStringLiteral("初期記録"), "Ctrl+S");
}

QMenu* MainMenuBar::addNamedMenu(const QString& name, const QString& text) {
    auto* menu = new SeparatorLineMenu(text, this);
    addMenu(menu);
    menu->setObjectName(name);
    // The menu action carries the name too, because it is the entry that the bar itself holds.
    menu->menuAction()->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::menusAboutToShow);
    return menu;
}

QAction* MainMenuBar::addItem(const QString& menuName, const QString& name, const QString& text,
                              const QString& shortcut, QAction::MenuRole role) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(shortcut));
    action->setMenuRole(role);
    menuNamed(menuName)->addAction(action);
    // The name is captured by value, so every action reports the name it was made with.
    connect(action, &QAction::triggered, this, [this, name] { emit itemChosen(name); });
    return action;
}

QAction* MainMenuBar::addSeparatorItem(const QString& menuName, const QString& name) {
    auto* separator = menuNamed(menuName)->addSeparator();
    separator->setObjectName(name);
    separator->setText("-");
    return separator;
}

QMenu* MainMenuBar::menuNamed(const QString& name) const {
    return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
}

// Only the actions inside the menus are searched, and the first match wins, separators included; a
// menu's own name such as "FileMenu" gives nullptr here.
QAction* MainMenuBar::item(const QString& name) const {
    for (auto* menu : findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        for (auto* action : menu->actions())
            if (action->objectName() == name) return action;
    return nullptr;
}

bool MainMenuBar::runStandardEdit(const QString& itemName) {
    QWidget* focus = QApplication::focusWidget();
    auto* field = qobject_cast<QLineEdit*>(focus);
    // An editable combo box is edited through its line edit; a non-editable one has none and so
    // gives false.
    if (field == nullptr)
        if (auto* combo = qobject_cast<QComboBox*>(focus)) field = combo->lineEdit();
    if (field == nullptr) return false;

    // The result is true once a known name is dispatched, whether or not the field changed;
    // EditClear deletes the selection or the character after the cursor.
    if (itemName == "EditUndo") field->undo();
    else if (itemName == "EditCut") field->cut();
    else if (itemName == "EditCopy") field->copy();
    else if (itemName == "EditPaste") field->paste();
    else if (itemName == "EditClear") field->del();
    else if (itemName == "EditSelectAll") field->selectAll();
    else return false;
    return true;
}

}  // namespace quirewell
