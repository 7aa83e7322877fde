/*
 * Shows the program's message box and its three-button dialog as modal QMessageBoxes. dialog adds
 * only the buttons asked for, widens each label to its longest line, and maps the clicked button
 * back to a DialogChoice by comparing pointers.
 */
#include "platform/qt/qt_prompts.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <cmath>

namespace quirewell::platform {

namespace {
// The explicit length keeps bytes that come after an embedded NUL.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// QMessageBox keeps itself narrow and wraps its texts to fit; Japanese, with no
// blanks, then breaks in the middle of a word. Each line gets the room it needs.
void widenForLines(QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        const QFontMetricsF metrics(label->font());
        qreal widest = 0;
        // Each line split at '\n' is measured on its own, so the label is as wide as its longest
        // line, not the whole text.
        for (const QString& line : label->text().split(u'\n')) widest = qMax(widest, metrics.horizontalAdvance(line));
        const QMargins margins = label->contentsMargins();
        // Both contents margins and the label's own margin are added on each side; the ceil keeps
        // rounding from leaving a line one pixel short.
        label->setMinimumWidth(int(std::ceil(widest)) + margins.left() + margins.right() + 2 * label->margin());
    }
}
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
    widenForLines(box);
    box.exec();
    // clickedButton is null when the box is closed without a button; the null checks stop it from
    // matching a button that was never added.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked != nullptr && clicked == action) return DialogChoice::Action;
    if (clicked != nullptr && clicked == cancel) return DialogChoice::Cancel;
    return DialogChoice::Closed;
}

}  // namespace quirewell::platform
