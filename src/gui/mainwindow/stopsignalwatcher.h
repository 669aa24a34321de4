#pragma once

#include <QObject>

class QSocketNotifier;

namespace Pictora {

// Turns the signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) into a Qt signal on the
// interface thread, so that the run ends as a close would, saving what the user made. The handler
// only writes the signal's number into a pipe; the event loop reads it. One watcher at a time;
// on systems without these signals it watches nothing.
class StopSignalWatcher : public QObject
{
    Q_OBJECT

public:
    explicit StopSignalWatcher(QObject *parent = nullptr);
    // Puts back the handlers that were there before.
    ~StopSignalWatcher() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    void stopRequested(int signalNumber);

private:
    void readSignals();

    QSocketNotifier *m_notifier = nullptr;
};

}  // namespace Pictora
