/*
 * Opens the settings dialog modally on a snapshot of the session's settings and lists. It writes
 * the values back to the session on "Готово", and also whenever the dialog posts MsgApplySettings
 * to the window. m_dialog is set only while exec() runs, which both blocks a second open and lets
 * the event filter and showUpdateResult reach the dialog. m_opened holds the settings the dialog
 * started from or last applied, and each apply works against it.
 */
#include "gui/setup/setupcontroller.h"

#include "core/session/session.h"
#include "core/session/settingschange.h"
#include "gui/cardgrid/edgescroller.h"
#include "gui/common/dialogplacement.h"
#include "gui/navbar/navbar.h"
#include "gui/setup/tformsetup.h"

#include <QAction>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

SetupController::SetupController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts)
{
    setObjectName(u"SetupController"_s);
    connect(m_parts.setup, &QAction::triggered, this, &SetupController::openDialog);
    // The window receives the apply events posted by the dialog, so the controller filters the
    // window's events.
    m_parts.window->installEventFilter(this);
}

void SetupController::openDialog()
{
    open(StartPage::First);
}

void SetupController::openOnCollectionFolder()
{
    open(StartPage::CollectionFolder);
}

void SetupController::open(StartPage page)
{
    // Opening is refused during a scan and while a dialog is already running.
    if (m_session.scanRunning() || m_dialog)
        return;
    // The edge scroller is held for the dialog's whole life and released only after exec()
    // returns.
    m_parts.edgeScroller->hold();
    // The nav bar's active group is remembered here so that apply can restore it.
    m_activeGroup = m_parts.navBar->activeGroup();
    m_opened = m_session.settings();
    TFormSetup dialog(m_opened, m_parts.window);
    centreOver(&dialog, m_parts.window);
    QList<ListEntry> userSets;
    for (const UserSet &set : std::as_const(m_session.userSets().sets))
        userSets.append({set.name, set.paths});
    dialog.setLists(m_session.favorites().collections(), userSets, m_session.userSets().caption);
    dialog.setProgramDir(m_session.programDir());
    // The update callback runs inside the dialog. Without a checkForUpdates function it reports
    // false.
    dialog.setUpdateCheck([this] {
        const bool installed = m_parts.checkForUpdates && m_parts.checkForUpdates();
        // The new database must not be paired with the old scan cache at shutdown.
        if (installed)
            m_session.setNoCacheWrite(true);
        return installed;
    });
    // The nav bar's user-group state is written into the session's settings, after m_opened has
    // been copied.
    m_session.settings().UserSetExpanded = m_parts.navBar->userGroupExpanded();
    if (page == StartPage::CollectionFolder)
        dialog.showCollectionFolder();
    // Points at a stack object, so it is valid only during exec() and is cleared before the dialog
    // goes out of scope.
    m_dialog = &dialog;
    if (dialog.exec() == QDialog::Accepted)
        apply();
    m_dialog = nullptr;
    // Emitted whether the dialog was accepted or not.
    emit dialogClosed();
    m_parts.edgeScroller->release();
    // Cache writing is switched off before closeRequested is emitted.
    if (dialog.closeRequested()) {
        m_session.setNoCacheWrite(true);
        emit closeRequested();
    }
}

void SetupController::showUpdateResult(const QString &text)
{
    // Ignored when no dialog is open.
    if (m_dialog)
        m_dialog->showUpdateResult(text);
}

// The data is replaced first; then the steps that depend on what changed.
void SetupController::apply()
{
    // Copies taken before the replacement, so a change to either list can be detected afterwards.
    const QList<FavoriteCollection> collectionsBefore = m_session.favorites().collections();
    const QList<UserSet> setsBefore = m_session.userSets().sets;
    m_session.favorites().replace(m_dialog->collections());
    UserSets &userSets = m_session.userSets();
    // The user sets are rebuilt from the dialog's entries, a name and its cards for each.
    userSets.sets.clear();
    for (const ListEntry &entry : m_dialog->userSets())
        userSets.sets.append({entry.name, entry.cards});
    // Edits made before the lists were edited here cannot be taken back any more.
    if (m_session.favorites().collections() != collectionsBefore || userSets.sets != setsBefore)
        m_session.editHistory().clear();
    userSets.caption = m_dialog->userCaption();
    const Settings edited = m_dialog->settings();
    // The session's live settings are updated from the dialog's values, with m_opened given as the
    // starting copy.
    SettingsChange change = SettingsChange::applyEdits(m_session.settings(), m_opened, edited);
    // What was applied is where the next apply starts from: a value set back after "Применить"
    // is an edit too.
    m_opened = edited;
    // The lists are always reported as replaced, even when nothing in them changed.
    change.listsReplaced = true;
    change.collectionOrigins = m_dialog->collectionOrigins();
    change.userSetOrigins = m_dialog->userSetOrigins();
    m_dialog->listsApplied();
    emit collectionsChanged();
    emit settingsChanged(change);
    // The remembered group is restored, then read back, so the next apply uses the group the bar
    // actually ended on.
    m_parts.navBar->setActiveGroup(m_activeGroup);
    m_activeGroup = m_parts.navBar->activeGroup();
}

bool SetupController::eventFilter(QObject *watched, QEvent *event)
{
    // Only MsgApplySettings sent to the window while a dialog is open is handled; every other
    // event passes on untouched.
    if (watched != m_parts.window || event->type() != QEvent::Type(MsgApplySettings) || !m_dialog)
        return false;
    apply();
    // ButtonApplyClick switched the dialog to list kind 0 before posting, so after the apply the
    // kind that was being shown is switched back.
    m_dialog->SwitchEditKind(static_cast<ApplySettingsEvent *>(event)->editKind);
    return true;
}

}  // namespace Pictora
