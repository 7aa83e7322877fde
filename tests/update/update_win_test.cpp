/*
 * Drives the update window against a loopback HTTPS server fixture, with fake prompts that record
 * each message, a fake URL opener, and a temporary directory standing in for the desktop. A test
 * sets the server route and `app.newversionFile`, then calls `open()` and presses the download
 * button. It then spins the event loop until a prompt is recorded, and checks the message, the
 * desktop contents and the requests the server logged. Failure cases run as one parameterised
 * suite, each also proving that the window can download on a second press. Some tests hook the
 * downloader's timeout or the moment just before the finished file is moved into place, to force
 * timing and race conditions.
 */
#include "update/update_win.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>
#include <chrono>
#include <csignal>
#include <memory>
#include <utility>

#include "common/widgets/link_label.h"
#include "common/widgets/logo_canvas.h"
#include "support/fake_platform.h"
#include "update/loopback_https_server.h"
#include "update/timer_phase.h"

namespace quirewell {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpsServer;
using testing::LoopbackServerTest;

// `kName` is the name announced by default in `SetUp`. `kPath` is where the server serves it:
// `/download/` followed by the name, the request path the window is expected to build.
const QString kName = QStringLiteral("Quirewell310.zip");
const QString kPath = QStringLiteral("/download/Quirewell310.zip");
// The exact prompt expected when an announced name is refused before any request is made. It is
// compared as UTF-8 bytes, so the window's wording and this literal must change together.
const std::string kBadNameMessage =
    "ダウンロードするファイルの名前が正しくありません。\r\nホームページから最新版を入手してください。";

// Cycles `a` to `z`, so size 28 gives the alphabet followed by `ab`. All characters are ASCII, so
// `toUtf8()` yields exactly size bytes, which the byte-for-byte desktop comparisons rely on.
QString bodyOf(int size) {
    QString body;
    for (int i = 0; i < size; ++i) body += QChar('a' + i % 26);
    return body;
}

// A reply sent byte for byte as written: head (status line and headers,
// ending in an empty line) and body.
QString rawReply(const QString& head, const QString& body) {
    // The added CR LF is the empty line that ends the header block, because each head passed in
    // already ends its last header with its own CR LF.
    return head + "\r\n" + body;
}

// Dates the file back by an hour, long past any silence limit.
void makeOld(const QString& path) {
    // Opened because `setFileTime` needs an open file. An `ASSERT` here returns only from this
    // helper, so the calling test carries on after a failure.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
}

// Each test gets the server from `LoopbackServerTest` and a fresh temporary desktop. The window is
// held in a guarded pointer, so self-deletion on close is seen as null.
class UpdateWinTest : public LoopbackServerTest {
protected:
    void SetUp() override {
        LoopbackServerTest::SetUp();
        // A fatal failure in the base setup, such as a server that did not start, ends setup
        // before anything else is prepared.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(desktop.isValid());
        desktopPath = desktop.path();
        // This is the default announcement. Tests that need another name overwrite
        // `app.newversionFile` before calling `open()`.
        app.newversionFile = kName.toStdString();
        // A solid 48 by 48 pixmap gives a non-null icon whose cache key `OpensWithItsDesign`
        // compares with the canvas picture.
        QPixmap pixmap(48, 48);
        pixmap.fill(Qt::darkCyan);
        logo = QIcon(pixmap);
    }
    // `win` is a `QPointer`, so a window already deleted by a close or by a test loop yields null,
    // and deleting null does nothing.
    void TearDown() override { delete win.data(); }

    // With trusted false no SSL configuration is passed, and the `UntrustedCertificate` case
    // expects the certificate check then to fail. With no address given, the fixture server's own
    // address is used.
    UpdateWin* open(std::optional<ServerAddress> address = {}, bool trusted = true) {
        std::optional<QSslConfiguration> ssl;
        if (trusted) ssl = server->trustingSsl();
        // The previous window is not deleted here. Loops delete it themselves before the next
        // `open()`, and `TearDown` deletes only the last one.
        win = new UpdateWin(app, logo, address.value_or(server->address()), prompts, urls,
                            desktopPath, ssl);
        // Shown so that geometry, key and mouse events and the progress bar's `isVisible` behave
        // as on screen. A child counts as visible only while its window is shown.
        win->show();
        return win;
    }
    // Everything in the test desktop, hidden files included.
    QStringList desktopEntries() const {
        // `Hidden` and `System` are needed because partial files start with a dot and would
        // otherwise go uncounted. `Name` gives a stable order for comparing with list literals.
        return QDir(desktopPath)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }
    QByteArray desktopFile(const QString& name) const {
        QFile file(QDir(desktopPath).filePath(name));
        // The sentinel makes a failed open show up as a mismatch, instead of an empty array that
        // could equal an expected empty body.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool waitForMessages(std::size_t count) {
        // `qWaitFor` runs the event loop so network replies and timers progress, and gives up
        // after 20 s. Callers `ASSERT` the result, so a hang ends the test instead of reading
        // messages that never came.
        return QTest::qWaitFor([&] { return prompts.messages.size() >= count; }, 20000);
    }
    bool waitForValue(int value) {
        // Polls through `win`, so the window must still be alive while waiting.
        return QTest::qWaitFor([&] { return win->DownloadProgress()->value() == value; }, 20000);
    }
    static std::string savedMessage(const QString& name) {
        // The expected success prompt takes the name as saved, which can differ from the announced
        // one: numbered, shortened, or only the part after the last slash.
        return "デスクトップに" + name.toStdString() + "をダウンロードしました。";
    }

