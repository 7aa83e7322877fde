#include "update/desktop_download.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include "update/loopback_https_server.h"

namespace quirewell {
namespace {

using testing::LoopbackServerTest;

// A figure of this process from /proc/self/status, in kB.
long statusKb(const char* key) {
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(strlen(key))).trimmed().split(' ')[0].toLong();
    return -1;
}

class DesktopDownloadTest : public LoopbackServerTest {};

// The network outruns the disk: Qt must hold the server back rather than the
// file in memory. Measured, not timed: the peak resident size while 200 MB
// pass through a disk of 50 MB/s stays within a generous bound of where it
// started (an unbounded buffer takes most of the file).
TEST_F(DesktopDownloadTest, ASlowDiskHoldsBackTheServerNotTheMemory) {
    constexpr qint64 kSize = 200 * 1000 * 1000;
    constexpr double kDiskBytesPerSecond = 50e6;
    server->setRoute("/download/big.bin", {{"size", double(kSize)}});
    QTemporaryDir desktop;
    ASSERT_TRUE(desktop.isValid());

    DesktopDownload download;
    download.setSslConfiguration(server->trustingSsl());
    long peakKb = 0;
    download.setBeforeWrite([&](qint64 bytes) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(qint64(double(bytes) / kDiskBytesPerSecond * 1e6)));
        peakKb = std::max(peakKb, statusKb("VmRSS:"));
    });
    std::optional<QString> saved;
    bool failed = false;
    QObject::connect(&download, &DesktopDownload::fileReceived,
                     [&](const QString& name) { saved = name; });
    QObject::connect(&download, &DesktopDownload::failed, [&] { failed = true; });

    const long idleKb = statusKb("VmRSS:");
    const QUrl url(QString("https://127.0.0.1:%1/download/big.bin").arg(server->port()));
    ASSERT_TRUE(download.start(url, desktop.path(), "big.bin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved || failed; }, 120000));
    ASSERT_EQ(saved, QString("big.bin"));

    std::cout << "[ figures  ] 200 MB through a 50 MB/s disk: resident " << idleKb / 1024
              << " MB before, " << peakKb / 1024 << " MB at the peak (+"
              << (peakKb - idleKb) / 1024 << " MB); VmHWM " << statusKb("VmHWM:") / 1024
              << " MB\n";
    RecordProperty("rss_growth_mb", int((peakKb - idleKb) / 1024));
    EXPECT_LT(peakKb - idleKb, 64 * 1024) << "Qt buffered the file in memory";

    QFile file(QDir(desktop.path()).filePath("big.bin"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), kSize);
    QByteArray pattern;
    for (int i = 0; i < 256; ++i) pattern.append(char(i));
    pattern = pattern.repeated(4096);  // 1 MiB, a whole number of patterns
    for (qint64 at = 0; at < kSize;) {
        const QByteArray block = file.read(pattern.size());
        ASSERT_EQ(block, pattern.left(block.size())) << "at byte " << at;
        at += block.size();
    }
}

}  // namespace
}  // namespace quirewell
