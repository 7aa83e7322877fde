// Start-up on the simulated InDesign (demo scenario) against the loopback
// update server: identifying number, update check, update window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/app.h"
#include "common/widgets/logo_canvas.h"
#include "app/pictures.h"
#include "app/window1.h"
#include "platform/qt/qt_text_decoder.h"
#include "platform/sim/sim_commands.h"
#include "platform/sim/sim_in_design.h"
#include "support/fake_platform.h"
#include "update/loopback_https_server.h"
#include "update/update_win.h"

namespace quirewell {
namespace {

using testing::LoopbackHttpsServer;
using testing::LoopbackServerTest;

// This is the path the update check posts to.
constexpr const char* kCheckPath = "/ssl/lastversion.php";

// Only visible UpdateWin windows are counted, so a window that has been hidden does not show up.
QList<UpdateWin*> openUpdateWindows() {
    QList<UpdateWin*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* win = qobject_cast<UpdateWin*>(widget); win && win->isVisible()) found.append(win);
    return found;
}

class StartUpTest : public LoopbackServerTest {
protected:

    void SetUp() override {
        LoopbackServerTest::SetUp();
        if (HasFatalFailure()) return;
        // No scenario.json: the stand-in writes its demo, InDesign running
        // with one frame selected.
        indesign = std::make_unique<sim::SimInDesign>(state.path());
        commands = std::make_unique<sim::SimCommands>(state.path());
    }
    // The App is destroyed here, before the fixture's other members go away.
    void TearDown() override { app.reset(); }

    // The trusting SSL options let the check reach the loopback server, and the desktop is a
    // temporary folder so downloads stay there. The tests read the server log right after this
    // returns, so the update check has already run inside Window1 or Event_Open.
    App& start(const ServerAddress& address) {
        app = std::make_unique<App>(
            AppServices{*indesign, *commands, decoder, raiser, prompts, urls}, appData.path(),
            address);
        UpdateCheckOptions options;
        options.ssl = server->trustingSsl();
        app->setUpdateOptions(options);
        app->setDesktopFolder(desktop.path());
        app->Window1();
        app->Event_Open();
        return *app;
    }
    int drawnLineCount() const {
        // The simulated document is a JSON file in the state folder. A missing file counts as no
        // lines.
        QFile file(state.filePath("document.json"));
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return static_cast<int>(
            QJsonDocument::fromJson(file.readAll()).object().value("graphicLines").toArray().size());
    }

    QTemporaryDir state, appData, desktop;
    platform::QtTextDecoder decoder;
    testing::FakePrompts prompts;
    testing::FakeWindowRaiser raiser;
    testing::FakeUrlOpener urls;
    std::unique_ptr<sim::SimInDesign> indesign;
    std::unique_ptr<sim::SimCommands> commands;
    std::unique_ptr<App> app;
};

TEST_F(StartUpTest, ANewerVersionOpensTheUpdateWindowOnce) {
    // The reply "true:<name>" announces a newer version, and the second route serves that file's
    // bytes.
    server->setRoute(kCheckPath, {{"body", "true:Quirewell310.zip"}});
    server->setRoute("/download/Quirewell310.zip", {{"body", "new build"}});
    App& a = start(server->address());

    const auto checks = server->requestsFor(kCheckPath);
    ASSERT_EQ(checks.size(), 1);
    // The demo machine's identifying number, read through the simulated wmic.
    EXPECT_EQ(checks[0]["body"].toString(), "app_id=8&ver=300&regi=5CD1234XYZ");
    EXPECT_EQ(a.appInfo().serialNumber, "5CD1234XYZ");
    EXPECT_EQ(a.appInfo().newversionFile, "Quirewell310.zip");
    EXPECT_TRUE(prompts.messages.empty());

    const auto windows = openUpdateWindows();
    ASSERT_EQ(windows.size(), 1);
    UpdateWin* win = windows[0];
    EXPECT_EQ(win->windowTitle(), "Marlowgate Ver.norvane");
    ASSERT_FALSE(QRWL48().isNull());
    // Equal cache keys show that the window uses the same image data as QRWL48(), not a separate
    // copy.
    EXPECT_EQ(win->Canvas1()->picture().cacheKey(), QRWL48().cacheKey()) << "the shared logo";
    EXPECT_EQ(a.UpdateWin(), win) << "the accessor hands back the open window";
    EXPECT_EQ(openUpdateWindows().size(), 1);

    win->PushButton2()->click();
    // PushButton2 starts the download. The wait of up to 20 s ends when the first prompt appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.messages.empty(); }, 20000));
    EXPECT_EQ(prompts.messages[0], "デスクトップにQuirewell310.zipをダウンロードしました。");
    QFile saved(QDir(desktop.path()).filePath("Quirewell310.zip"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "new build");

    // Closed, it is made afresh on the next use.
    QPointer<UpdateWin> closed = win;
    // PushButton1 closes the window. QPointer turns null only when the window is deleted, so the
    // wait below proves it was destroyed and not merely hidden.
    win->PushButton1()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }, 20000));
    EXPECT_TRUE(openUpdateWindows().isEmpty());
}

TEST_F(StartUpTest, NoNewerVersionShowsNothing) {
    // A "false" answer brings no window and no message.
    server->setRoute(kCheckPath, {{"body", "false:Quirewell300.zip"}});
    start(server->address());
    EXPECT_EQ(server->requestsFor(kCheckPath).size(), 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(openUpdateWindows().isEmpty());
}

TEST_F(StartUpTest, AnUnreachableServerIsReportedAndTheMainWindowStillWorks) {
    // The only message is the failed-check notice, and the start-up goes on.
    start(testing::closedLoopbackAddress());
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{
                  "バージョンアップ情報を確認できませんでした。\r\n定期的にホームページを確認してください。"});
    EXPECT_TRUE(openUpdateWindows().isEmpty());

    // A click on the main window's button still runs its work: the second message reports
    // completion and lines are drawn into the simulated document.
    QTest::mouseClick(app->Window1()->BevelButton1(), Qt::LeftButton);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[1], "完了しました。");
    EXPECT_GT(drawnLineCount(), 0);
}

}  // namespace
}  // namespace quirewell
