/*
 * Builds the main window's controls at fixed client positions, loads the saved settings into them
 * once the window is shown, and answers the bridge's and the settings file's reads and writes
 * straight from the controls. The 作成 button checks the three number fields, asks InDesign for the
 * selection's bounds in the current coordinate unit, and then calls kobetsu or zentai on the App's
 * makeUp, depending on RadioButton1. The coordinate pop-up sets SUnit_ for the query and parUnit
 * for makeUp, so the unit rule must have run before any query.
 */
#include "app/window1.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/app.h"
#include "app/default_settings.h"
#include "app/group_box_title_style.h"
#include "app/logic/mark_fields.h"
#include "common/widgets/logo_canvas.h"
#include "app/main_menu_bar.h"
#include "app/pictures.h"

namespace quirewell {

namespace {

// This is the client area's fixed size; together with the layout's SetFixedSize, it keeps the
// window from being resized.
constexpr int kClientWidth = 370;
constexpr int kClientHeight = 180;

// The length is passed, so the whole std::string is converted, embedded nulls included.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Sizes are in the window's layout units, device-independent pixels: at 12 the
// five full-width characters of a label just fill its 60-pixel width.
QFont sizeTwelve() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

// The platform's font, set explicitly so that it does not inherit the group box's size.
QFont platformDefault() {
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// Positions are given in client coordinates, also for controls in a group box.
void place(QWidget* control, QWidget* client, int left, int top, int width, int height) {
    // Only the direct parent's position is subtracted, so this works for controls placed on the
    // client or in a box that sits directly on it. Example: GroupBox1 sits at 17,10, so Label1,
    // given at 24,36, lands at 7,26 inside the box.
    QPoint origin(left, top);
    if (control->parentWidget() != client) origin -= control->parentWidget()->pos();
    control->setGeometry(QRect(origin, QSize(width, height)));
}

}  // namespace

Window1::Window1(App& app) : app_(app) {
    // The window is attached first and detached in the destructor, so the App refers to it exactly
    // while it exists.
    app_.attachMainWindow(*this);

    // Closing deletes the window, which runs the destructor and so the detach.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Quirewell");
    // The window gets only a title and a close button, with no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMenuBar(app_.mainMenuBar());
    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    createControls();
    // The controls must exist before Event_Open, which writes the saved settings into them.
    show();
    Event_Open();
}

Window1::~Window1() { app_.detachMainWindow(*this); }

void Window1::createControls() {
    QWidget* client = centralWidget();
    const QFont twelve = sizeTwelve();
    const QFont standard = platformDefault();

    auto label = [&](QWidget* parent, const char* name, const QString& text, bool right, int x, int y,
                     int w, int h) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setFont(twelve);
        if (right) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, client, x, y, w, h);
        return l;
    };
    auto textField = [&](QWidget* parent, const char* name, const QString& text, int x, int y, int w,
                         int h) {
        auto* f = new QLineEdit(text, parent);
        f->setObjectName(name);
        f->setFont(standard);
        f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(f, client, x, y, w, h);
        return f;
    };
    auto popup = [&](QWidget* parent, const char* name, const QStringList& rows, int row, int x, int y,
                     int w, int h) {
        auto* p = new QComboBox(parent);
        p->setObjectName(name);
        p->setFont(twelve);
        p->addItems(rows);
        p->setCurrentIndex(row);
        place(p, client, x, y, w, h);
        return p;
    };

    GroupBox1_ = new QGroupBox(QStringLiteral("トンボ設定"), client);
    GroupBox1_->setObjectName("GroupBox1");
    GroupBox1_->setFont(twelve);
    place(GroupBox1_, client, 17, 10, 176, 120);
    keepTitleWhole(GroupBox1_);

    Label1_ = label(GroupBox1_, "Label1", QStringLiteral("トンボ長："), true, 24, 36, 60, 20);
    TextField1_ = textField(GroupBox1_, "TextField1", "10", 84, 36, 40, 22);
    Label2_ = label(GroupBox1_, "Label2", QStringLiteral("トンボ幅："), true, 24, 67, 60, 20);
    TextField2_ = textField(GroupBox1_, "TextField2", "0.2", 84, 66, 40, 22);
    Label8_ = label(GroupBox1_, "Label8", "mm", false, 134, 97, 25, 20);
    TextField3_ = textField(GroupBox1_, "TextField3", "3", 84, 97, 40, 22);
    Label3_ = label(GroupBox1_, "Label3", QStringLiteral("塗り足し："), true, 24, 99, 60, 20);
    PopupMenu2_ = popup(GroupBox1_, "PopupMenu2", {"pt", "mm"}, 0, 126, 66, 60, 22);
    // PopupMenu1 starts at mm, matching Label8's text; its change handler is connected after the
    // index is set, so this first setting does not run it.
    PopupMenu1_ = popup(GroupBox1_, "PopupMenu1", {"pt", "mm", "in"}, 1, 126, 36, 60, 22);
    connect(PopupMenu1_, &QComboBox::currentIndexChanged, this, [this] { PopupMenu1_Change(); });

