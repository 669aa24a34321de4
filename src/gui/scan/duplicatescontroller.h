#pragma once

#include <QObject>

class QAction;
class QWidget;

namespace Pictora {

class ScanController;
class Session;

// "Убрать лишние копии…": the extra copies of duplicate cards listed, moved into the duplicates
// folder when the user agrees, the result told and the collection scanned again.
class DuplicatesController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // the dialog's and messages' parent
        QAction *command = nullptr;
        ScanController *scan = nullptr;  // the rescan after the moves
    };

    DuplicatesController(Session &session, const Parts &parts, QObject *parent = nullptr);

    void tidy();

private:
    Session &m_session;
    Parts m_parts;
};

}  // namespace Pictora
