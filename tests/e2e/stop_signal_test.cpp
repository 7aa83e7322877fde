// The program started as the start command starts it, then stopped from outside.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>

namespace quirewell {
namespace {

// Ctrl+C (SIGINT), kill's SIGTERM and a closed terminal's SIGHUP end the
// program as its quit command does: a normal exit, and no hidden copy of
// document.json or document.svg left in the state folder.
TEST(Program, StopSignalsEndItCleanly) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        QTemporaryDir home;
        const QString simFolder = home.filePath("sim");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUIREWELL_SIM_DIR", simFolder);
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QUIREWELL_PROGRAM, {});
        ASSERT_TRUE(program.waitForStarted());

        // document.json is written once the simulated InDesign is up, its copy beside it.
        const bool up = QTest::qWaitFor([&] { return QFile::exists(simFolder + "/document.json"); }, 60000);
        if (!up) program.kill();
        ASSERT_TRUE(up) << "the program never wrote document.json";
        ::kill(pid_t(program.processId()), signal);
        const bool ended = program.waitForFinished(60000);
        if (!ended) program.kill();
        ASSERT_TRUE(ended);

        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QStringList left = QDir(simFolder).entryList({"*.next"}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
        EXPECT_TRUE(QFile::exists(simFolder + "/document.svg"));
    }
}

}  // namespace
}  // namespace quirewell