    AppInfo app;
    QIcon logo;
    testing::FakePrompts prompts;
    testing::FakeUrlOpener urls;
    // Removed with all its contents when the fixture ends. Tests may point `desktopPath` at
    // subdirectories of it that do not exist yet.
    QTemporaryDir desktop;
    QString desktopPath;
    QPointer<UpdateWin> win;
};

TEST_F(UpdateWinTest, OpensWithItsDesign) {
    // With a short host the link label keeps its design geometry of 97, 42, 210, 20.
    const ServerAddress shortHost{"q.jp"};  // a link text that fits the design width
    open(shortHost);
    EXPECT_EQ(win->windowTitle(), "Marlowgate Ver.norvane");
    EXPECT_EQ(win->minimumSize(), QSize(340, 130));
    EXPECT_EQ(win->maximumSize(), QSize(340, 130));
    const auto flags = win->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);

    const struct {
        QWidget* control;
        QRect geometry;
        QString text;
        // `QFont::pixelSize()` reports -1 for a font sized in points, so 0 here skips the check
        // rather than comparing against that.
        int pixelSize;  // 0: the default font
    } controls[] = {
        {win->Label1(), {87, 14, 230, 20}, "新しいバージョンが公開されています。", 0},
        {win->PushButton1(), {251, 90, 66, 20}, "閉じる", 12},
        {win->PushButton2(), {87, 90, 152, 20}, "最新版をダウンロード", 12},
        {win->Label2(), {97, 42, 210, 20}, "サイトを見に行く https://q.jp/", 12},
        {win->Canvas1(), {20, 14, 48, 48}, {}, 0},
        {win->DownloadProgress(), {92, 65, 200, 20}, {}, 0},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->parentWidget(), win.data());
        EXPECT_EQ(c.control->geometry(), c.geometry);
        // Only a `QLabel` or a `QPushButton` has its text compared. Other controls carry an empty
        // text entry that is never checked.
        if (auto* label = qobject_cast<QLabel*>(c.control)) {
            EXPECT_EQ(label->text(), c.text);
        }
        if (auto* button = qobject_cast<QPushButton*>(c.control)) {
            EXPECT_EQ(button->text(), c.text);
        }
        if (c.pixelSize) {
            EXPECT_EQ(c.control->font().pixelSize(), c.pixelSize);
        }
    }
    EXPECT_EQ(win->Label1()->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(win->Label2()->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // The vertical bits are masked away so only horizontal centring is compared.
    EXPECT_EQ(win->Label2()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_FALSE(win->Label2()->font().underline());
    EXPECT_TRUE(win->PushButton2()->isDefault());
    EXPECT_FALSE(win->PushButton1()->isDefault());
    // The equal cache key identifies the icon handed to the window in `open()`.
    EXPECT_EQ(win->Canvas1()->picture().cacheKey(), logo.cacheKey());
    EXPECT_EQ(win->Canvas1()->focusPolicy(), Qt::NoFocus);
    // Tab order runs from the close button to the download button.
    EXPECT_EQ(win->PushButton1()->nextInFocusChain(), win->PushButton2());

    QProgressBar* bar = win->DownloadProgress();
    // The bar starts hidden but already holds 50 of 100, the value shown the moment a download
    // begins.
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(bar->maximum(), 100);
    // Builds and shows the window, then checks that the server has logged no request.
    EXPECT_TRUE(server->requests().empty()) << "nothing is fetched before the button";
}

// The logo occupies x 20 to 67, so a link left edge of at least 72 keeps a gap. Each case must fit
// within x 330 at a pixel size of 10 or more. The longest host does not fit whole and is cut with
// U+2026 instead.
TEST_F(UpdateWinTest, ALongServerAddressStaysReadableBesideTheLogo) {
    const struct {
        const char* host;
        bool whole;  // the whole address shows, not cut with "…"
    } cases[] = {
        {"q.jp", true},
        {"127.0.0.1:54321", true},
        {"www.norvane.example", true},  // the program's own default
        {"updates.a-rather-long-server-name.example:44321", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        open(ServerAddress{c.host});
        LinkLabel* link = win->Label2();
        const QString full = QString("サイトを見に行く https://%1/").arg(c.host);
        const QRect box = link->geometry();
        EXPECT_GE(box.left(), 72);
        EXPECT_LE(box.right(), 330);
        EXPECT_EQ(box.top(), 42);
        EXPECT_FALSE(box.intersects(win->Canvas1()->geometry()));
        // The text must fit the label's width in its own font, so the shrinking or cutting is real
        // and not merely clipped by the widget.
        EXPECT_LE(link->fontMetrics().horizontalAdvance(link->text()), box.width());
        EXPECT_GE(link->font().pixelSize(), 10);
        if (c.whole) {
            EXPECT_EQ(link->text(), full);
        } else {
            EXPECT_TRUE(link->text().startsWith("サイトを見に行く https://"));
            EXPECT_TRUE(link->text().endsWith(QChar(0x2026)));
        }
        QTest::mouseClick(link, Qt::LeftButton);
        EXPECT_EQ(urls.opened.back(), std::string("https://") + c.host + "/");
        // Deleted here because the next iteration's `open()` replaces `win` without deleting it.
        delete win.data();
    }
}

TEST_F(UpdateWinTest, EnterPressesTheDownloadButton) {
    // An empty name makes the download button answer at once with `kBadNameMessage`, so the key
    // press shows its effect without any network.
    app.newversionFile = "";  // answered at once with the name message
    open();
    // With the focus on the close button, Return still presses download, not close.
    win->PushButton1()->setFocus();
    QTest::keyClick(win.data(), Qt::Key_Return);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{kBadNameMessage});
}

TEST_F(UpdateWinTest, ShowsFiftyThenThePercentageThenCompletes) {
    const QString body = bodyOf(1000);
    // The server sends 250 of the 1000 bytes, then holds at the `percent` gate, so the bar should
    // move from its starting 50 to 250/1000 = 25.
    server->setRoute(kPath, {{"body", body}, {"first", 250}, {"gate", "percent"}});
    open();
    win->PushButton2()->click();
    QProgressBar* bar = win->DownloadProgress();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 50);

    ASSERT_TRUE(waitForValue(25));
    EXPECT_TRUE(prompts.messages.empty());
    // The data goes to a partial file under another name first, so `kName` is absent until
    // completion.
    EXPECT_FALSE(desktopEntries().contains(kName)) << "the name appears only when complete";

    // Releasing the gate sends the rest. After that the bar reaches 100, only the final name
    // remains on the desktop, and its bytes equal the body.
    server->openGate("percent");
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages, std::vector<std::string>{savedMessage(kName)});
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(desktopEntries(), QStringList{kName});
    EXPECT_EQ(desktopFile(kName), body.toUtf8());

    // Exactly one GET asking for the identity encoding, so the body arrives as stored.
    const auto requests = server->requestsFor(kPath);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]["method"].toString(), "GET");
    EXPECT_EQ(requests[0]["accept_encoding"].toString(), "identity");
    // The server offers HTTP/2 first; the download speaks HTTP/1.1 all the same.
    EXPECT_EQ(requests[0]["version"].toString(), "HTTP/1.1");
    const QStringList protocols = server->connectionProtocols();
    ASSERT_FALSE(protocols.isEmpty());
    // No connection to the server negotiated `h2`.
    EXPECT_FALSE(protocols.contains("h2")) << protocols.join(",").toStdString();
}

