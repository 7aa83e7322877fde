/*
 * Wraps a Python HTTPS test server. The constructor makes a self-signed certificate with openssl
 * in a temporary folder, starts the script with it and reads the port from the script's first line
 * of standard output. After that, the wrapper and the script talk only through files in that
 * folder: routes.json scripts the replies, an empty file of a gate's name releases a waiting
 * reply, and requests.jsonl and connections.jsonl are logs that the accessors read back. started()
 * is true only once a port has been parsed; otherwise error_ holds the reason.
 */
#include "update/loopback_https_server.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QTcpServer>
#include <quirewell_config.h>

namespace quirewell::testing {

namespace {

// Output and errors are merged, so the failure text shows both. A run that takes more than 60 s or
// exits nonzero writes the program name and its output to *error and returns false.
bool run(const QString& program, const QStringList& arguments, QString* error) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = program + ": " + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

}  // namespace

LoopbackHttpsServer::LoopbackHttpsServer() {
    const QString cert = dir_.filePath("cert.pem");
    const QString key = dir_.filePath("key.pem");
    if (!run("openssl",
             {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days",
              "2", "-subj", "/CN=127.0.0.1", "-addext",
              "subjectAltName=IP:127.0.0.1,DNS:localhost"},
             &error_))
        return;

    process_.setProgram("python3");
    process_.setArguments({QStringLiteral(QUIREWELL_SOURCE_DIR "/tests/update/https_test_server.py"),
                           "--cert", cert, "--key", key, "--dir", dir_.path(), "--lifetime", "600"});
    // The script's errors reach the test's own output, while its standard output stays readable
    // for the port line.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    QDeadlineTimer deadline(30000);
    QByteArray out;
    // This polls every 100 ms until a full line arrives, 30 s pass or the script exits.
    while (!out.contains('\n') && !deadline.hasExpired() &&
           process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(100);
        out += process_.readAllStandardOutput();
    }
    const QList<QByteArray> words = out.trimmed().split(' ');
    // Only the exact line "PORT <n>" is accepted. Anything else is kept in error_ together with
    // the output.
    if (words.size() == 2 && words[0] == "PORT")
        port_ = words[1].toInt();
    else
        error_ = "the test server did not start: " + QString::fromLocal8Bit(out);
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    process_.closeWriteChannel();  // the server stops when its input closes
    // The script gets 5 s to stop after its input closes. Only then is it killed, with a second
    // wait so the process is reaped before the folder goes away.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

ServerAddress LoopbackHttpsServer::address() const {
    // If the server did not start, the port here is 0.
    return ServerAddress{"127.0.0.1:" + std::to_string(port_)};
}

QSslConfiguration LoopbackHttpsServer::trustingSsl() const {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // This is the certificate the constructor wrote, so only this run's server is trusted on top
    // of the defaults.
    ssl.addCaCertificates(QSslCertificate::fromPath(dir_.filePath("cert.pem")));
    return ssl;
}

void LoopbackHttpsServer::reset() {
    // The empty route table is written out as well, so the script stops serving the old replies.
    // Removing the logs makes requests() start empty.
    routes_ = {};
    writeRoutes();
    QFile::remove(dir_.filePath("requests.jsonl"));
    QFile::remove(dir_.filePath("connections.jsonl"));
}

void LoopbackHttpsServer::setRoute(const QString& path, const QJsonObject& reply) {
    // A second reply for the same path replaces the first.
    routes_.insert(path, reply);
    writeRoutes();
}

void LoopbackHttpsServer::writeRoutes() {
    // Written aside and renamed, so the server never reads half a file.
    const QString temp = dir_.filePath("routes.json.new");
    QFile file(temp);
    if (file.open(QIODevice::WriteOnly)) file.write(QJsonDocument(routes_).toJson());
    file.close();
    // QFile::rename does not overwrite an existing file, so the old table is removed first.
    QFile::remove(dir_.filePath("routes.json"));
    QFile::rename(temp, dir_.filePath("routes.json"));
}

void LoopbackHttpsServer::openGate(const QString& name) {
    QFile gate(dir_.filePath(name));
    if (gate.open(QIODevice::WriteOnly)) gate.close();
}

QList<QJsonObject> LoopbackHttpsServer::requests() const { return readLog("requests.jsonl"); }

QStringList LoopbackHttpsServer::connectionProtocols() const {
    QStringList out;
    // A connection entry without "alpn" yields "".
    for (const auto& connection : readLog("connections.jsonl"))
        out.append(connection["alpn"].toString());
    return out;
}

QList<QJsonObject> LoopbackHttpsServer::readLog(const QString& name) const {
    QList<QJsonObject> out;
    QFile file(dir_.filePath(name));
    // A log the script has not created yet reads as no entries.
    if (!file.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) out.append(QJsonDocument::fromJson(line).object());
    return out;
}

QList<QJsonObject> LoopbackHttpsServer::requestsFor(const QString& path) const {
    QList<QJsonObject> out;
    for (const auto& request : requests())
        if (request["path"].toString() == path) out.append(request);
    return out;
}

ServerAddress closedLoopbackAddress() {
    QTcpServer probe;
    // Port 0 lets the system pick a port that is free at that moment. After close() nothing
    // listens on it, so a connection there is refused.
    probe.listen(QHostAddress::LocalHost, 0);
    const auto port = probe.serverPort();
    probe.close();
    return ServerAddress{"127.0.0.1:" + std::to_string(port)};
}

}  // namespace quirewell::testing
