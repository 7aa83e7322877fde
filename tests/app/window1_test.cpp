// The main window: its controls, the unit rule, the radio pair, the logo and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

#include "app/default_settings.h"
#include "app/infowin.h"
#include "common/widgets/logo_canvas.h"
#include "app/main_menu_bar.h"
#include "app_harness.h"

namespace quirewell::testing {
namespace {

// One frame with bounds {50, 20, 150, 120}, selected as item 0.
ScenarioOptions oneFrame() {
    ScenarioOptions o;
    o.frames = {{50, 20, 150, 120}};
    o.selection = {0};
    return o;
}

// Gives a label's or field's text, a group box's title, a button's caption or a combo box's
// current text. Any other widget, such as the logo canvas, gives an empty string, which is what
// its row expects.
QString textOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* f = qobject_cast<QLineEdit*>(w)) return f->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

// Non-combo widgets give an empty list, so every row with {} items also checks that the control is
// not a combo box.
QStringList itemsOf(QWidget* w) {
    QStringList items;
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return items;
}

// Only visible about windows are counted, so one that has been closed but still exists is left
// out.
QList<InfoWin*> openAboutWindows() {
    QList<InfoWin*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<InfoWin*>(w); about && about->isVisible()) found << about;
    return found;
}

struct ControlRow {
    const char* name;
    const char* parent;  // objectName of the parent, "" for the client area
    QRect rect;          // client coordinates
    QString text;
    QStringList items;
    bool sizeTwelve;     // else the platform's default font
};

// Every control is looked up by objectName anywhere under the client area. Its parent, rectangle,
// text, items, visibility, enabled state and font are then checked against the table.
TEST(Window1, ControlsHaveTheirGeometryTextsItemsAndFonts) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    QWidget* client = w.clientArea();
    const QStringList swatches{"Registration", "Black", "C=100 M=0 Y=0 K=0", "C=0 M=100 Y=0 K=0",
                               "C=0 M=0 Y=100 K=0"};
    const ControlRow rows[] = {
        {"GroupBox1", "", {17, 10, 176, 120}, "トンボ設定", {}, true},
        {"Label1", "GroupBox1", {24, 36, 60, 20}, "トンボ長：", {}, true},
        {"TextField1", "GroupBox1", {84, 36, 40, 22}, "10", {}, false},
        {"Label2", "GroupBox1", {24, 67, 60, 20}, "トンボ幅：", {}, true},
        {"TextField2", "GroupBox1", {84, 66, 40, 22}, "0.2", {}, false},
        {"Label8", "GroupBox1", {134, 97, 25, 20}, "mm", {}, true},
        {"TextField3", "GroupBox1", {84, 97, 40, 22}, "3", {}, false},
        {"Label3", "GroupBox1", {24, 99, 60, 20}, "塗り足し：", {}, true},
        {"PopupMenu2", "GroupBox1", {126, 66, 60, 22}, "pt", {"pt", "mm"}, true},
        {"PopupMenu1", "GroupBox1", {126, 36, 60, 22}, "mm", {"pt", "mm", "in"}, true},
        {"BevelButton1", "", {300, 125, 48, 30}, "作成", {}, false},
        {"Label4", "", {24, 141, 60, 20}, "トンボ色：", {}, true},
        {"Canvas1", "", {300, 37, 48, 48}, "", {}, false},
        {"ComboBox1", "", {84, 141, 156, 20}, "Registration", swatches, false},
        {"GroupBox2", "", {200, 10, 90, 100}, "センタートンボ", {}, true},
        {"RadioButton2", "GroupBox2", {219, 59, 50, 20}, "全体", {}, true},
        {"RadioButton1", "GroupBox2", {219, 36, 50, 20}, "個別", {}, true},
        {"CheckBox1", "GroupBox2", {219, 81, 50, 20}, "必要", {}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* control = client->findChild<QWidget*>(row.name);
        ASSERT_NE(control, nullptr);
        // A control placed directly on the client area reports an empty parent name, matching the
        // "" rows.
        const QString parentName = control->parentWidget() == client ? QString() : control->parentWidget()->objectName();
        EXPECT_EQ(parentName, QString(row.parent));
        // Positions are mapped into client coordinates. Label1 sits at (24, 36) although its
        // parent GroupBox1 starts at (17, 10), so its own offset inside the box is (7, 26).
        EXPECT_EQ(QRect(control->mapTo(client, QPoint(0, 0)), control->size()), row.rect);
        EXPECT_EQ(textOf(control), row.text);
        EXPECT_EQ(itemsOf(control), row.items);
        EXPECT_TRUE(control->isVisible());
        EXPECT_TRUE(control->isEnabled());
        // Rows marked true must use a 12-pixel font; the others must keep the application font
        // unchanged.
        if (row.sizeTwelve) {
            EXPECT_EQ(control->font().pixelSize(), 12);
        } else {
            EXPECT_EQ(control->font(), QApplication::font());
        }
    }
    // The accessors hand out the same controls.
    EXPECT_EQ(w.TextField2(), client->findChild<QLineEdit*>("TextField2"));
    EXPECT_EQ(w.Canvas1(), client->findChild<LogoCanvas*>("Canvas1"));
    // A null picture would mean the logo image did not load.
    EXPECT_FALSE(w.Canvas1()->picture().isNull());
}

