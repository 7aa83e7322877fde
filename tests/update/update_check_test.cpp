/*
 * Tests UpdateCheck against the loopback HTTPS server. The check posts app id, version and
 * identifying number as a form and reads a reply of the form "answer:file". It returns true only
 * when the first field is exactly "true", and it stores the second field in newversionFile even
 * when that field is empty. Each test scripts a route, runs check() and then looks at the result,
 * the stored name, the prompts shown and the requests the server logged. Getting no usable reply
 * shows one two-line message, returns false and leaves newversionFile as it was.
 */
#include "update/update_check.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QTcpServer>
#include <chrono>
#include <memory>

#include "support/fake_platform.h"
#include "update/loopback_https_server.h"
#include "update/timer_phase.h"

namespace quirewell {
namespace {

using namespace std::chrono_literals;
using testing::FakePrompts;
using testing::LoopbackHttpsServer;
using testing::LoopbackServerTest;

constexpr const char* kCheckPath = "/ssl/lastversion.php";

class UpdateCheckTest : public LoopbackServerTest {
protected:
    void SetUp() override {
        LoopbackServerTest::SetUp();
        if (HasFatalFailure()) return;
        // Without the test certificate as a trusted CA, every check would fail as the
        // untrusted-certificate test does.
        options.ssl = server->trustingSsl();
    }
    // The app id "8" and version "300" are fixed, so only the identifying number changes the body.
    bool check(const std::string& regi = "5CD1234XYZ") {
        return UpdateCheck("8", "300", regi, server->address(), prompts, app, options);
    }