    BevelButton1_ = new QPushButton(QStringLiteral("作成"), client);
    BevelButton1_->setObjectName("BevelButton1");
    BevelButton1_->setFont(standard);
    place(BevelButton1_, client, 300, 125, 48, 30);
    connect(BevelButton1_, &QPushButton::clicked, this, [this] { BevelButton1_Action(); });

    Label4_ = label(client, "Label4", QStringLiteral("トンボ色："), true, 24, 141, 60, 20);

    Canvas1_ = new LogoCanvas(client);
    Canvas1_->setObjectName("Canvas1");
    Canvas1_->setPicture(QRWL48());
    place(Canvas1_, client, 300, 37, 48, 48);
    connect(Canvas1_, &LogoCanvas::mouseDown, this, [this](int x, int y) { Canvas1_MouseDown(x, y); });

    ComboBox1_ = new QComboBox(client);
    ComboBox1_->setObjectName("ComboBox1");
    ComboBox1_->setFont(standard);
    ComboBox1_->setEditable(true);
    // The box is editable, without completion or insertion: a typed swatch name is read as typed
    // and is never added to the list.
    ComboBox1_->setCompleter(nullptr);
    ComboBox1_->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1_->addItems({"Registration", "Black", "C=100 M=0 Y=0 K=0", "C=0 M=100 Y=0 K=0",
                          "C=0 M=0 Y=100 K=0"});
    ComboBox1_->setCurrentIndex(0);
    place(ComboBox1_, client, 84, 141, 156, 20);

    GroupBox2_ = new QGroupBox(QStringLiteral("センタートンボ"), client);
    GroupBox2_->setObjectName("GroupBox2");
    GroupBox2_->setFont(twelve);
    place(GroupBox2_, client, 200, 10, 90, 100);
    keepTitleWhole(GroupBox2_);

    auto radio = [&](const char* name, const QString& text, bool on, int x, int y) {
        auto* r = new QRadioButton(text, GroupBox2_);
        r->setObjectName(name);
        r->setFont(twelve);
        r->setChecked(on);
        place(r, client, x, y, 50, 20);
        return r;
    };
    // Both radio buttons are children of GroupBox2, which makes them auto-exclusive siblings;
    // RadioButton1 starts on.
    RadioButton2_ = radio("RadioButton2", QStringLiteral("全体"), false, 219, 59);
    RadioButton1_ = radio("RadioButton1", QStringLiteral("個別"), true, 219, 36);

    CheckBox1_ = new QCheckBox(QStringLiteral("必要"), GroupBox2_);
    CheckBox1_->setObjectName("CheckBox1");
    CheckBox1_->setFont(twelve);
    CheckBox1_->setChecked(true);
    place(CheckBox1_, client, 219, 81, 50, 20);

    arrangeTabOrder();
}

void Window1::arrangeTabOrder() {
    // Window level: button, swatch, then the two group boxes with their contents.
    QWidget* chain[] = {BevelButton1_, ComboBox1_,   TextField1_,   TextField2_,   TextField3_,
                        PopupMenu2_,   PopupMenu1_, RadioButton2_, RadioButton1_, CheckBox1_};
    // Each pair links one control to the next, giving nine links for ten controls.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void Window1::Event_Open() {
    readDefaultSettings(*this, app_.appDataFolder(), app_.prompts());
    setWindowTitle("Quirewell Ver." + fromUtf8(app_.appInfo().dottedVersion()));
    // The unit is applied here as well because reading the settings fires PopupMenu1_Change only
    // when the row actually changes. If the file's unit equals the starting row, mm, SUnit_ would
    // otherwise stay empty.
    applyCoordinateUnit(PopupMenu1_->currentText());
}

void Window1::PopupMenu1_Change() {
    const QString unit = PopupMenu1_->currentText();
    // Label8 shows the coordinate unit beside the bleed field.
    Label8_->setText(unit);
    applyCoordinateUnit(unit);
}

void Window1::applyCoordinateUnit(const QString& unit) {
    struct Unit {
        const char* text;
        const char* measurementUnits;
        // This is units per millimetre: 1 mm is 2.83465 pt or 0.0393701 in.
        double perMillimetre;
    };
    static constexpr Unit units[] = {
        {"pt", "POINTS", 2.83465},
        {"mm", "MILLIMETERS", 1.0},
        {"in", "INCHES", 0.0393701},
    };
    for (const auto& u : units) {
        if (unit == QLatin1String(u.text)) {
            // SUnit_ is the unit name that SerchBox passes to SelectionBoundsScript.
            SUnit_ = u.measurementUnits;
            app_.makeUp().parUnit = u.perMillimetre;
            return;
        }
    }
}

bool Window1::Canvas1_MouseDown(int, int) {
    // A click anywhere on the logo calls the App's infowin; the click's position is not used.
    app_.infowin();
    return false;
}

void Window1::closeEvent(QCloseEvent* event) {
    // The event is accepted and the App is told to quit: main turns off quitting on the last
    // window's close, so closing alone would not end the program.
    event->accept();
    Event_Close();
}

void Window1::Event_Close() { app_.quit(); }