TEST(Window1, InitialValuesAlignmentAndSwatchEditing) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    EXPECT_TRUE(w.RadioButton1()->isChecked());
    EXPECT_FALSE(w.RadioButton2()->isChecked());
    EXPECT_TRUE(w.CheckBox1()->isChecked());
    for (QLabel* right : {w.Label1(), w.Label2(), w.Label3(), w.Label4()})
        EXPECT_TRUE(right->alignment() & Qt::AlignRight) << right->objectName().toStdString();
    EXPECT_TRUE(w.Label8()->alignment() & Qt::AlignLeft);
    for (QLineEdit* field : {w.TextField1(), w.TextField2(), w.TextField3()}) {
        EXPECT_TRUE(field->alignment() & Qt::AlignRight);
        // With no validator and no mask, any text can be typed and is read back as typed.
        EXPECT_EQ(field->validator(), nullptr);
        EXPECT_TRUE(field->inputMask().isEmpty());
        // The settings file's size limit counts on this length.
        EXPECT_EQ(field->maxLength(), kTextFieldMaxLength);
    }
    // Editable with no completer, so typed text is not replaced by a matching swatch name; the
    // next lines show the engine reads it verbatim.
    EXPECT_TRUE(w.ComboBox1()->isEditable());
    EXPECT_EQ(w.ComboBox1()->completer(), nullptr);
    EXPECT_FALSE(w.PopupMenu1()->isEditable());
    // A typed swatch is what the engine reads.
    w.ComboBox1()->setEditText("Spot Gold");
    EXPECT_EQ(w.swatchName(), "Spot Gold");
}

// The walk follows the focus chain from 作成, recording each listed control the first time it is met
// and skipping all other widgets. It stops when it is back at the start or when every listed name
// has been seen, so only the relative order of the listed controls is tested.
TEST(Window1, TabOrderRunsThroughTheControlsAsLaidOut) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    const QStringList expected{"BevelButton1", "ComboBox1",    "TextField1",   "TextField2", "TextField3",
                               "PopupMenu2",   "PopupMenu1",   "RadioButton2", "RadioButton1", "CheckBox1"};
    QStringList seen;
    QWidget* at = w.BevelButton1();
    // A do-while is used so the first step leaves the starting button before the loop test
    // compares against it.
    do {
        if (expected.contains(at->objectName()) && !seen.contains(at->objectName())) seen << at->objectName();
        at = at->nextInFocusChain();
    } while (at != w.BevelButton1() && seen.size() < expected.size());
    EXPECT_EQ(seen, expected);
}

// Under Windows' own style and under Fusion each group box title and each label
// shows whole within the fixed geometry.
TEST(Window1, TitlesAndLabelsFitUnderWindowsAndFusionStyles) {
    // The current style's name is saved and restored after each pass, so later tests keep the
    // style they started with.
    for (const char* styleName : {"Windows", "Fusion"}) {
        SCOPED_TRACE(styleName);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(styleName));
        {
            AppHarness h(oneFrame());
            Window1& w = h.window();
            for (QGroupBox* box : w.findChildren<QGroupBox*>()) {
                QStyleOptionGroupBox option;
                option.initFrom(box);
                option.text = box->title();
                option.textAlignment = box->alignment();
                option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
                option.lineWidth = 1;
                // The label rectangle comes from the style itself, so the check holds for whatever
                // margins each style adds around the title.
                const QRect label =
                    box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
                // The title is drawn centred in that rectangle.
                const int textWidth = box->fontMetrics().horizontalAdvance(box->title());
                // For a label rectangle centred at x = 60 and a title 50 pixels wide, the text
                // runs from 35 to 85 and must lie between 0 and the box width.
                const int textLeft = label.center().x() - textWidth / 2;
                EXPECT_GE(label.width(), textWidth) << qPrintable(box->objectName());
                EXPECT_GE(textLeft, 0) << qPrintable(box->objectName());
                EXPECT_LE(textLeft + textWidth, box->width()) << qPrintable(box->objectName());
                EXPECT_LE(label.right(), box->width()) << qPrintable(box->objectName());
            }
            for (QLabel* label : w.clientArea()->findChildren<QLabel*>()) {
                if (label->text().isEmpty()) continue;
                // A label's text must fit inside its contents rectangle, so no label is clipped
                // under either style.
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                    << qPrintable(label->objectName());
            }
        }
        // The harness's block has ended by this point, so the window built under the test style is
        // destroyed before the style is switched back.
        QApplication::setStyle(QStyleFactory::create(before));
    }
}

