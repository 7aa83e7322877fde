#pragma once
// Window1: the main window. Fixed 370 by 180 client area with the crop-mark
// settings, the "作成" button and the logo. It is the MainWindowSettings that
// the bridge and the engine read, the SettingsControls of the settings file,
// and it holds the bounds of the last selection query.

#include <QMainWindow>
#include <string>

#include "app/logic/selection_query.h"
#include "app/logic/settings_controls.h"
#include "bridge/main_window_settings.h"
#include "engine/selection_bounds.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quirewell {

class App;
class LogoCanvas;

class Window1 : public QMainWindow, public MainWindowSettings, public SettingsControls {
    Q_OBJECT
public:
    // Builds the window and its controls, runs Event_Open and shows it.
    explicit Window1(App& app);
    ~Window1() override;

    QGroupBox* GroupBox1() const { return GroupBox1_; }
    QLabel* Label1() const { return Label1_; }
    QLineEdit* TextField1() const { return TextField1_; }
    QLabel* Label2() const { return Label2_; }
    QLineEdit* TextField2() const { return TextField2_; }
    QLabel* Label8() const { return Label8_; }
    QLineEdit* TextField3() const { return TextField3_; }
    QLabel* Label3() const { return Label3_; }
    QComboBox* PopupMenu2() const { return PopupMenu2_; }
    QComboBox* PopupMenu1() const { return PopupMenu1_; }
    QPushButton* BevelButton1() const { return BevelButton1_; }
    QLabel* Label4() const { return Label4_; }
    LogoCanvas* Canvas1() const { return Canvas1_; }
    QComboBox* ComboBox1() const { return ComboBox1_; }
    QGroupBox* GroupBox2() const { return GroupBox2_; }
    QRadioButton* RadioButton2() const { return RadioButton2_; }
    QRadioButton* RadioButton1() const { return RadioButton1_; }
    QCheckBox* CheckBox1() const { return CheckBox1_; }

    // The client area the control positions are measured in.
    QWidget* clientArea() const { return centralWidget(); }

    // Bounds of the selected items from the last query that read any.
    const SelectionBounds& bounds() const { return bounds_; }
    // MeasurementUnits name of the coordinate unit; empty until the unit rule runs.
    const std::string& SUnit() const { return SUnit_; }

    void PopupMenu1_Change();
    void BevelButton1_Action();
    bool Canvas1_MouseDown(int x, int y);
    void Event_Open();
    void Event_Close();

    struct QueryResult {
        SelectionAnswer outcome;
        std::string answer;  // what InDesign answered
    };
    QueryResult SerchBox();
    void MakeTombo();
    void ActivateSelf();

    // MainWindowSettings
    std::string markLengthText() const override;
    std::string lineWeightText() const override;
    std::string bleedText() const override;
    std::string coordinateUnit() const override;
    std::string weightUnit() const override;
    std::string swatchName() const override;
    bool perFrame() const override;
    bool wholeSelection() const override;
    bool centreMarks() const override;

    // SettingsControls
    std::string textField(int n) const override;
    void setTextField(int n, const std::string& text) override;
    bool radioButton(int n) const override;
    void setRadioButton(int n, bool on) override;
    bool checkBox() const override;
    void setCheckBox(bool ticked) override;
    int comboBoxIndex() const override;
    void setComboBoxIndex(int row) override;
    int popupMenuIndex(int n) const override;
    void setPopupMenuIndex(int n, int row) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void arrangeTabOrder();
    // SUnit and parUnit from the coordinate unit's text; other texts change nothing.
    void applyCoordinateUnit(const QString& unit);
    // The first of mark length, weight and bleed that is no plain number, as a message.
    std::string invalidFieldMessage() const;
    QLineEdit* field(int n) const;

    App& app_;
    SelectionBounds bounds_;
    std::string SUnit_;

    QGroupBox* GroupBox1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLineEdit* TextField1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLineEdit* TextField2_ = nullptr;
    QLabel* Label8_ = nullptr;
    QLineEdit* TextField3_ = nullptr;
    QLabel* Label3_ = nullptr;
    QComboBox* PopupMenu2_ = nullptr;
    QComboBox* PopupMenu1_ = nullptr;
    QPushButton* BevelButton1_ = nullptr;
    QLabel* Label4_ = nullptr;
    LogoCanvas* Canvas1_ = nullptr;
    QComboBox* ComboBox1_ = nullptr;
    QGroupBox* GroupBox2_ = nullptr;
    QRadioButton* RadioButton2_ = nullptr;
    QRadioButton* RadioButton1_ = nullptr;
    QCheckBox* CheckBox1_ = nullptr;
};

}  // namespace quirewell
