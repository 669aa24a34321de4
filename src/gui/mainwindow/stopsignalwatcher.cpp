/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal with a self-pipe: the handler writes the
 * signal number as one byte into a non-blocking pipe, and a QSocketNotifier on the read end runs
 * readSignals in the event loop, which emits stopRequested once per byte. The pipe and the saved
 * previous handlers are file-level globals, so a second watcher finds the pipe open and stays
 * inactive, as isWatching shows. The destructor restores the saved handlers before closing the
 * pipe. On other systems the class builds but watches nothing.
 */
#include "gui/mainwindow/stopsignalwatcher.h"

#include <QSocketNotifier>
#include <iterator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Pictora {

#ifdef Q_OS_UNIX

namespace {

constexpr int Watched[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int WatchedCount = int(std::size(Watched));

int g_pipe[2] = {-1, -1};
// One saved action per entry of Watched, at the same index.
struct sigaction g_previous[WatchedCount];

// Only what is safe inside a signal handler: one write, errno kept.
void onStopSignal(int number)
{
    const int saved = errno;
    // Signal numbers fit in one byte.
    const unsigned char byte = static_cast<unsigned char>(number);
    // The result is ignored: with the pipe full, the byte is dropped instead of blocking.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

bool makePipe()
{
    if (::pipe(g_pipe) != 0)
        return false;
    for (const int fd : g_pipe) {
        // Never inherited by a started program; a full pipe never blocks the handler.
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

void closePipe()
{
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

}  // namespace

StopSignalWatcher::StopSignalWatcher(QObject *parent) : QObject(parent)
{
    // An open pipe means another watcher is active; this one keeps m_notifier null.
    if (g_pipe[0] >= 0 || !makePipe())
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignalWatcher::readSignals);
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Calls a handled signal interrupts are resumed instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < WatchedCount; ++i)
        ::sigaction(Watched[i], &action, &g_previous[i]);
}

StopSignalWatcher::~StopSignalWatcher()
{
    if (!m_notifier)
        return;
    for (int i = 0; i < WatchedCount; ++i)
        ::sigaction(Watched[i], &g_previous[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    closePipe();
}

void StopSignalWatcher::readSignals()
{
    unsigned char numbers[16];
    ssize_t count;
    // Reads until the non-blocking pipe is empty; each byte is one signal received, so repeated
    // signals emit repeatedly.
    while ((count = ::read(g_pipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit stopRequested(numbers[i]);
    }
}

#else

StopSignalWatcher::StopSignalWatcher(QObject *parent) : QObject(parent)
{ }

StopSignalWatcher::~StopSignalWatcher() = default;

void StopSignalWatcher::readSignals()
{ }

#endif

}  // namespace Pictora
