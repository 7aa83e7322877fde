#pragma once
// The menu bar: File ("ファイル") with the about and quit items, Edit ("編集")
// with the standard editing items and "初期記録". Every item carries its name
// as objectName; choosing one reports that name through itemChosen().

#include <QMenuBar>

class QAction;
class QMenu;

namespace quirewell {

class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget* parent = nullptr);

    // The menu ("FileMenu", "EditMenu") or item ("info", "EditCut", ...) of that name.
    QMenu* menuNamed(const QString& name) const;
    QAction* item(const QString& name) const;

    // Undo, cut, copy, paste, clear or select all on the text field that has
    // the focus; false when the name is no editing item or no field has it.
    static bool runStandardEdit(const QString& itemName);

signals:
    void itemChosen(const QString& name);
    void menusAboutToShow();

private:
    void Untitled0();  // File menu
    void Untitled1();  // Edit menu
    QMenu* addNamedMenu(const QString& name, const QString& text);
    QAction* addItem(const QString& menuName, const QString& name, const QString& text,
                     const QString& shortcut, QAction::MenuRole role = QAction::NoRole);
    QAction* addSeparatorItem(const QString& menuName, const QString& name);
};

}  // namespace quirewell