    FakePrompts prompts;
    AppInfo app;
    UpdateCheckOptions options;
};

TEST_F(UpdateCheckTest, PostsTheExactBodyAndContentType) {
    server->setRoute(kCheckPath, {{"body", "false"}});
    const struct {
        std::string regi;
        std::string body;
    } cases[] = {
        {"5CD1234XYZ", "app_id=8&ver=300&regi=5CD1234XYZ"},
        {"", "app_id=8&ver=300&regi="},
        {"A B&c=d", "app_id=8&ver=300&regi=A B&c=d"},
    };
    // "A B&c=d" is sent as it stands, with no escaping, so its "&" and "=" reach the body
    // unchanged.
    for (const auto& c : cases) {
        // Resetting per case means the log holds just this case's post.
        server->reset();
        server->setRoute(kCheckPath, {{"body", "false"}});
        check(c.regi);
        const auto requests = server->requests();
        ASSERT_EQ(requests.size(), 1) << c.regi;
        EXPECT_EQ(requests[0]["method"].toString(), "POST");
        // The check asks for no compression, which the packed-reply test relies on.
        EXPECT_EQ(requests[0]["accept_encoding"].toString(), "identity");
        EXPECT_EQ(requests[0]["path"].toString(), kCheckPath);
        EXPECT_EQ(requests[0]["content_type"].toString(), "application/x-www-form-urlencoded");
        EXPECT_EQ(requests[0]["body"].toString().toStdString(), c.body);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(UpdateCheckTest, ReadsTheReplyFields) {
    const struct {
        const char* body;
        int status;
        bool answer;
        std::string file;
    } cases[] = {
        {"true:NAME", 200, true, "NAME"},
        {"false", 200, false, ""},
        {"false:NAME", 200, false, "NAME"},
        {"true", 200, true, ""},
        {"true:A:B", 200, true, "A"},
        {"true\r\n", 200, false, ""},
        {"", 200, false, ""},
        // A response that arrives is read whatever its status.
        {"true:FROM500", 500, true, "FROM500"},
        {"false:FROM404", 404, false, "FROM404"},
    };
    // "true:A:B" keeps only "A", and "true\r\n" is not "true", so the answer is false with an
    // empty name. A 500 or 404 reply with a body is read like a 200.
    for (const auto& c : cases) {
        server->setRoute(kCheckPath, {{"body", c.body}, {"status", c.status}});
        // The preset shows that a reply overwrites the name, even with "".
        app.newversionFile = "left over";
        EXPECT_EQ(check(), c.answer) << c.body;
        EXPECT_EQ(app.newversionFile, c.file) << c.body;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// Every way of getting no reply ends the same: the two-line message, false,
// and the announced name left as it was.
void expectFailure(bool answer, const FakePrompts& prompts, const AppInfo& app) {
    EXPECT_FALSE(answer);
    // This stops here if no message or more than one was shown, before the text is checked.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0],
              "バージョンアップ情報を確認できませんでした。\r\n定期的にホームページを確認してください。");
    EXPECT_EQ(app.newversionFile, "before");
}

TEST_F(UpdateCheckTest, NoServerShowsTheMessage) {
    app.newversionFile = "before";
    expectFailure(UpdateCheck("8", "300", "N", testing::closedLoopbackAddress(), prompts, app,
                              options),
                  prompts, app);
}

TEST_F(UpdateCheckTest, ASilentServerRunsIntoTheTimeOut) {
    // A "silent" route accepts the request but never answers. The 300 ms time-out keeps the test
    // short, and the count below shows no second attempt.
    server->setRoute(kCheckPath, {{"silent", true}});
    options.timeout = 300ms;
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
    EXPECT_EQ(server->requestsFor(kCheckPath).size(), 1);
}

TEST_F(UpdateCheckTest, AConnectionClosedWithoutAnAnswerIsNotAskedAgain) {
    // A dropped connection is not retried either: exactly one request is logged.
    server->setRoute(kCheckPath, {{"drop", true}});
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
    EXPECT_EQ(server->requestsFor(kCheckPath).size(), 1);
}

// The full five seconds, not a coarse timer's 4.75 to 5.25. Only the lower
// bound is asserted: a busy machine makes the wait longer, never shorter.
TEST_F(UpdateCheckTest, ASilentServerIsGivenTheFullFiveSeconds) {
    server->setRoute(kCheckPath, {{"silent", true}});
    options.timeout = 5000ms;
    app.newversionFile = "before";
    // Starting just after a whole second makes a coarse timer fire early if one is used, so a
    // check that ends early fails here.
    testing::waitUntilJustAfterAWholeSecond();
    QElapsedTimer clock;
    clock.start();
    expectFailure(check(), prompts, app);
    // The elapsed time must be at least the full 5000 ms.
    EXPECT_GE(clock.elapsed(), 5000);
}

// The server offers HTTP/2 first; the check speaks HTTP/1.1 all the same.
TEST_F(UpdateCheckTest, SpeaksHttp11EvenWhereTheServerOffersHttp2) {
    server->setRoute(kCheckPath, {{"body", "true:NAME"}});
    EXPECT_TRUE(check());
    EXPECT_EQ(app.newversionFile, "NAME");
    const QStringList protocols = server->connectionProtocols();
    ASSERT_FALSE(protocols.isEmpty());
    // The protocol list must not be empty, so at least one TLS connection was seen, and none of
    // them chose HTTP/2.
    EXPECT_FALSE(protocols.contains("h2")) << protocols.join(",").toStdString();
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]["version"].toString(), "HTTP/1.1");
}

// Qt reports 4xx and 5xx as errors of its own, each status its own number;
// every one of them is still the server's reply.
TEST_F(UpdateCheckTest, EveryErrorStatusIsAReply) {
    // Each status carries its own body, so the stored "S<status>" proves that this response's body
    // was read.
    for (const int status : {400, 401, 402, 403, 404, 405, 406, 407, 409, 410, 418, 422, 429, 451,
                             500, 501, 502, 503, 504, 599}) {
        SCOPED_TRACE(status);
        const QString body = QString("true:S%1").arg(status);
        server->setRoute(kCheckPath, {{"status", status}, {"body", body}});
        app.newversionFile = "before";
        EXPECT_TRUE(check());
        EXPECT_EQ(app.newversionFile, "S" + std::to_string(status));
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// A packed reply, or one whose body is at fault, is no reply: never "no newer
// version", never a name cut short.
TEST_F(UpdateCheckTest, APackedOrBrokenReplyIsAFailedCheck) {
    const QString name = "true:Quirewell-3.1.0-Setup-For-Windows.exe";
    // The Latin-1 round trip maps each byte to one character, so bytes such as the gzip magic
    // survive the JSON route table.
    const auto raw = [](const QString& head, const QByteArray& body) {
        return QString::fromLatin1(head.toLatin1() + body);
    };
    const struct {
        const char* name;
        QJsonObject route;
    } cases[] = {
        {"two thirds of a gzip stream",
         {{"headers", QJsonObject{{"Content-Encoding", "gzip"}}}, {"body", name}, {"gzip", 0.66}}},
        {"a whole gzip stream",
         {{"headers", QJsonObject{{"Content-Encoding", "gzip"}}}, {"body", name}, {"gzip", 1.0}}},
        {"junk after the gzip magic",
         {{"raw", raw("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 12\r\n"
                      "Connection: close\r\n\r\n",
                      QByteArray("\x1f\x8bjunkjunkju", 12))}}},
        {"brotli", {{"headers", QJsonObject{{"Content-Encoding", "br"}}}, {"body", name}}},
        {"packed and then identity",
         {{"headers", QJsonObject{{"Content-Encoding", "gzip, identity"}}}, {"body", name}}},
        {"a packed error page",
         {{"status", 404}, {"headers", QJsonObject{{"Content-Encoding", "gzip"}}}, {"body", name}}},
        {"gzip as transfer coding",
         {{"raw", raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n"
                      "Connection: close\r\n\r\n",
                      "5\r\ntrue:\r\n0\r\n\r\n")}}},
        {"an error page cut short", {{"status", 404}, {"body", name}, {"length", 400}}},
    };
    // Clearing the messages per case lets expectFailure find exactly one message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->setRoute(kCheckPath, c.route);
        prompts.messages.clear();
        app.newversionFile = "before";
        expectFailure(check(), prompts, app);
    }
}

// The body as it is, chunked or not, and "identity" named or not.
TEST_F(UpdateCheckTest, APlainReplyIsReadHoweverItIsFramed) {
    const struct {
        const char* name;
        QJsonObject route;
    } cases[] = {
        {"identity",
         {{"headers", QJsonObject{{"Content-Encoding", "Identity"}}}, {"body", "true:N"}}},
        {"chunked",
         {{"raw", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
                  "4\r\ntrue\r\n2\r\n:N\r\n0\r\n\r\n"}}},
        {"no length", {{"body", "true:N"}, {"length", "none"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->setRoute(kCheckPath, c.route);
        app.newversionFile = "before";
        EXPECT_TRUE(check());
        EXPECT_EQ(app.newversionFile, "N");
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// A redirect whose Location leads nowhere usable is an answer like any other;
// one that does lead somewhere is followed as Qt would, never from HTTPS to HTTP.
TEST_F(UpdateCheckTest, RedirectsAreFollowedOrRead) {
    // A Location that is missing, empty, not HTTP, unparsable or without a host leaves the 3xx
    // reply to be read as "true:HERE". 302, 303 and 305 reach the target as a GET with no body,
    // while 307 and 308 repeat the POST with the same form. The target answers "false:MOVED".
    const QString target = "/ssl/moved.php";
    const struct {
        const char* name;
        int status;
        QJsonObject headers;
        bool answer;
        std::string file;
        const char* movedMethod;  // the request that reached target, if any
    } cases[] = {
        {"no Location", 302, {}, true, "HERE", nullptr},
        {"empty Location", 301, {{"Location", ""}}, true, "HERE", nullptr},
        {"not HTTP", 302, {{"Location", "ftp://127.0.0.1/x"}}, true, "HERE", nullptr},
        {"not an address", 303, {{"Location", "https://[::1"}}, true, "HERE", nullptr},
        {"no host", 302, {{"Location", "https:x"}}, true, "HERE", nullptr},
        {"302 to GET", 302, {{"Location", target}}, false, "MOVED", "GET"},
        {"303 to GET", 303, {{"Location", target}}, false, "MOVED", "GET"},
        {"305 to GET", 305, {{"Location", target}}, false, "MOVED", "GET"},
        {"307 keeps POST", 307, {{"Location", target}}, false, "MOVED", "POST"},
        {"308 keeps POST", 308, {{"Location", target}}, false, "MOVED", "POST"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->reset();
        server->setRoute(kCheckPath, {{"status", c.status}, {"headers", c.headers}, {"body", "true:HERE"}});
        server->setRoute(target, {{"body", "false:MOVED"}});
        app.newversionFile = "left over";
        EXPECT_EQ(check(), c.answer);
        EXPECT_EQ(app.newversionFile, c.file);
        // Whatever happens next, the original path is asked exactly once.
        EXPECT_EQ(server->requestsFor(kCheckPath).size(), 1);
        const auto moved = server->requestsFor(target);
        if (!c.movedMethod) {
            EXPECT_TRUE(moved.empty());
            continue;
        }
        ASSERT_EQ(moved.size(), 1);
        EXPECT_EQ(moved[0]["method"].toString(), c.movedMethod);
        const bool post = std::string(c.movedMethod) == "POST";
        EXPECT_EQ(moved[0]["body"].toString(), post ? "app_id=8&ver=300&regi=5CD1234XYZ" : "");
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// As many redirects as Qt's default policy allows are followed, and not one more.
TEST_F(UpdateCheckTest, RedirectsStopAtTheLimit) {
    // The route redirects to itself, so only the redirect limit ends the loop. The count is the
    // first request plus one for each redirect allowed.
    server->setRoute(kCheckPath, {{"status", 302},
                                  {"headers", QJsonObject{{"Location", kCheckPath}}},
                                  {"body", "true:HERE"}});
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
    EXPECT_EQ(server->requestsFor(kCheckPath).size(), 1 + QNetworkRequest().maximumRedirectsAllowed());
}

TEST_F(UpdateCheckTest, ARedirectFromHttpsToHttpIsRefused) {
    // A plain-HTTP listener that would take the request if it were sent.
    QTcpServer plain;
    // waitForNewConnection(0) polls once without waiting, so any connection that already arrived
    // is caught.
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost, 0));
    const QString location = QString("http://127.0.0.1:%1/ssl/moved.php").arg(plain.serverPort());
    server->setRoute(kCheckPath, {{"status", 302},
                                  {"headers", QJsonObject{{"Location", location}}},
                                  {"body", "true:HERE"}});
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
    EXPECT_FALSE(plain.hasPendingConnections() || plain.waitForNewConnection(0))
        << "the plain-HTTP address was contacted";
}

// The reply is a few words; one longer than the limit is cut off and counts
// as no reply, so that no server can fill the memory.
TEST_F(UpdateCheckTest, AReplyLongerThanTheLimitCountsAsNoReply) {
    // "true:" is 5 bytes, so this reply is exactly kUpdateReplyLimit bytes long and is accepted.
    // One more "N" goes over the limit and fails.
    const std::string longest = "true:" + std::string(kUpdateReplyLimit - 5, 'N');
    server->setRoute(kCheckPath, {{"body", QString::fromStdString(longest)}});
    EXPECT_TRUE(check());
    EXPECT_EQ(app.newversionFile.size(), kUpdateReplyLimit - 5);

    server->setRoute(kCheckPath, {{"body", QString::fromStdString(longest + "N")}});
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
}

TEST_F(UpdateCheckTest, AReplyCutShortCountsAsNoReply) {
    // The declared length of 400 is longer than the body sent, so the body arrives cut short.
    server->setRoute(kCheckPath, {{"body", "true:NAME"}, {"length", 400}});
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
}

TEST_F(UpdateCheckTest, AnUntrustedCertificateIsRefused) {
    // The client's own defaults do not know the test certificate.
    server->setRoute(kCheckPath, {{"body", "true:NAME"}});
    // Clearing the option leaves the client's default SSL settings. The handshake fails before any
    // HTTP request, so the server logs nothing.
    options.ssl.reset();
    app.newversionFile = "before";
    expectFailure(check(), prompts, app);
    EXPECT_TRUE(server->requests().empty());
}

}  // namespace
}  // namespace quirewell
