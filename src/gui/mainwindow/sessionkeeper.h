#pragma once

#include <QObject>
#include <QStringList>

class QScrollArea;
class QSplitter;
class QTimer;

namespace Pictora {

class NavBar;
class Session;

// What the run keeps: the collections and my sets written soon after each change, and at the
// shutdown the panel's and the grid's state into the settings and every file a close writes.
class SessionKeeper : public QObject
{
    Q_OBJECT

public:
    // How long after the last change of the collections or my sets they are written.
    static constexpr int CollectionsSaveDelayMs = 3000;

    struct Parts {
        QSplitter *splitter = nullptr;
        NavBar *navBar = nullptr;
        QScrollArea *scrollBox = nullptr;
    };

    SessionKeeper(Session &session, const Parts &parts, QObject *parent = nullptr);

    // Called after every change of the favourite collections or my sets.
    void collectionsChanged();
    // The panel's state into the settings and everything a close writes; the failures' texts.
    // Until the start-up sequence has restored the panel and the view (panelRestored) they hold
    // nothing the user chose, so the settings keep what was read.
    QStringList save(bool panelRestored);
    // The pending write on the timer is dropped (a save follows at once).
    void stopTimer();
    // The run ends: nothing is written on the timer any more.
    void shutDown();

private:
    Session &m_session;
    Parts m_parts;
    QTimer *m_timerSaveCollections;
    bool m_stopped = false;
};

}  // namespace Pictora
