// Quirewell: start-up into the Qt event loop and back out.
#include <QApplication>
#include <QMetaObject>

#include <quirewell_config.h>

#include "app/app.h"
#include "app/default_settings.h"
#include "platform/platform_services.h"
#include "platform/qt/qt_prompts.h"
#include "platform/qt/qt_stop_signals.h"
#include "platform/qt/qt_translation.h"
#include "platform/qt/qt_url_opener.h"

namespace {

using namespace quirewell;

// High-DPI and dark mode, before the QApplication exists.
void earlyStartup() {
    // Fractional scale factors (125 %, 150 %) as they are, not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#ifdef Q_OS_WIN
    // Qt 6.4 follows the system's dark mode on Windows only when asked to.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "windows:darkmode=2");
#endif
}

// No document file types to register.
void initFileTypes() {}

// Opens the main window; the accessor keeps it.
void makeDefaultView(App& app) { app.Window1(); }

void lateStartup(App& app) { makeDefaultView(app); }

}  // namespace

int main(int argc, char** argv) {
    earlyStartup();
    QApplication qtApp(argc, argv);
    // No display name as well: the platform would append it to every window title.
    QApplication::setApplicationName("Quirewell");
    // The main window's close quits explicitly; an open about window must not keep us alive.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::quitOnStopSignals();
    // Captions of Qt's standard buttons (the version dialog's cancel) in the user's language.
    const auto qtTexts = platform::installQtTranslation();
    initFileTypes();

    platform::PlatformServices services = platform::makePlatformServices();
    platform::QtPrompts prompts;
    platform::QtUrlOpener urls;
    // _NewAppInstance and ApplicationAddMenuHandlers: the App builds its menu
    // bar and binds "info" and "defaultset" as it is made.
    App app(AppServices{*services.automation, *services.commands, *services.decoder, *services.raiser,
                        prompts, urls},
            perUserAppDataFolder(), ServerAddress{QUIREWELL_SERVER});

    lateStartup(app);
    // The application's Open event, once the loop runs and the window is on screen.
    QMetaObject::invokeMethod(&app, &App::Event_Open, Qt::QueuedConnection);
    return QApplication::exec();
}