// An existing `kName` pushes the download to `(2)` before the extension, and `(2)` also taken
// gives `(3)`. With only `(2)` present, the plain name is free and is used.
TEST_F(UpdateWinTest, AnExistingFileIsKeptAndTheDownloadTakesAFreeName) {
    server->setRoute(kPath, {{"body", "new version"}});
    const struct {
        QStringList existing;
        QString saved;
    } cases[] = {
        {{kName}, "Quirewell310 (2).zip"},
        {{kName, "Quirewell310 (2).zip"}, "Quirewell310 (3).zip"},
        {{"Quirewell310 (2).zip"}, kName},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        // A fresh, empty desktop per case.
        desktopPath = desktop.filePath(QString::number(++caseNumber));
        ASSERT_TRUE(QDir().mkpath(desktopPath));
        for (const QString& name : c.existing) {
            QFile file(QDir(desktopPath).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old " + name.toUtf8());
        }
        prompts.messages.clear();
        open();
        win->PushButton2()->click();
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_EQ(prompts.messages[0], savedMessage(c.saved));
        EXPECT_EQ(desktopFile(c.saved), "new version");
        // The old files keep their contents, and exactly one entry is added.
        for (const QString& name : c.existing) EXPECT_EQ(desktopFile(name), "old " + name.toUtf8());
        EXPECT_EQ(desktopEntries().size(), c.existing.size() + 1);
        // Deleted here because the next iteration's `open()` replaces `win` without deleting it.
        delete win.data();
    }
}

// The request keeps the whole announced path under `/download/`, while the desktop file takes only
// the part after the last slash.
TEST_F(UpdateWinTest, ANameWithSlashesIsSavedUnderItsLastPart) {
    app.newversionFile = "sub/dir/Q.zip";
    server->setRoute("/download/sub/dir/Q.zip", {{"body", "zip"}});
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0], savedMessage("Q.zip"));
    EXPECT_EQ(desktopEntries(), QStringList{"Q.zip"});
    EXPECT_EQ(desktopFile("Q.zip"), "zip");
}

