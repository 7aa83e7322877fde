#pragma once
// The about window: the product backdrop, the version line, a link to the
// maker's home page and a "Close" button. Destroys itself when closed.

#include <QIcon>
#include <QString>
#include <QWidget>

#include "common/app_info.h"
#include "platform/url_opener.h"

class QLabel;
class QPushButton;

namespace quirewell {

class LinkLabel;

class InfoWin : public QWidget {
    Q_OBJECT
public:
    InfoWin(const AppInfo& app, platform::UrlOpener& opener, const QString& homePageUrl,
            QWidget* parent = nullptr);

    QPushButton* PushButton1() const { return pushButton1_; }
    QLabel* Label1() const { return label1_; }
    LinkLabel* Label2() const { return label2_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void Event_Open(const AppInfo& app);

    void PushButton1_Action();
    void Label2_MouseEnter();
    void Label2_MouseExit();
    void Label2_MouseUp();

    platform::UrlOpener& opener_;
    QString homePageUrl_;
    QIcon backdrop_;
    QPushButton* pushButton1_ = nullptr;
    QLabel* label1_ = nullptr;
    LinkLabel* label2_ = nullptr;
};

}  // namespace quirewell
