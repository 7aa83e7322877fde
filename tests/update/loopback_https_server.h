#pragma once
// Starts tests/update/https_test_server.py on 127.0.0.1 with a certificate made
// for this run, and lets a test script its replies and read what it received.

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include <gtest/gtest.h>

#include "common/server_address.h"

namespace quirewell::testing {

class LoopbackHttpsServer {
public:
    // Makes the certificate and starts the server; check started().
    LoopbackHttpsServer();
    ~LoopbackHttpsServer();

    bool started() const { return port_ > 0; }
    QString startError() const { return error_; }
    int port() const { return port_; }
    ServerAddress address() const;
    // The client defaults plus this server's certificate as a trusted CA.
    QSslConfiguration trustingSsl() const;

    // Forgets all replies and recorded requests.
    void reset();
    // Scripts the reply for a request path (see the server script for the keys).
    void setRoute(const QString& path, const QJsonObject& reply);
    // Lets a reply that waits at the gate of this name go on.
    void openGate(const QString& name);
    // Requests received so far: method, path, version, content_type,
    // accept_encoding, body.
    QList<QJsonObject> requests() const;
    QList<QJsonObject> requestsFor(const QString& path) const;
    // The protocol that each TLS connection so far chose by ALPN ("" for none).
    QStringList connectionProtocols() const;

private:
    void writeRoutes();
    QList<QJsonObject> readLog(const QString& name) const;

    QTemporaryDir dir_;
    QProcess process_;
    QJsonObject routes_;
    QString error_;
    int port_ = 0;
};

// A suite whose tests share one server, each starting with no routes and no
// recorded requests.
class LoopbackServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<LoopbackHttpsServer>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override {
        ASSERT_TRUE(server->started()) << server->startError().toStdString();
        server->reset();
    }

    static inline std::unique_ptr<LoopbackHttpsServer> server;
};

// An address on loopback where nothing listens.
ServerAddress closedLoopbackAddress();

}  // namespace quirewell::testing