TEST_F(UpdateWinTest, ABadNameIsNotDownloaded) {
    const std::string tooLong = std::string(252, 'a') + ".zip";  // 256 bytes
    for (const std::string& announced : std::initializer_list<std::string>{
             "", ".", "..", "x/..", "x\\..", "a:b.zip", "a*b.zip", "a?b", "CON.zip", "name.",
          // devices, whatever the case and extension
          "COM0.zip", "lpt0", "COM\u00B9.zip", "lpt\u00B3.txt", "conin$.zip", "CONOUT$",
          "Clock$.dat",
          // names that show other than they are
          "\u202Epiz.exe", "Q\u2066.zip", "Q\u200F.zip", "Q\u0085.zip", "Q\x7F.zip",
          // bytes that are not UTF-8, in the name or in the path before it
          "\xff.exe", "Q\xC0\xAF.zip", "sub\xff/Q.zip",
          // the shape of a partial file, which the next download would sweep away
          ".quirewell-0123456789abcdef0123456789abcdef.part",
          // no desktop file can be that long
          tooLong,
          // paths that would leave /download/
          "../evil.exe", "sub/../../evil.exe", "./Q.zip", "..\\evil.exe", "sub/./Q.zip"}) {
        SCOPED_TRACE(announced);
        // Clears the requests logged by the previous iteration, so the emptiness check below
        // concerns only this name.
        server->reset();
        prompts.messages.clear();
        app.newversionFile = announced;
        open();
        win->PushButton2()->click();
        // Each refused name gives exactly this one prompt and leaves the bar hidden.
        EXPECT_EQ(prompts.messages, std::vector<std::string>{kBadNameMessage});
        EXPECT_TRUE(win->DownloadProgress()->isHidden());
        // 50 ms of event loop lets any request that was started reach the server before asserting
        // none did.
        QTest::qWait(50);
        EXPECT_TRUE(server->requests().empty());
        EXPECT_TRUE(desktopEntries().empty()) << desktopEntries().join(",").toStdString();
        delete win.data();
    }
}

// A failed download says why, leaves nothing on the desktop, and the window
// can try again.
struct FailureCase {
    const char* name;
    // The JSON route handed to the fake server: status, headers, body, raw replies, gates and
    // delays.
    QJsonObject route;
    // When true, the window is pointed at a closed loopback address instead of the server.
    bool unreachable;
    bool trusted;
    // The second line expected after the first line of the failure prompt.
    const char* reason;
};

// Gives gtest each case's name in failure output in place of a dump of the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class UpdateWinFailure : public UpdateWinTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UpdateWinFailure, SaysWhyAndLeavesNothing) {
    const FailureCase& c = GetParam();
    server->setRoute(kPath, c.route);
    std::optional<ServerAddress> address;
    if (c.unreachable) address = testing::closedLoopbackAddress();
    open(address, c.trusted);
    // A 400 ms silence limit lets the silent and stalled cases fail quickly.
    win->FileDownloader()->setTimeout(400ms);
    win->PushButton2()->click();

    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0], std::string("ダウンロードできませんでした。\r\n") + c.reason);
    EXPECT_TRUE(desktopEntries().empty()) << desktopEntries().join(",").toStdString();
    EXPECT_TRUE(win->DownloadProgress()->isHidden());
    // Only the redirect case names `/download/moved.zip`, in its `Location` header. No request may
    // arrive there.
    EXPECT_TRUE(server->requestsFor("/download/moved.zip").empty()) << "redirects are not followed";

    // A new route cannot help an unreachable or untrusted server, so the retry is skipped for
    // those cases.
    if (c.unreachable || !c.trusted) return;
    // Still usable: a second press downloads once the server answers.
    server->setRoute(kPath, {{"body", "fine"}});
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(prompts.messages[1], savedMessage(kName));
    EXPECT_EQ(desktopFile(kName), "fine");
}