void Window1::BevelButton1_Action() {
    // Nothing goes to InDesign while a number field holds something else.
    const std::string problem = markFieldProblem(markLengthText(), lineWeightText(), bleedText());
    if (!problem.empty()) {
        app_.prompts().message(problem);
        return;
    }

    app_.indd().inddVer();
    const QueryResult query = SerchBox();
    // Each case returns; only Filled goes on to drawing.
    switch (query.outcome) {
    case SelectionAnswer::NothingSelected:
        app_.prompts().message("フレームが選択されていません。");
        return;
    case SelectionAnswer::Failed:
        // An error text is no list of frames: show it and draw nothing.
        ActivateSelf();
        app_.prompts().message(query.answer);
        app_.prompts().message("失敗しました。");
        return;
    case SelectionAnswer::Filled:
        MakeTombo();
        return;
    }
}

Window1::QueryResult Window1::SerchBox() {
    // The query uses SUnit_, so the bounds come back in the coordinate unit. parseSelectionAnswer
    // writes what it reads into bounds_ and gives the outcome, and the raw answer is kept for the
    // Failed message.
    const std::string answer = app_.indd().RunJS(SelectionBoundsScript(SUnit_));
    return {parseSelectionAnswer(answer, bounds_), answer};
}

void Window1::MakeTombo() {
    // RadioButton1 (個別) chooses kobetsu, and otherwise zentai is called; either one answers
    // whether drawing succeeded.
    const bool drawn = RadioButton1_->isChecked() ? app_.makeUp().kobetsu() : app_.makeUp().zentai();
    ActivateSelf();
    app_.prompts().message(drawn ? "完了しました。" : "失敗しました。");
}

// The native window id goes to the raiser as an integer.
void Window1::ActivateSelf() { app_.raiser().activate(static_cast<std::uintptr_t>(winId())); }

// Only 1 to 3 name a field; for any other number, textField gives an empty text and setTextField
// does nothing.
QLineEdit* Window1::field(int n) const {
    switch (n) {
    case 1: return TextField1_;
    case 2: return TextField2_;
    case 3: return TextField3_;
    default: return nullptr;
    }
}

// toStdString gives UTF-8, which is the encoding fromUtf8 reads back.
std::string Window1::markLengthText() const { return TextField1_->text().toStdString(); }
std::string Window1::lineWeightText() const { return TextField2_->text().toStdString(); }
std::string Window1::bleedText() const { return TextField3_->text().toStdString(); }
std::string Window1::coordinateUnit() const { return PopupMenu1_->currentText().toStdString(); }
std::string Window1::weightUnit() const { return PopupMenu2_->currentText().toStdString(); }
std::string Window1::swatchName() const { return ComboBox1_->currentText().toStdString(); }
bool Window1::perFrame() const { return RadioButton1_->isChecked(); }
bool Window1::wholeSelection() const { return RadioButton2_->isChecked(); }
bool Window1::centreMarks() const { return CheckBox1_->isChecked(); }

std::string Window1::textField(int n) const {
    const QLineEdit* f = field(n);
    return f ? f->text().toStdString() : std::string();
}

void Window1::setTextField(int n, const std::string& text) {
    if (QLineEdit* f = field(n)) f->setText(fromUtf8(text));
}

bool Window1::radioButton(int n) const {
    // Numbers other than 1 and 2 read as off.
    return n == 1 ? RadioButton1_->isChecked() : n == 2 ? RadioButton2_->isChecked() : false;
}

// The pair is exclusive: turning one on turns the other off, and the button
// that is on cannot be turned off by itself, so one of them is always on.
void Window1::setRadioButton(int n, bool on) {
    QRadioButton* button = n == 1 ? RadioButton1_ : n == 2 ? RadioButton2_ : nullptr;
    if (button) button->setChecked(on);
}

bool Window1::checkBox() const { return CheckBox1_->isChecked(); }
void Window1::setCheckBox(bool ticked) { CheckBox1_->setChecked(ticked); }

int Window1::comboBoxIndex() const { return ComboBox1_->currentIndex(); }

// -1 selects no row; rows outside the list are ignored.
void Window1::setComboBoxIndex(int row) {
    if (row >= -1 && row < ComboBox1_->count()) ComboBox1_->setCurrentIndex(row);
}

int Window1::popupMenuIndex(int n) const {
    // The result is -1 for any number other than 1 or 2.
    return n == 1 ? PopupMenu1_->currentIndex() : n == 2 ? PopupMenu2_->currentIndex() : -1;
}

// A unit pop-up always shows one of its rows; rows outside the list are ignored.
// Setting PopupMenu1 runs the unit rule like a user's choice, so Label8 follows.
void Window1::setPopupMenuIndex(int n, int row) {
    QComboBox* popup = n == 1 ? PopupMenu1_ : n == 2 ? PopupMenu2_ : nullptr;
    // Setting the row already shown emits no change, so PopupMenu1_Change runs only when the row
    // really changes.
    if (popup && row >= 0 && row < popup->count()) popup->setCurrentIndex(row);
}

}  // namespace quirewell
