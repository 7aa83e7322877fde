/*
 * Ties the injected platform services to the InDesign bridge, the layout engine, the menu bar and
 * the application's windows. The constructor makes the bridge, binds an engine to the empty
 * selection, builds the menu bar and registers the menu handlers. A chosen menu item goes from
 * MainMenuBar::itemChosen to menuItemChosen, which tries the handlers by name, then the quit item,
 * then the standard edit actions. Windows are made on first request and held by QPointer, so once
 * one is deleted the next request makes a fresh one. Attaching a main window rebinds the engine to
 * that window's bounds; detaching rebinds it to the empty selection.
 */
#include "app/app.h"

#include <QAction>
#include <QCoreApplication>
#include <QStandardPaths>

#include "app/default_settings.h"
#include "app/infowin.h"
#include "app/main_menu_bar.h"
#include "app/pictures.h"
#include "app/window1.h"
#include "update/logic/identifying_number.h"
#include "update/update_win.h"

namespace quirewell {

namespace {
// What the locator stores when it cannot read a running InDesign.
constexpr const char* kBareProgId = "InDesign.Application";
}  // namespace

App::App(AppServices services, QString appDataFolder, ServerAddress server, QObject* parent)
    : QObject(parent),
      services_(services),
      appDataFolder_(std::move(appDataFolder)),
      server_(std::move(server)) {
    // The engine's line-drawing callback calls through indd_, so the bridge is made before the
    // first bindEngine.
    indd_ = std::make_unique<INDDModule>(services_.automation, services_.commands, services_.decoder,
                                         services_.prompts, settings_);
    // Until a main window attaches, the engine works on the empty selection.
    bindEngine(noSelection_);
    // Called here only so that the bar exists and its signals are connected.
    mainMenuBar();
    ApplicationAddMenuHandlers();
}

App::~App() {
    // A QPointer is null once its window is gone, and deleting null does nothing.
    delete updatewin_.data();
    delete infowin_.data();
    delete window_.data();
    // Still ours when no main window took it over.
    if (menuBar_ && menuBar_->parent() == nullptr) delete menuBar_.data();
}

MainMenuBar* App::mainMenuBar() {
    // Made once; after the bar is deleted the QPointer reads null and a new bar is made and
    // connected.
    if (!menuBar_) {
        menuBar_ = new MainMenuBar();
        connect(menuBar_, &MainMenuBar::itemChosen, this, &App::menuItemChosen);
        // Each time the menus open, the two items are enabled again.
        connect(menuBar_, &MainMenuBar::menusAboutToShow, this, &App::Event_EnableMenuItems);
    }
    return menuBar_;
}

// Null when the bar has no item of that name; Event_EnableMenuItems checks for that.
QAction* App::info() { return mainMenuBar()->item("info"); }
QAction* App::defaultset() { return mainMenuBar()->item("defaultset"); }

quirewell::Window1* App::Window1() {
    if (!window_) window_ = new quirewell::Window1(*this);
    return window_;
}

InfoWin* App::infowin() {
    if (!infowin_)
        infowin_ = new InfoWin(info_, services_.urls, QString::fromStdString(server_.homePage()));
    infowin_->show();
    infowin_->raise();
    infowin_->activateWindow();
    return infowin_;
}

quirewell::UpdateWin* App::UpdateWin() {
    if (!updatewin_) {
        // A folder set through setDesktopFolder takes precedence over the system's desktop.
        const QString desktop = desktopFolder_.isEmpty()
                                    ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                    : desktopFolder_;
        updatewin_ = new quirewell::UpdateWin(info_, QRWL48(), server_, services_.prompts,
                                              services_.urls, desktop, updateOptions_.ssl);
    }
    updatewin_->show();
    updatewin_->raise();
    updatewin_->activateWindow();
    return updatewin_;
}

void App::ApplicationAddMenuHandlers() {
    // Keyed by menu item name; inserting again under a name replaces the earlier handler.
    menuHandlers_.insert("info", [this] { return _info_Action(); });
    menuHandlers_.insert("defaultset", [this] { return _defaultset_Action(); });
}

bool App::runMenuHandler(const QString& itemName) {
    auto handler = menuHandlers_.constFind(itemName);
    if (handler == menuHandlers_.constEnd()) return false;
    (*handler)();
    return true;
}

void App::menuItemChosen(const QString& name) {
    // Registered handlers are tried first, so one registered as "FileQuit" would run instead of
    // quitting.
    if (runMenuHandler(name)) return;
    if (name == "FileQuit") {
        quit();
        return;
    }
    MainMenuBar::runStandardEdit(name);
}

void App::quit() {
    // Listeners get quitting before the event loop is asked to stop.
    emit quitting();
    QCoreApplication::quit();
}

void App::Event_Open() {
    indd_->inddVer();
    // inddVer fills InDVer; the bare ProgID means no running InDesign could be read, so the user
    // is prompted.
    if (indd_->InDVer == kBareProgId) services_.prompts.message("InDesignを起動して下さい。");
    // The serial is read first because the update check is passed it.
    info_.serialNumber = getSerial(services_.commands, services_.decoder);
    if (UpdateCheck(AppInfo::UpdateAppId, info_.VersionDigits(), info_.serialNumber, server_,
                    services_.prompts, info_, updateOptions_))
        UpdateWin();
}

void App::Event_EnableMenuItems() {
    if (auto* item = info()) item->setEnabled(true);
    if (auto* item = defaultset()) item->setEnabled(true);
}

bool App::_info_Action() {
    infowin();
    // runMenuHandler ignores this result.
    return false;
}

bool App::_defaultset_Action() {
    // Window1() makes the main window when none is open, so the save always has controls to read.
    saveDefaultSettings(*Window1(), appDataFolder_, services_.prompts);
    return false;
}

void App::attachMainWindow(quirewell::Window1& window) {
    window_ = &window;
    settings_.setTarget(&window);
    bindEngine(window.bounds());
}

void App::detachMainWindow(quirewell::Window1& window) {
    // window_ is cleared only when it is this window, but the relay and engine are unbound in
    // every case.
    if (window_ == &window) window_ = nullptr;
    settings_.setTarget(nullptr);
    bindEngine(noSelection_);
}

void App::bindEngine(const SelectionBounds& bounds) {
    auto drawLine = [this](const std::string& x1, const std::string& y1, const std::string& x2,
                           const std::string& y2, const std::string& tHaba, const std::string& LColor) {
        return indd_->makeLine(x1, y1, x2, y2, tHaba, LColor);
    };
    auto next = std::make_unique<MakeUp>(settings_, bounds, drawLine);
    // parUnit lives as long as the application, whichever window is open.
    if (makeUp_) next->parUnit = makeUp_->parUnit;
    makeUp_ = std::move(next);
}

}  // namespace quirewell