// The window title carries the version, and the client area is held at 370 by 180 by equal minimum
// and maximum sizes. Only the close button is offered.
TEST(Window1, IsAFixedWindowWithTheVersionInItsTitle) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    EXPECT_EQ(w.windowTitle(), "Quirewell Ver.3.0.0");
    EXPECT_EQ(w.clientArea()->size(), QSize(370, 180));
    // Equal minimum and maximum sizes on the window stop resizing by its frame as well.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.clientArea()->minimumSize(), QSize(370, 180));
    EXPECT_EQ(w.clientArea()->maximumSize(), QSize(370, 180));
    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
    // The window shows the application's own main menu bar rather than one of its own.
    EXPECT_EQ(w.menuBar(), static_cast<QMenuBar*>(h.app().mainMenuBar()));
    EXPECT_EQ(h.app().Window1(), &w);  // one main window
}

// Opening the window applies the millimetre unit without showing a message: the unit name is
// MILLIMETERS and the factor is 1.0.
TEST(Window1, OpeningAppliesTheUnitRuleWithoutAMessage) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    EXPECT_EQ(w.SUnit(), "MILLIMETERS");
    EXPECT_EQ(h.app().makeUp().parUnit, 1.0);
    EXPECT_TRUE(h.prompts.messages.empty());
}

// Choosing a coordinate unit sets its name, its per-millimetre factor and the text of Label8 all
// together.
TEST(Window1, UnitRuleFollowsTheCoordinateUnit) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    struct Row {
        const char* unit;
        const char* sUnit;
        double parUnit;
    };
    // The factors are compared exactly: 2.83465 points or 0.0393701 inches per millimetre.
    const Row rows[] = {{"pt", "POINTS", 2.83465}, {"in", "INCHES", 0.0393701}, {"mm", "MILLIMETERS", 1.0}};
    for (const auto& row : rows) {
        w.PopupMenu1()->setCurrentText(row.unit);
        EXPECT_EQ(w.Label8()->text(), row.unit);
        EXPECT_EQ(w.SUnit(), row.sUnit);
        EXPECT_EQ(h.app().makeUp().parUnit, row.parUnit) << row.unit;
        EXPECT_EQ(w.coordinateUnit(), row.unit);
    }
}

// The two radio buttons exclude each other, and wholeSelection is always the opposite of perFrame.
TEST(Window1, RadioButtonsFormOnePair) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    QTest::mouseClick(w.RadioButton2(), Qt::LeftButton);
    EXPECT_TRUE(w.RadioButton2()->isChecked());
    EXPECT_FALSE(w.RadioButton1()->isChecked());
    // The engine's flags are read from the buttons, so they change with a click and need no extra
    // step.
    EXPECT_FALSE(w.perFrame());
    EXPECT_TRUE(w.wholeSelection());
    QTest::mouseClick(w.RadioButton1(), Qt::LeftButton);
    EXPECT_TRUE(w.RadioButton1()->isChecked());
    EXPECT_FALSE(w.RadioButton2()->isChecked());
    // A click on the button that is on leaves it on.
    QTest::mouseClick(w.RadioButton1(), Qt::LeftButton);
    EXPECT_TRUE(w.RadioButton1()->isChecked());
    // The settings file sets RadioButton1, then RadioButton2: both on ends with "全体".
    w.setRadioButton(1, true);
    w.setRadioButton(2, true);
    EXPECT_FALSE(w.radioButton(1));
    EXPECT_TRUE(w.radioButton(2));
}

