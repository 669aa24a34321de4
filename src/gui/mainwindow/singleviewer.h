#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace Pictora {

// The viewer that holds a program folder's lock listens on a local server named after the folder
// (ProgramLock::serverName); a viewer started on the same folder after it asks it to come to the
// front, and ends.
class SingleViewer : public QObject
{
    Q_OBJECT

public:
    static constexpr char Request[] = "raise\n";
    static constexpr char Answer[] = "raised\n";

    explicit SingleViewer(const QString &programDir, QObject *parent = nullptr);
    ~SingleViewer() override;

    // Starts answering; false when the server could not be started (the viewer runs on without).
    bool listen();
    QString serverName() const { return m_name; }

    // Asks the viewer running on the folder to raise its window. True when it answered; false
    // when none answered within timeoutMs (the lock's holder is no viewer, or it hangs).
    static bool raiseRunning(const QString &programDir, int timeoutMs = 5000);
    // The window (or its open dialog) comes to the front, as a raise request asks.
    static void bringToFront(QWidget *window);

signals:
    void raiseRequested();

private:
    void answer();

    QString m_name;
    QLocalServer *m_server = nullptr;
};

}  // namespace Pictora
