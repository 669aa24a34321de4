// TFormMain: the settings dialog, and taking its values over.
#include "gui/mainwindow/unitmain.h"

#include "core/collections/favorites.h"
#include "core/collections/usersets.h"
#include "core/files/paths.h"
#include "core/views/placeholders.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/mainwindow/paneltop.h"
#include "gui/mainwindow/statuscountslabel.h"
#include "gui/navbar/navbar.h"
#include "gui/setup/tformsetup.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace Pictora {

void TFormMain::connectSetup()
{
    connect(m_actions.setup, &QAction::triggered, this, &TFormMain::ButtonSetupClick);
}

// A second open is refused while the dialog is up, since m_setup is set then. Edge scrolling is
// stopped for the modal run and comes back only if AutoScroll is still on afterwards.
void TFormMain::ButtonSetupClick()
{
    if (m_scanning || m_setup)
        return;
    m_timerBounds->stop();
    // The active group is kept so that ApplySettings can restore it once the groups are rebuilt.
    m_setupActiveGroup = m_navBar->activeGroup();
    TFormSetup dialog(m_session.settings(), this);
    centreOverWindow(&dialog);
    const Settings &s = m_session.settings();
    const bool collectionShown = s.ViewKind == ViewCollection;
    const bool userSetShown = s.ViewKind == ViewUserSet;
    // The shown collection's or user set's name is kept so that ApplySettings can find the same
    // entry after the lists were edited, even if its index moved. It is empty for the other views,
    // and for a user set view with no sets.
    m_setupShownName = collectionShown ? m_session.favorites().name(m_session.favorites().clampIndex(s.FavoriteIndex))
        : userSetShown && !m_session.userSets().isEmpty()
        ? m_session.userSets().sets.at(m_session.userSets().clampIndex(s.UserSetIndex)).name
        : QString();
    QList<ListEntry> userSets;
    for (const UserSet &set : std::as_const(m_session.userSets().sets))
        userSets.append({set.name, set.paths});
    dialog.setLists(m_session.favorites().collections(), userSets, m_session.userSets().caption);
    dialog.setProgramDir(m_session.programDir());
    dialog.setUpdateCheck([this] {
        const bool installed = checkForUpdates();
        // The new database must not be paired with the old scan cache at shutdown.
        if (installed)
            m_session.setNoCacheWrite(true);
        return installed;
    });
    m_session.settings().UserSetExpanded = m_navBar->userGroupExpanded();
    // m_setup points at this stack dialog only during exec. ApplySettings and applySettingsMessage
    // read through it, so it must be null again before the dialog goes.
    m_setup = &dialog;
    if (dialog.exec() == QDialog::Accepted)
        ApplySettings();
    m_setup = nullptr;
    refreshStatusCounts();
    if (m_session.settings().AutoScroll)
        m_timerBounds->start();
    if (dialog.closeRequested()) {
        // No scan cache is written at shutdown on this path.
        m_session.setNoCacheWrite(true);
        // Queued: the dialog is still on the stack of this handler.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Needs m_setup set. The dialog's values are copied field by field, so a setting not named here
// keeps the session's value. The looks are reapplied between the groups of fields.
void TFormMain::ApplySettings()
{
    const Settings d = m_setup->settings();
    Settings &s = m_session.settings();
    m_session.favorites().replace(m_setup->collections());
    UserSets &userSets = m_session.userSets();
    userSets.sets.clear();
    for (const ListEntry &entry : m_setup->userSets())
        userSets.sets.append({entry.name, entry.cards});
    s.HSpacing = d.HSpacing;
    s.VSpacing = d.VSpacing;
    s.FitWidth = d.FitWidth;
    s.ShowLog = d.ShowLog;
    s.SaveLog = d.SaveLog;
    s.ShowCardHint = d.ShowCardHint;
    s.SaveRestrict = d.SaveRestrict;
    s.ShowButtonHint = d.ShowButtonHint;
    s.StatusBarPercent = d.StatusBarPercent;
    s.NewVersion = d.NewVersion;
    s.AutoScroll = d.AutoScroll;
    s.UseProxy = d.UseProxy;
    s.ProxyAddress = d.ProxyAddress;
    s.GoDblClick = d.GoDblClick;

    m_panelTop->setHintsShown(s.ShowButtonHint);
    s.ColorMain = d.ColorMain;
    applyGridColor();

    s.StyleToolBar = d.StyleToolBar;
    s.Style = d.Style;
    s.ShowFavCount = d.ShowFavCount;
    s.ShowLargeIcons = d.ShowLargeIcons;
    s.Color1 = d.Color1;
    s.Color2 = d.Color2;
    s.GroupHeader1 = d.GroupHeader1;
    s.GroupHeader2 = d.GroupHeader2;
    s.GroupHeaderFontColor = d.GroupHeaderFontColor;
    s.GroupBody1 = d.GroupBody1;
    s.GroupBody2 = d.GroupBody2;
    s.GroupBackgroundFontColor = d.GroupBackgroundFontColor;

    s.ShowExpandButtons = d.ShowExpandButtons;
    s.ConfirmUserAdd = d.ConfirmUserAdd;
    // These two are compared before they are overwritten, because they decide further down whether
    // the game or set view is built again.
    const bool byGameChanged = s.ShowUserCardByGame != d.ShowUserCardByGame;
    s.ShowUserCardByGame = d.ShowUserCardByGame;
    const bool fileNameChanged = s.AddFileNameToHint != d.AddFileNameToHint;
    s.AddFileNameToHint = d.AddFileNameToHint;
    s.ShowSplash = d.ShowSplash;
    s.ScrollByRow = d.ScrollByRow;
    s.ShowRSS = d.ShowRSS;
    s.ShowErrorLog = d.ShowErrorLog;
    s.GradientStart = d.GradientStart;
    s.GradientEnd = d.GradientEnd;
    s.Bar = d.Bar;
    ApplyMenuBars();
    ApplyLooks();

    // A new collection folder takes effect with the next scan.
    s.ScanDir = d.ScanDir;
    s.ExcludeFolders = d.ExcludeFolders;
    s.NoImageKind = d.NoImageKind;
    s.NoImage = d.NoImage;
    // An emptied field leaves the own style with no pictures, not the previous pack's.
    if (s.NoImageKind == 3)
        m_placeholders->loadPack(s.NoImage.isEmpty() ? QString() : m_session.filePath(Paths::fromDisk(s.NoImage)));
    userSets.caption = m_setup->userCaption();
    // The save timer is started for the edited lists, and the user group is rebuilt from the new
    // sets before a view is chosen.
    collectionsChanged();
    buildUserGroup();

    // A name no longer in the list gives −1, which qMax turns into 0. For example, a shown set
    // renamed in the dialog leads to the first entry.
    auto indexOf = [this](auto names) { return qMax(0, names.indexOf(m_setupShownName)); };
    if (s.ViewKind == ViewCollection) {
        QStringList names;
        for (const FavoriteCollection &c : m_session.favorites().collections())
            names.append(c.name);
        showCollection(indexOf(names), true);
    } else if (s.ViewKind == ViewUserSet && !userSets.isEmpty()) {
        QStringList names;
        for (const UserSet &set : std::as_const(userSets.sets))
            names.append(set.name);
        showUserSet(indexOf(names), true);
    } else if (s.ViewKind == ViewUserSet) {
        // Nothing of my sets is left to show: the catalogue's first set when the first group has
        // sets, else the first collection.
        if (m_navBar->groupCount() >= 2 && m_navBar->itemCount(0) > 0)
            showSet(QString(), true);
        else
            showCollection(0, true);
    } else if (s.ViewKind == ViewGame && (byGameChanged || fileNameChanged)) {
        showGame(s.LastGameIndex);
    } else if (s.ViewKind == ViewSet && fileNameChanged) {
        // The set is built again with the new hints, at the same scroll position.
        const int scroll = m_scrollBox->verticalScrollBar()->value();
        showSet(s.LastCollection, true);
        m_scrollBox->verticalScrollBar()->setValue(scroll);
    } else {
        // Otherwise only spacing, width and colours can have changed, so a relayout is enough.
        relayoutGrid();
    }
    // The group from before the dialog is restored, then read back, so the remembered index is the
    // one the nav bar actually shows.
    m_navBar->setActiveGroup(m_setupActiveGroup);
    m_setupActiveGroup = m_navBar->activeGroup();
    refreshStatusCounts();
}

// An apply event sent while the dialog is open takes the values over without closing it. The
// dialog then switches to the edit kind carried in the event. Without an open dialog, the event is
// left to the caller.
bool TFormMain::applySettingsMessage(QEvent *event)
{
    if (event->type() != QEvent::Type(MsgApplySettings) || !m_setup)
        return false;
    ApplySettings();
    m_setup->SwitchEditKind(static_cast<ApplySettingsEvent *>(event)->editKind);
    return true;
}

}  // namespace Pictora
