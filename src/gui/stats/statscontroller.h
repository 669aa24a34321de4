#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace Pictora {

class Session;

// The statistics window, by its command, key S and a double click on the status counts.
class StatsController : public QObject
{
    Q_OBJECT

public:
    StatsController(Session &session, QWidget *window, QAction *statistics, QObject *parent = nullptr);

    void showStatistics();

private:
    Session &m_session;
    QWidget *m_window;
};

}  // namespace Pictora