// Settings values are written through the window's setters and read back through both the named
// and the numbered accessors.
TEST(Window1, SettingsControlsReadAndWriteTheNineValues) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    w.setTextField(1, "12.5");
    w.setTextField(2, "a&b");
    w.setTextField(3, "");
    w.setCheckBox(false);
    // Row 3 of the swatch list is "C=0 M=100 Y=0 K=0", counting Registration as row 0.
    w.setComboBoxIndex(3);
    // Row 2 of the coordinate list is "in", and Label8 follows it. Row 1 of the weight list is
    // "mm".
    w.setPopupMenuIndex(1, 2);
    w.setPopupMenuIndex(2, 1);
    EXPECT_EQ(w.markLengthText(), "12.5");
    EXPECT_EQ(w.textField(2), "a&b");
    EXPECT_EQ(w.bleedText(), "");
    EXPECT_FALSE(w.centreMarks());
    EXPECT_EQ(w.comboBoxIndex(), 3);
    EXPECT_EQ(w.swatchName(), "C=0 M=100 Y=0 K=0");
    EXPECT_EQ(w.coordinateUnit(), "in");
    EXPECT_EQ(w.Label8()->text(), "in");
    EXPECT_EQ(w.weightUnit(), "mm");
    EXPECT_EQ(w.popupMenuIndex(2), 1);
    // No row; rows outside the lists change nothing, the row just past the last one too.
    w.setComboBoxIndex(4);
    // The swatch list has five rows, so 4 is the last valid index. Rows 5, 9 and -2 are ignored.
    ASSERT_EQ(w.comboBoxIndex(), 4) << "the last swatch row is taken";
    for (int row : {5, 9, -2}) {
        w.setComboBoxIndex(row);
        EXPECT_EQ(w.comboBoxIndex(), 4) << row;
    }
    // For the swatch box, -1 is accepted and clears the choice. The two unit menus ignore -1 along
    // with any other row outside their lists.
    w.setComboBoxIndex(-1);
    EXPECT_EQ(w.comboBoxIndex(), -1);
    for (int row : {3, 7, -1}) {
        w.setPopupMenuIndex(1, row);
        EXPECT_EQ(w.coordinateUnit(), "in") << row;
        EXPECT_EQ(w.Label8()->text(), "in") << row;
    }
    for (int row : {2, 5, -1}) {
        w.setPopupMenuIndex(2, row);
        EXPECT_EQ(w.weightUnit(), "mm") << row;
    }
}

// A click on the logo opens the about window, and a second request does not open another while the
// first is showing.
TEST(Window1, LogoClickOpensOneAboutWindow) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    ASSERT_TRUE(openAboutWindows().isEmpty());
    QTest::mouseClick(w.Canvas1(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(openAboutWindows().size(), 1);
    InfoWin* first = openAboutWindows().first();
    EXPECT_EQ(h.app().infowin(), first);
    // Calling the mouse-down handler directly returns false and leaves the single open window in
    // place.
    EXPECT_FALSE(w.Canvas1_MouseDown(1, 2));
    EXPECT_EQ(openAboutWindows(), QList<InfoWin*>{first});
    // Closed, it is made afresh on the next click.
    first->close();
    // Deferred deletions are delivered here, so the next click is handled after the closed window
    // has been cleaned up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openAboutWindows().isEmpty());
    QTest::mouseClick(w.Canvas1(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(openAboutWindows().size(), 1);
}

// Runs the event loop until something quits it; a guard ends a loop that nothing quits.
int runLoopAfter(std::function<void()> action) {
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    return QCoreApplication::exec();
}

// Closing the main window must end the event loop with 0 and emit the app's quitting signal.
TEST(Window1, ClosingTheMainWindowQuits) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    bool quitting = false;
    QObject::connect(&h.app(), &App::quitting, [&] { quitting = true; });
    EXPECT_EQ(runLoopAfter([&] { w.close(); }), 0);
    EXPECT_TRUE(quitting);
}

// Calling infowin() first opens the about window, which must not keep the app running once the
// main window closes.
TEST(Window1, ClosingQuitsEvenWithTheAboutWindowOpen) {
    AppHarness h(oneFrame());
    Window1& w = h.window();
    h.app().infowin();
    EXPECT_EQ(runLoopAfter([&] { w.close(); }), 0);
}

// The menu's quit item ends the loop with 0 and shows no message or dialog on the way.
TEST(Window1, QuitItemQuitsWithoutAsking) {
    AppHarness h(oneFrame());
    h.window();
    EXPECT_EQ(runLoopAfter([&] { h.app().mainMenuBar()->item("FileQuit")->trigger(); }), 0);
    EXPECT_TRUE(h.prompts.messages.empty());
    EXPECT_TRUE(h.prompts.dialogs.empty());
}

}  // namespace
}  // namespace quirewell::testing
