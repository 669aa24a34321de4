#pragma once

#include "core/collections/edithistory.h"
#include "core/views/viewrequest.h"

#include <QObject>

class QAction;

namespace Pictora {

class Session;

// Undo and Redo of the edits of favourite collections and my sets: the two commands, their
// texts naming the edit, and the views and the panel brought up to date after one. The edits
// themselves are recorded by the collections' and my sets' controllers in the session's history.
class UndoController : public QObject
{
    Q_OBJECT

public:
    UndoController(Session &session, QAction *undo, QAction *redo, QObject *parent = nullptr);

    void undo();
    void redo();
    // The commands' texts and enabled states from the history as it is now.
    void refreshActions();

signals:
    void viewRequested(const ViewRequest &request);
    void collectionsChanged();
    // Names, pictures or the number of my sets changed: the panel's user group is built anew.
    void userSetsEdited();
    void notice(const QString &text);

private:
    // What the window shows after the edit was taken back (undone) or made again.
    void followEdit(const CollectionEdit &edit, bool undone);

    Session &m_session;
    QAction *m_undo;
    QAction *m_redo;
};

}  // namespace Pictora
