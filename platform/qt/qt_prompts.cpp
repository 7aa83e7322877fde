#include "platform/qt/qt_prompts.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quirewell::platform {

namespace {
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace

void QtPrompts::message(const std::string& text) {
    QMessageBox box;
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    box.setText(fromUtf8(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

DialogChoice QtPrompts::dialog(const ThreeButtonDialog& d) {
    QMessageBox box;
    box.setWindowTitle(fromUtf8(d.title));
    box.setText(fromUtf8(d.message));
    box.setInformativeText(fromUtf8(d.explanation));
    box.setIcon(QMessageBox::NoIcon);  // icon code 0
    QAbstractButton* action = nullptr;
    if (!d.actionCaption.empty()) action = box.addButton(fromUtf8(d.actionCaption), QMessageBox::AcceptRole);
    QAbstractButton* cancel = nullptr;
    if (d.showCancel) cancel = box.addButton(QMessageBox::Cancel);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && clicked == action) return DialogChoice::Action;
    if (clicked != nullptr && clicked == cancel) return DialogChoice::Cancel;
    return DialogChoice::Closed;
}

}  // namespace quirewell::platform