// One instance per case, named by the lambda from `FailureCase::name`, for example `NotFound`.
INSTANTIATE_TEST_SUITE_P(
    Downloads, UpdateWinFailure,
    ::testing::Values(
        FailureCase{"NotFound", {{"status", 404}, {"body", "<html>missing</html>"}}, false, true,
                    "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"ServerError", {{"status", 500}, {"body", "oops"}}, false, true,
                    "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"MultipleChoices", {{"status", 300}, {"body", "choose"}}, false, true,
                    "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"Redirect",
                    {{"status", 302},
                     {"headers", QJsonObject{{"Location", "/download/moved.zip"}}},
                     {"body", "moved"}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"BrokenTransfer", {{"body", bodyOf(1000)}, {"length", 5000}}, false, true,
                    "転送が途中で切れました。"},
        // The file is asked for as it is; a body packed on the way is not it.
        FailureCase{"NotReallyGzip",
                    {{"headers", QJsonObject{{"Content-Encoding", "gzip"}}},
                     {"body", bodyOf(1000)}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"HalfAGzipStream",
                    {{"headers", QJsonObject{{"Content-Encoding", "gzip"}}},
                     {"body", bodyOf(20000)},
                     {"gzip", 0.5}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"EmptyBody", {{"body", ""}}, false, true,
                    "サーバーからファイルを受け取れませんでした。"},
        // Chunks with a stated length: against the rules of HTTP, and here
        // the chunks end long before that length.
        FailureCase{"ChunkedWithALength",
                    {{"headers", QJsonObject{{"Transfer-Encoding", "chunked"}}},
                     {"body", "5\r\nhello\r\n0\r\n\r\n"},
                     {"length", 1000}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        // Only a whole file of stated length is one: nothing tells a body
        // without a length, cut short by a closed connection, from a whole one.
        FailureCase{"NoLength", {{"body", bodyOf(1000)}, {"length", "none"}}, false, true,
                    "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"PartOfTheFile",
                    {{"raw", rawReply("HTTP/1.1 206 Partial Content\r\n"
                                      "Content-Range: bytes 0-999/3000\r\n"
                                      "Content-Length: 1000\r\nConnection: close\r\n",
                                      bodyOf(1000))}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"AnotherSuccessStatus", {{"status", 203}, {"body", bodyOf(1000)}}, false, true,
                    "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"ProxyAuthenticationAsked", {{"status", 407}, {"body", bodyOf(1000)}}, false,
                    true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"TwoLengths",
                    {{"raw", rawReply("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n"
                                      "Content-Length: 3000\r\nConnection: close\r\n",
                                      bodyOf(1000))}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"TheSameLengthTwice",
                    {{"raw", rawReply("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n"
                                      "Content-Length: 1000\r\nConnection: close\r\n",
                                      bodyOf(1000))}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"ALengthWithASign",
                    {{"raw", rawReply("HTTP/1.1 200 OK\r\nContent-Length: +1000\r\n"
                                      "Connection: close\r\n",
                                      bodyOf(1000))}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        // Qt takes the chunks apart but leaves the gzip.
        FailureCase{"GzipAsTransferCoding",
                    {{"raw", rawReply("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n"
                                      "Connection: close\r\n",
                                      QString::fromLatin1("a\r\n\x1f\x8b") + bodyOf(8) +
                                          "\r\n0\r\n\r\n")}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        // Qt ends the body at a chunk size that is not hex, without an error.
        FailureCase{"AChunkSizeThatIsNotHex",
                    {{"raw", rawReply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                                      "Connection: close\r\n",
                                      "3e8\r\n" + bodyOf(1000) + "\r\nzz\r\n" + bodyOf(1000) +
                                          "\r\n0\r\n\r\n")}},
                    false, true, "サーバーからファイルを受け取れませんでした。"},
        FailureCase{"SilentServer", {{"silent", true}}, false, true,
                    "サーバーからの応答が止まりました。"},
        FailureCase{"StalledMidway", {{"body", bodyOf(1000)}, {"first", 300}, {"gate", "never"}},
                    false, true, "サーバーからの応答が止まりました。"},
        FailureCase{"Unreachable", {}, true, true, "サーバーに接続できませんでした。"},
        FailureCase{"UntrustedCertificate", {{"body", "x"}}, false, false,
                    "サーバーの証明書を確認できませんでした。"}),
    [](const auto& info) { return std::string(info.param.name); });

// The directory cannot be made under a regular file. No request is logged, so the desktop is
// checked before anything is fetched.
TEST_F(UpdateWinTest, ADesktopThatCannotTakeTheFileIsReported) {
    server->setRoute(kPath, {{"body", "zip"}});
    QFile blocker(desktop.filePath("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    desktopPath = desktop.filePath("a-file/Desktop");  // cannot be made
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0],
              "ダウンロードできませんでした。\r\nデスクトップに保存できませんでした。");
    EXPECT_TRUE(win->DownloadProgress()->isHidden());
    EXPECT_TRUE(server->requests().empty());
}

// The file system takes no file larger than limit bytes from this process
// while it lives: a disk that fills up under the download.
class FileSizeLimit {
public:
    // Lowers the soft `RLIMIT_FSIZE` for the whole process. `SIGXFSZ` is ignored because its
    // default action ends the process, which would turn a write past the limit into a crash.
    explicit FileSizeLimit(rlim_t limit) {
        // The saved soft and hard values are restored exactly by the destructor.
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a short write instead of the signal
        rlimit lowered = saved_;
        // Only the soft limit is lowered. Keeping the hard limit lets the destructor raise the
        // soft one again without privilege.
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the limit before the handler, so no write past the old limit can raise the signal
    // in between.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(UpdateWinTest, AFullDiskIsReportedAndTheNextPressSucceeds) {
    const QString body = bodyOf(200000);
    server->setRoute(kPath, {{"body", body}});
    open();
    {
        // 64 KiB is well below the 200000-byte body, so writing the file fails partway. The limit
        // is lifted at the closing brace, before the retry.
        const FileSizeLimit full(64 * 1024);
        win->PushButton2()->click();
        ASSERT_TRUE(waitForMessages(1));
    }
    EXPECT_EQ(prompts.messages[0],
              "ダウンロードできませんでした。\r\nデスクトップに保存できませんでした。");
    EXPECT_TRUE(desktopEntries().empty()) << desktopEntries().join(",").toStdString();
    EXPECT_TRUE(win->DownloadProgress()->isHidden());

    // The same window, pressed again with no limit, must save the whole body under the plain name.
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(prompts.messages[1], savedMessage(kName));
    EXPECT_EQ(desktopEntries(), QStringList{kName});
    EXPECT_EQ(desktopFile(kName), body.toUtf8());
}

TEST_F(UpdateWinTest, AMissingDesktopIsMade) {
    server->setRoute(kPath, {{"body", "zip"}});
    // Neither `home` nor `Desktop` exists yet, and the download must create both.
    desktopPath = desktop.filePath("home/Desktop");
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0], savedMessage(kName));
    EXPECT_EQ(desktopEntries(), QStringList{kName});
    EXPECT_EQ(desktopFile(kName), "zip");
}

// The path after /download/ reaches the server as the announced name spells it.
TEST_F(UpdateWinTest, TheServerSeesTheAnnouncedPath) {
    // `#`, `?`, `%`, a space and non-ASCII characters arrive percent-encoded, while `/` and `+`
    // pass as they are. `%41.zip` becoming `%2541.zip` shows the name is not decoded first. The
    // saved name stays undecoded.
    const struct {
        std::string announced;
        QString path;  // as it arrives at the server
        QString saved;
    } cases[] = {
        {"a#b.exe", "/download/a%23b.exe", "a#b.exe"},
        {"q?x/Q.zip", "/download/q%3Fx/Q.zip", "Q.zip"},
        {"100%.zip", "/download/100%25.zip", "100%.zip"},
        {"%41.zip", "/download/%2541.zip", "%41.zip"},
        {"a b.zip", "/download/a%20b.zip", "a b.zip"},
        {"版 3.zip", "/download/%E7%89%88%203.zip", "版 3.zip"},
        {"sub/dir/Q+1.zip", "/download/sub/dir/Q+1.zip", "Q+1.zip"},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.announced);
        desktopPath = desktop.filePath(QString::number(++caseNumber));
        // Each case logs requests afresh and serves a different path.
        server->reset();
        server->setRoute(c.path, {{"body", "zip"}});
        prompts.messages.clear();
        app.newversionFile = c.announced;
        open();
        win->PushButton2()->click();
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_EQ(prompts.messages[0], savedMessage(c.saved));
        ASSERT_EQ(server->requests().size(), 1);
        EXPECT_EQ(server->requests()[0]["path"].toString(), c.path);
        EXPECT_EQ(desktopFile(c.saved), "zip");
        delete win.data();
    }
}

TEST_F(UpdateWinTest, AConnectionClosedWithoutAnAnswerIsNotAskedAgain) {
    // The server closes the connection without any reply.
    server->setRoute(kPath, {{"drop", true}});
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0], "ダウンロードできませんでした。\r\n転送が途中で切れました。");
    // Exactly one request: the download is not retried on the dropped connection.
    EXPECT_EQ(server->requestsFor(kPath).size(), 1);
    EXPECT_TRUE(desktopEntries().empty()) << desktopEntries().join(",").toStdString();
}

// The silence limit is kept to the full time, not a coarse timer's 95 %.
// Only the lower bound is asserted: a busy machine makes the wait longer,
// never shorter.
TEST_F(UpdateWinTest, ASilentServerIsGivenTheFullSilenceLimit) {
    server->setRoute(kPath, {{"silent", true}});
    open();
    win->FileDownloader()->setTimeout(5000ms);
    // Fixes the phase of the click against the wall clock before timing starts, so a silence limit
    // cut short would show as less than 5000 ms.
    testing::waitUntilJustAfterAWholeSecond();
    QElapsedTimer clock;
    clock.start();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_GE(clock.elapsed(), 5000);
    EXPECT_EQ(prompts.messages[0], "ダウンロードできませんでした。\r\nサーバーからの応答が止まりました。");
}

// The limit counts silence, not the length of the transfer: pieces a fifth of
// the limit apart keep a download going for longer than the limit.
TEST_F(UpdateWinTest, ADownloadLongerThanTheSilenceLimitFinishes) {
    const QString body = bodyOf(8000);
    // Eight pieces of 1000 bytes at 0.2 s intervals span at least 1.4 s in all, past the 1000 ms
    // limit, yet no silence lasts longer than about 200 ms.
    server->setRoute(kPath, {{"body", body}, {"pieces", 8}, {"interval", 0.2}});
    open();
    win->FileDownloader()->setTimeout(1000ms);
    QElapsedTimer clock;
    clock.start();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    ASSERT_GT(clock.elapsed(), 1000) << "the transfer did not outlast the limit";
    EXPECT_EQ(prompts.messages[0], savedMessage(kName));
    EXPECT_EQ(desktopFile(kName), body.toUtf8());
}

// Only the left-over file, of the exact shape and dated back an hour, is swept by the next
// download. Wrong length, upper-case hex, a 33-character stem and the fresh file all stay.
TEST_F(UpdateWinTest, PartialFilesOfAKilledDownloadAreRemoved) {
    const QString leftOver = ".quirewell-0123456789abcdef0123456789abcdef.part";
    // Old, but not of the partial file's shape: the user's own files.
    const QStringList notPartial = {".quirewell-notes.part", "mine.part", ".quirewell-0123.part",
                                    ".quirewell-0123456789ABCDEF0123456789ABCDEF.part",
                                    ".quirewell-0123456789abcdef0123456789abcdef0.part"};
    // Made a moment ago: a download that is only starting.
    const QString young = ".quirewell-fedcba9876543210fedcba9876543210.part";
    // `others` are the files that must survive. `written` adds the left-over file; `old` is every
    // file except the young one.
    const QStringList others = QStringList(notPartial) << young;
    const QStringList written = QStringList(others) << leftOver;
    for (const QString& name : written) {
        QFile file(QDir(desktopPath).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half");
    }
    const QStringList old = QStringList(notPartial) << leftOver;
    for (const QString& name : old) makeOld(QDir(desktopPath).filePath(name));
    server->setRoute(kPath, {{"body", "zip"}});
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0], savedMessage(kName));
    // Sorted to match the `Name` order of `desktopEntries()`.
    QStringList expected = QStringList(others) << kName;
    expected.sort();
    EXPECT_EQ(desktopEntries(), expected);
}

// Another copy of the program, still writing, keeps its partial file however
// old it looks.
TEST_F(UpdateWinTest, ASecondDownloadLeavesTheFirstOnesPartialFile) {
    const QString body = bodyOf(1000);
    // Sends 100 of 1000 bytes, then holds at the `first` gate, so the first download stays
    // unfinished.
    server->setRoute(kPath, {{"body", body}, {"first", 100}, {"gate", "first"}});
    open();
    win->PushButton2()->click();
    // At 10 % the first window's partial file exists and is the only desktop entry.
    ASSERT_TRUE(waitForValue(10));
    const QStringList running = desktopEntries();
    ASSERT_EQ(running.size(), 1);
    // Dated back an hour like a left-over file, yet it must survive because its download is still
    // running.
    makeOld(QDir(desktopPath).filePath(running[0]));
    const QString leftOver = ".quirewell-0123456789abcdef0123456789abcdef.part";
    QFile killed(QDir(desktopPath).filePath(leftOver));
    ASSERT_TRUE(killed.open(QIODevice::WriteOnly));
    killed.close();
    makeOld(killed.fileName());

    app.newversionFile = "Other.zip";
    server->setRoute("/download/Other.zip", {{"body", "other"}});
    // A second window on the stack, sharing the desktop and prompts. It is never shown and is
    // destroyed when the test ends.
    UpdateWin second(app, logo, server->address(), prompts, urls, desktopPath,
                     server->trustingSsl());
    second.PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0], savedMessage("Other.zip"));
    // The left-over file is swept and the running partial file kept. A leading dot sorts before
    // `O`.
    EXPECT_EQ(desktopEntries(), (QStringList{running[0], "Other.zip"}));

    // Once released, the first download finishes, its partial file disappears, and both final
    // files remain.
    server->openGate("first");
    ASSERT_TRUE(waitForMessages(2));
    EXPECT_EQ(prompts.messages[1], savedMessage(kName));
    EXPECT_EQ(desktopFile(kName), body.toUtf8());
    EXPECT_EQ(desktopEntries(), (QStringList{"Other.zip", kName}));
}

// Whatever takes the name just before the finished file would, a file or a
// link to somewhere else, stays as it was; the download takes the next number.
TEST_F(UpdateWinTest, ANameTakenAtTheLastMomentIsLeftAlone) {
    server->setRoute(kPath, {{"body", "new version"}});
    const QString second = "Quirewell310 (2).zip";
    // Two passes: an ordinary file takes the name, then a symbolic link to a path that does not
    // exist.
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "dangling link" : "file");
        desktopPath = desktop.filePath(link ? "link/Desktop" : "file/Desktop");
        const QString outside = desktop.filePath(link ? "link/elsewhere" : "file/elsewhere");
        ASSERT_TRUE(QDir().mkpath(desktopPath));
        prompts.messages.clear();
        open();
        bool taken = false;
        // The hook receives the target just before the finished file is moved there.
        // `std::exchange` lets only the first call take a name, so the retry under `(2)` goes
        // ahead.
        win->FileDownloader()->setBeforeMove([&](const QString& target) {
            if (std::exchange(taken, true)) return;
            if (link) {
                QFile::link(outside, target);
            } else {
                QFile file(target);
                // `NewOnly` makes the open fail if the name already exists, so this writes only
                // into a fresh file.
                if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.write("theirs");
            }
        });
        win->PushButton2()->click();
        ASSERT_TRUE(waitForMessages(1));
        EXPECT_TRUE(taken);
        EXPECT_EQ(prompts.messages[0], savedMessage(second));
        EXPECT_EQ(desktopFile(second), "new version");
        // `Quirewell310 (2).zip` sorts first because a space sorts before a dot.
        EXPECT_EQ(desktopEntries(), (QStringList{second, kName}));
        const QFileInfo first(QDir(desktopPath).filePath(kName));
        if (link) {
            EXPECT_TRUE(first.isSymLink());
            EXPECT_EQ(first.symLinkTarget(), outside);
            // The link target must still be absent: nothing was written through the link.
            EXPECT_FALSE(QFileInfo::exists(outside)) << "written through the link";
        } else {
            EXPECT_FALSE(first.isSymLink());
            EXPECT_EQ(desktopFile(kName), "theirs");
        }
        delete win.data();
    }
}

// A finished file that cannot take its name is a save error, never "downloaded".
TEST_F(UpdateWinTest, AMoveThatFailsIsASaveError) {
    server->setRoute(kPath, {{"body", "new version"}});
    open();
    // Deletes every desktop entry, the partial file among them, so the move has nothing left to
    // rename.
    win->FileDownloader()->setBeforeMove([&](const QString&) {
        for (const QString& name : desktopEntries()) QFile::remove(QDir(desktopPath).filePath(name));
    });
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    EXPECT_EQ(prompts.messages[0],
              "ダウンロードできませんでした。\r\nデスクトップに保存できませんでした。");
    EXPECT_TRUE(desktopEntries().empty()) << desktopEntries().join(",").toStdString();
}

TEST_F(UpdateWinTest, ANumberedNameTooLongForTheDesktopIsShortened) {
    // 251 + 4 = 255 bytes, with an existing file of that name forcing a numbered name.
    const QString name = QString(251, 'a') + ".zip";  // the longest a Linux desktop takes
    app.newversionFile = name.toStdString();
    server->setRoute("/download/" + name, {{"body", "new"}});
    QFile existing(QDir(desktopPath).filePath(name));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForMessages(1));
    // Adding ` (2)` would make 259 bytes. Cutting the stem to 247 gives 247 + 4 + 4 = 255.
    const QString saved = QString(247, 'a') + " (2).zip";
    EXPECT_EQ(prompts.messages[0], savedMessage(saved));
    EXPECT_EQ(desktopFile(saved), "new");
}

TEST_F(UpdateWinTest, ClosingDuringATransferStopsItAndLeavesNothing) {
    // Sends 100 of 1000 bytes, then holds at the `close` gate, so the transfer is still running
    // when the window closes.
    server->setRoute(kPath, {{"body", bodyOf(1000)}, {"first", 100}, {"gate", "close"}});
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForValue(10));
    ASSERT_FALSE(desktopEntries().empty()) << "the partial file should exist by now";

    win->PushButton1()->click();
    // Pressing close must end with the window deleted, which the guarded pointer shows as null.
    ASSERT_TRUE(QTest::qWaitFor([&] { return win.isNull(); }, 20000)) << "closed window deleted";
    EXPECT_TRUE(desktopEntries().empty()) << desktopEntries().join(",").toStdString();

    // After releasing the gate, 200 ms of event loop must bring neither a prompt nor a file from
    // the stopped transfer.
    server->openGate("close");
    QTest::qWait(200);  // give a stray event the chance to show up
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_TRUE(desktopEntries().empty());
}

