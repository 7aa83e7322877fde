// The desktop download as Quirewell.exe runs it on Windows: the program's own
// DesktopDownload, built with the program's Qt for Windows (Schannel TLS),
// fetches from the loopback HTTPS test server (tests/update/https_test_server.py,
// run on the host) into a folder, and each outcome is checked against what
// Windows itself reports of that folder: names, contents and attributes.
//
// Usage: download_checks PORT CERT_PEM SERVER_DIR WORK_FOLDER
// SERVER_DIR is the server's folder (the replies go into its routes.json);
// WORK_FOLDER gets one folder per case.

#include <windows.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "checks.h"
#include "update/desktop_download.h"

namespace {

using quirewell::DesktopDownload;
using quirewell::windows_checks::Checks;
using Failure = DesktopDownload::Failure;
using namespace std::chrono_literals;

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

DWORD attributesOf(const QString& path) { return GetFileAttributesW(wide(path).c_str()); }

bool isHidden(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
}

// What Windows lists in a folder, hidden and system files included, with
// each file's attributes.
std::map<QString, DWORD> listFolder(const QString& folder) {
    std::map<QString, DWORD> out;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(wide(folder + "/*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return out;
    do {
        const QString name = QString::fromWCharArray(found.cFileName);
        if (name != "." && name != "..") out[name] = found.dwFileAttributes;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return out;
}

// The folder's files and their contents.
std::map<QString, QByteArray> folderContents(const QString& folder) {
    std::map<QString, QByteArray> out;
    for (const auto& [name, attributes] : listFolder(folder)) {
        QFile file(folder + "/" + name);
        out[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return out;
}

std::string describe(const std::map<QString, QByteArray>& contents) {
    std::string out;
    for (const auto& [name, data] : contents)
        out += (out.empty() ? "" : ", ") + name.toStdString() + " (" + std::to_string(data.size()) + " bytes)";
    return out.empty() ? "nothing" : out;
}

std::string failureName(std::optional<Failure> failure) {
    if (!failure) return "none";
    return QMetaEnum::fromType<Failure>().valueToKey(int(*failure));
}

// A body of more than a megabyte, so that it comes in many pieces, with the
// bytes a text-mode write would change on Windows (CR LF, a lone LF, Ctrl+Z,
// NUL) and UTF-8 beyond ASCII.
QString payload() {
    QString body;
    for (int i = 0; body.size() < (1 << 20); ++i)
        body += QString::number(i) + QStringLiteral("\r\n版\n\x1a") + QChar(0) + QStringLiteral("é\t");
    return body;
}

// Partial files of other downloads, in the shape the program gives them.
const QString kOldPartial = QStringLiteral(".quirewell-0123456789abcdef0123456789abcdef.part");
const QString kHeldPartial = QStringLiteral(".quirewell-00112233445566778899aabbccddeeff.part");
const QString kNewPartial = QStringLiteral(".quirewell-fedcba9876543210fedcba9876543210.part");

struct Case {
    const char* what;
    const char* path;  // at the server
    QString fileName;
    std::map<QString, QByteArray> present = {};  // files already in the folder
    // Of those, the ones last written a day ago, and one held open meanwhile
    // as a running download holds its file.
    std::set<QString> aged = {};
    QString held = {};
    bool trusted = true;
    std::chrono::milliseconds silenceLimit = 60s;
    // The name the file must get, or else the failure.
    QString saved = {};
    std::optional<Failure> failure = {};
    std::set<QString> removed = {};  // files of the folder that must go
    bool bodyArrives = true;         // some of the body is written before the end
};

struct Outcome {
    bool ended = false;
    QString saved;
    std::optional<Failure> failure;
    bool partialSeen = false;     // a new file in the folder while receiving
    bool partialVisible = false;  // and one of them not hidden
};

class DownloadChecks {
public:
    DownloadChecks(int port, const QString& certificate, const QString& serverDir, const QString& work)
        : port_(port), serverDir_(serverDir), work_(work) {
        trusting_ = QSslConfiguration::defaultConfiguration();
        trusting_.addCaCertificates(QSslCertificate::fromPath(certificate));
    }

    void run(Checks& checks) {
        checks.expect(trusting_.caCertificates().size() >= 1, "the test certificate is read");
        if (!checkFolderAttributes(checks)) return;
        const QByteArray body = payload().toUtf8();
        const QString whole = QString::fromUtf8(body);
        const QJsonObject routes{
            {"/files/whole", QJsonObject{{"body", whole}}},
            {"/files/short", QJsonObject{{"body", whole}, {"length", body.size() + 4096}}},
            {"/files/stalled", QJsonObject{{"body", whole}, {"first", 300000}, {"gate", "never"}}},
            {"/files/missing", QJsonObject{{"status", 404}, {"body", "not found"}}},
        };
        const QString name = QStringLiteral("Quirewell-3.1.0.exe");
        const QString japanese = QStringLiteral("更新 3.1.0.zip");
        const std::vector<Case> cases = {
            {.what = "a desktop folder not yet made takes the file under its announced name",
             .path = "/files/whole", .fileName = name, .saved = name},
            {.what = "a taken name gives \"name (2).ext\" and the file there is kept",
             .path = "/files/whole", .fileName = japanese, .present = {{japanese, "theirs\r\n"}},
             .saved = QStringLiteral("更新 3.1.0 (2).zip")},
            {.what = "the partial file a killed download left goes; one still open or just written stays",
             .path = "/files/whole", .fileName = name,
             .present = {{kOldPartial, "half"}, {kHeldPartial, "half"}, {kNewPartial, "half"}},
             .aged = {kOldPartial, kHeldPartial}, .held = kHeldPartial, .saved = name,
             .removed = {kOldPartial}},
            {.what = "a body shorter than its stated length leaves nothing", .path = "/files/short",
             .fileName = name, .present = {{name, "theirs"}}, .failure = Failure::Interrupted},
            {.what = "a transfer that falls silent halfway leaves nothing", .path = "/files/stalled",
             .fileName = name, .silenceLimit = 5s, .failure = Failure::Silent},
            {.what = "an error page leaves nothing", .path = "/files/missing", .fileName = name,
             .failure = Failure::NoFile, .bodyArrives = false},
            {.what = "a server certificate Windows does not trust is refused and leaves nothing",
             .path = "/files/whole", .fileName = name, .trusted = false,
             .failure = Failure::Certificate, .bodyArrives = false},
        };
        if (!writeRoutes(routes)) {
            checks.expect(false, "the server's replies are written", serverDir_.toStdString());
            return;
        }
        int n = 0;
        for (const Case& c : cases) {
            std::printf("-- %s\n", c.what);
            std::fflush(stdout);
            runCase(checks, c, body, QStringLiteral("%1/%2 デスクトップ").arg(work_).arg(++n));
        }
    }

private:
    // The checks below read the hidden attribute, so the folder must keep
    // it as Windows does: set and cleared by hand, kept through a rename,
    // and never implied by a leading dot (Wine does that unless the prefix
    // shows dot files).
    bool checkFolderAttributes(Checks& checks) {
        const QString folder = work_ + "/attributes";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        const QString dotted = folder + "/.dotted";
        const QString moved = folder + "/moved";
        QFile file(dotted);
        const bool made = file.open(QIODevice::WriteOnly);
        file.close();
        const bool ok = made && !isHidden(attributesOf(dotted));
        checks.expect(ok, "a name with a leading dot is not hidden by its name");
        SetFileAttributesW(wide(dotted).c_str(), attributesOf(dotted) | FILE_ATTRIBUTE_HIDDEN);
        const bool kept = MoveFileExW(wide(dotted).c_str(), wide(moved).c_str(), 0) &&
                          isHidden(attributesOf(moved));
        checks.expect(kept, "the folder keeps the hidden attribute through a rename");
        SetFileAttributesW(wide(moved).c_str(), attributesOf(moved) & ~DWORD(FILE_ATTRIBUTE_HIDDEN));
        const bool cleared = !isHidden(attributesOf(moved));
        checks.expect(cleared, "and lets it be cleared");
        QDir(folder).removeRecursively();
        return ok && kept && cleared;
    }

    bool writeRoutes(const QJsonObject& routes) {
        // Written aside and renamed, so the server never reads half a file.
        const QString temp = serverDir_ + "/routes.json.new";
        QFile file(temp);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(QJsonDocument(routes).toJson()) < 0 || !file.flush())
            return false;
        file.close();
        QFile::remove(serverDir_ + "/routes.json");
        return QFile::rename(temp, serverDir_ + "/routes.json");
    }

    Outcome download(const Case& c, const QString& folder, const std::set<QString>& before) {
        DesktopDownload downloader;
        if (c.trusted) downloader.setSslConfiguration(trusting_);
        downloader.setTimeout(c.silenceLimit);
        Outcome outcome;
        QEventLoop loop;
        QObject::connect(&downloader, &DesktopDownload::receivingProgressed, [&] {
            for (const auto& [name, attributes] : listFolder(folder)) {
                if (before.count(name)) continue;
                outcome.partialSeen = true;
                if (!isHidden(attributes)) outcome.partialVisible = true;
            }
        });
        QObject::connect(&downloader, &DesktopDownload::fileReceived, [&](const QString& saved) {
            outcome.ended = true;
            outcome.saved = saved;
            loop.quit();
        });
        QObject::connect(&downloader, &DesktopDownload::failed, [&](Failure why) {
            outcome.ended = true;
            outcome.failure = why;
            loop.quit();
        });
        // Only a guard against a download that never ends.
        QTimer::singleShot(120s, &loop, &QEventLoop::quit);
        const QUrl url(QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(QLatin1String(c.path)));
        if (!downloader.start(url, folder, c.fileName)) return outcome;
        loop.exec();
        return outcome;
    }

    void runCase(Checks& checks, const Case& c, const QByteArray& body, const QString& folder) {
        QDir(folder).removeRecursively();
        for (const auto& [name, data] : c.present) {
            QDir().mkpath(folder);
            QFile file(folder + "/" + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
                checks.expect(false, "the folder is set up", name.toStdString());
                return;
            }
        }
        // Opened without writing, so that the date set here stays.
        QFile held(folder + "/" + c.held);
        for (const QString& name : c.aged) {
            QFile other(folder + "/" + name);
            QFile& file = name == c.held ? held : other;
            if (!file.open(QIODevice::ReadWrite) ||
                !file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1),
                                  QFileDevice::FileModificationTime)) {
                checks.expect(false, "the folder is set up", name.toStdString());
                return;
            }
        }
        const auto before = folderContents(folder);
        std::set<QString> beforeNames;
        for (const auto& [name, data] : before) beforeNames.insert(name);

        const Outcome outcome = download(c, folder, beforeNames);
        held.close();
        checks.expect(outcome.ended, "the download ends");
        checks.expectEqual(failureName(outcome.failure), failureName(c.failure), "its failure");
        checks.expectEqual(outcome.saved.toStdString(), c.saved.toStdString(), "the name it reports");
        if (c.bodyArrives) {
            checks.expect(outcome.partialSeen, "while it receives, the body is in a file of the folder");
            checks.expect(!outcome.partialVisible, "that is hidden");
        }

        auto expected = before;
        for (const QString& name : c.removed) expected.erase(name);
        if (!c.saved.isEmpty()) expected[c.saved] = body;
        const auto after = folderContents(folder);
        checks.expect(after == expected, "the folder then holds exactly what it should, byte for byte",
                      "expected " + describe(expected) + ", found " + describe(after));
        if (!c.saved.isEmpty()) {
            const DWORD attributes = attributesOf(folder + "/" + c.saved);
            checks.expect(attributes != INVALID_FILE_ATTRIBUTES && !isHidden(attributes),
                          "the saved file is not hidden",
                          "attributes " + std::to_string(attributes));
        }
    }

    int port_;
    QString serverDir_;
    QString work_;
    QSslConfiguration trusting_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 || args[1].toInt() <= 0) {
        std::fprintf(stderr, "usage: download_checks PORT CERT_PEM SERVER_DIR WORK_FOLDER\n");
        return 2;
    }
    Checks checks;
    DownloadChecks(args[1].toInt(), args[2], args[3], args[4]).run(checks);
    std::printf("%d passed, %d failed\n", checks.passed(), checks.failed());
    return checks.failed() == 0 && checks.passed() > 0 ? 0 : 1;
}
