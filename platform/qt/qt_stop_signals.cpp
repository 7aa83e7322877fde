#include "platform/qt/qt_stop_signals.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quirewell::platform {

#ifdef Q_OS_UNIX
namespace {

// A signal handler may do next to nothing: it writes a byte into a pipe, and
// the event loop reads it and quits.
int stopPipe[2] = {-1, -1};

void onStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

void quitOnStopSignals() {
    if (stopPipe[0] >= 0 || ::pipe(stopPipe) != 0) return;
    for (const int fd : stopPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(stopPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte;
        while (::read(stopPipe[0], &byte, 1) > 0) {
        }
        // exit(), not quit(): it also ends a modal dialog's loop, and a window
        // cannot refuse it.
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}
#else
void quitOnStopSignals() {}
#endif

}  // namespace quirewell::platform