TEST_F(UpdateWinTest, ASecondPressDuringADownloadDoesNothing) {
    const QString body = bodyOf(1000);
    // Holds the transfer at 25 % so a second press falls in the middle of it.
    server->setRoute(kPath, {{"body", body}, {"first", 250}, {"gate", "twice"}});
    open();
    win->PushButton2()->click();
    ASSERT_TRUE(waitForValue(25));

    // The press is ignored: the bar is not reset to 50.
    win->PushButton2()->click();
    EXPECT_EQ(win->DownloadProgress()->value(), 25) << "the bar was not restarted";

    server->openGate("twice");
    ASSERT_TRUE(waitForMessages(1));
    // Extra event-loop time lets a second message appear if the press had started another
    // download.
    QTest::qWait(100);
    EXPECT_EQ(prompts.messages, std::vector<std::string>{savedMessage(kName)});
    EXPECT_EQ(server->requestsFor(kPath).size(), 1);
    EXPECT_EQ(desktopEntries(), QStringList{kName});
}

TEST_F(UpdateWinTest, LinkTurnsRedUnderThePointerAndOpensTheHomePage) {
    open();
    LinkLabel* link = win->Label2();
    // Reads the label's current text colour from its palette.
    const auto colour = [&] { return link->palette().color(QPalette::WindowText); };

    // Enter and leave events are sent directly, so the colour change needs no real pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(colour(), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(colour(), QColor(0, 0, 255));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Reset first so `isAccepted` after sending shows the label itself took the press.
    press.setAccepted(false);
    QApplication::sendEvent(link, &press);
    EXPECT_TRUE(press.isAccepted()) << "the label takes the press";
    EXPECT_TRUE(urls.opened.empty()) << "opens on release, not on press";

    // Released far outside the label: it still opens.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(400, 300));
    EXPECT_EQ(urls.opened, std::vector<std::string>{server->address().homePage()});
}

}  // namespace
}  // namespace quirewell
