#pragma once
// App: the application object. It lives beside the QApplication rather than
// being one, because a process has a single QApplication while the tests make
// a fresh App (with its own InDesign, prompts and settings folder) per case.
// It holds the version data, the collaborators passed in, the bridge and the
// engine (whose InDVer and parUnit live as long as it does), the menu bar,
// the menu handlers by item name, and the one main window and about window.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "common/app_info.h"
#include "common/server_address.h"
#include "app/main_window_relay.h"
#include "bridge/indd_module.h"
#include "engine/make_up.h"
#include "engine/selection_bounds.h"
#include "platform/automation_client.h"
#include "platform/command_runner.h"
#include "platform/prompts.h"
#include "platform/text_decoder.h"
#include "platform/url_opener.h"
#include "platform/window_raiser.h"
#include "update/update_check.h"

class QAction;

namespace quirewell {

class InfoWin;
class MainMenuBar;
class UpdateWin;
class Window1;

struct AppServices {
    platform::AutomationClient& automation;
    platform::CommandRunner& commands;
    platform::TextDecoder& decoder;
    platform::WindowRaiser& raiser;
    platform::Prompts& prompts;
    platform::UrlOpener& urls;
};

class App : public QObject {
    Q_OBJECT
public:
    // Sets the version data, builds and installs the menu bar and binds the
    // menu handlers.
    App(AppServices services, QString appDataFolder, ServerAddress server, QObject* parent = nullptr);
    ~App() override;

    AppInfo& appInfo() { return info_; }
    const AppInfo& appInfo() const { return info_; }
    INDDModule& indd() { return *indd_; }
    MakeUp& makeUp() { return *makeUp_; }
    platform::Prompts& prompts() { return services_.prompts; }
    platform::UrlOpener& urls() { return services_.urls; }
    platform::CommandRunner& commands() { return services_.commands; }
    platform::TextDecoder& decoder() { return services_.decoder; }
    platform::WindowRaiser& raiser() { return services_.raiser; }
    const QString& appDataFolder() const { return appDataFolder_; }
    const ServerAddress& server() const { return server_; }

    // The single menu bar; the main window shows it.
    MainMenuBar* mainMenuBar();
    // The about and "初期記録" items of the current menu bar, looked up by name.
    QAction* info();
    QAction* defaultset();

    // The open main window, or a new one, which shows itself.
    quirewell::Window1* Window1();
    // The open about window, or a new one; shown and brought to the front.
    InfoWin* infowin();
    // The open update window, or a new one; shown and brought to the front.
    quirewell::UpdateWin* UpdateWin();

    // Time-out and TLS set-up of the update check and the download; the
    // defaults serve the program, tests trust their own server here.
    void setUpdateOptions(const UpdateCheckOptions& options) { updateOptions_ = options; }
    // Where the update window saves the download: the user's desktop unless set.
    void setDesktopFolder(const QString& folder) { desktopFolder_ = folder; }

    void ApplicationAddMenuHandlers();
    // Runs the handler registered under the item's name; false when there is none.
    bool runMenuHandler(const QString& itemName);

    // Quits without asking.
    void quit();

    // The main window ties itself to the engine while it lives.
    void attachMainWindow(quirewell::Window1& window);
    void detachMainWindow(quirewell::Window1& window);

public slots:
    void Event_Open();
    void Event_EnableMenuItems();
    bool _info_Action();
    bool _defaultset_Action();

signals:
    void quitting();

private:
    void menuItemChosen(const QString& name);
    void bindEngine(const SelectionBounds& bounds);

    AppServices services_;
    QString appDataFolder_;
    ServerAddress server_;
    AppInfo info_;

    MainWindowRelay settings_;
    SelectionBounds noSelection_;
    std::unique_ptr<INDDModule> indd_;
    std::unique_ptr<MakeUp> makeUp_;

    QPointer<MainMenuBar> menuBar_;
    QHash<QString, std::function<bool()>> menuHandlers_;
    QPointer<quirewell::Window1> window_;
    QPointer<InfoWin> infowin_;
    QPointer<quirewell::UpdateWin> updatewin_;
    UpdateCheckOptions updateOptions_;
    QString desktopFolder_;
};

}  // namespace quirewell
