/*
 * Connects the Undo and Redo actions to the session's edit history, which applies each step to the
 * favourites and user sets. After a step, the action texts and enabled states are read again from
 * the history. followEdit then emits signals so that the window rebuilds its lists and moves or
 * reloads the view when the edited entry is on screen. A notice names the edit.
 */
#include "gui/collections/undocontroller.h"

#include "core/session/session.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

UndoController::UndoController(Session &session, QAction *undo, QAction *redo, QObject *parent)
    : QObject(parent), m_session(session), m_undo(undo), m_redo(redo)
{
    setObjectName(u"UndoController"_s);
    connect(m_undo, &QAction::triggered, this, &UndoController::undo);
    connect(m_redo, &QAction::triggered, this, &UndoController::redo);
    // Run once here so that the actions start from the history's current state.
    refreshActions();
}

void UndoController::refreshActions()
{
    const EditHistory &history = m_session.editHistory();
    m_undo->setText(history.undoText());
    m_undo->setToolTip(history.undoText());
    m_undo->setEnabled(history.canUndo());
    m_redo->setText(history.redoText());
    m_redo->setToolTip(history.redoText());
    m_redo->setEnabled(history.canRedo());
}

void UndoController::undo()
{
    const std::optional<CollectionEdit> edit = m_session.editHistory().undo(m_session.favorites(), m_session.userSets());
    // Refreshed even when nothing was undone, so the actions always match the history.
    refreshActions();
    if (edit) {
        followEdit(*edit, true);
        emit notice(u"Отменено: "_s + edit->text());
    }
}

void UndoController::redo()
{
    const std::optional<CollectionEdit> edit = m_session.editHistory().redo(m_session.favorites(), m_session.userSets());
    refreshActions();
    if (edit) {
        followEdit(*edit, false);
        emit notice(u"Повторено: "_s + edit->text());
    }
}

void UndoController::followEdit(const CollectionEdit &edit, bool undone)
{
    emit collectionsChanged();
    const bool favorite = edit.list == CollectionEdit::List::Favorite;
    if (!favorite)
        emit userSetsEdited();
    const Settings &s = m_session.settings();
    const int viewKind = favorite ? ViewCollection : ViewUserSet;
    const int shownIndex = favorite ? s.FavoriteIndex : s.UserSetIndex;
    auto request = [favorite](int index) {
        return favorite ? ViewRequest::collection(index) : ViewRequest::userSet(index);
    };
    if (edit.kind == CollectionEdit::Kind::New) {
        // Redoing a creation shows the new entry. Undoing one moves the view only if that entry
        // was on screen.
        if (!undone) {
            emit viewRequested(request(edit.index));
        } else if (s.ViewKind == viewKind && shownIndex == edit.index) {
            // The new one on screen is gone: the one before it, or the first collection.
            emit viewRequested(edit.index > 0 ? request(edit.index - 1).rebuilt() : ViewRequest::collection(0));
        }
        return;
    }
    // For any other kind of edit, the view is rebuilt only when the edited entry is the one
    // showing.
    if (s.ViewKind == viewKind && shownIndex == edit.index)
        emit viewRequested(request(edit.index).rebuilt());
}

}  // namespace Pictora
