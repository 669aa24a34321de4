// TFormMain: my sets — the user group of the panel, the user set view with its menus, adding,
// removing, clearing and reordering pictures, and user pictures in game views.
#include "gui/mainwindow/unitmain.h"

#include "core/catalogue/cardname.h"
#include "core/views/cardcommands.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/collections/cardcopy.h"
#include "gui/common/messages.h"
#include "gui/navbar/navbar.h"
#include "gui/usersets/gridinput.h"
#include "gui/usersets/usersetmenus.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

void TFormMain::createUserSetControls()
{
    m_userSetMenus = new UserSetMenus(this, m_actions.selectGame);
    connect(this, &QObject::destroyed, this, [menus = m_userSetMenus] { delete menus; });
    UserSetMenus &m = *m_userSetMenus;
    connect(m.userAllGame, &QAction::triggered, this, &TFormMain::userAllGameClick);
    connect(m.userGamePage, &QAction::triggered, this, &TFormMain::userGamePageClick);
    connect(m.gameGamePage, &QAction::triggered, this, &TFormMain::userGamePageClick);
    connect(m.gameGoToSet, &QAction::triggered, this, &TFormMain::userGoToSetClick);
    for (QAction *add : {m.userAdd, m.backgroundAdd})
        connect(add, &QAction::triggered, this, &TFormMain::addUserPictures);
    for (QAction *remove : {m.userDelete, m.backgroundDelete})
        connect(remove, &QAction::triggered, this, &TFormMain::removeUserPicture);
    for (QAction *clear : {m.userClear, m.backgroundClear})
        connect(clear, &QAction::triggered, this, &TFormMain::clearUserSet);
    for (QAction *save : {m.userSaveCopy, m.gameSaveCopy})
        connect(save, &QAction::triggered, this, &TFormMain::userSaveCopyClick);
    for (QAction *copy : {m.userCopy, m.gameCopy})
        connect(copy, &QAction::triggered, this, &TFormMain::userCopyClick);

    m_gridInput = new GridInput(m_cardGrid);
    m_gridInput->ownsMenu = [this](int index) { return ownsGridMenu(index); };
    m_gridInput->dragAllowed = [this] { return m_cardGrid->view().kind == ViewUserSet; };
    connect(m_gridInput, &GridInput::pressed, this, &TFormMain::gridPressed);
    connect(m_gridInput, &GridInput::menuRequested, this, &TFormMain::gridMenuRequested);
    connect(m_gridInput, &GridInput::dropped, this, &TFormMain::userPictureDropped);
    // Edge scrolling runs during a drag whatever AutoScroll says.
    connect(m_gridInput, &GridInput::dragStarted, m_timerBounds, qOverload<>(&QTimer::start));
    connect(m_gridInput, &GridInput::dragEnded, this, [this] {
        if (!m_session.settings().AutoScroll)
            m_timerBounds->stop();
    });
    connect(m_cardGrid, &CardGrid::slotDoubleClicked, this, &TFormMain::userSlotDoubleClicked);
    connect(m_navBar, &NavBar::userSetClicked, this, &TFormMain::navBarUserSetClicked);
}

void TFormMain::reportUserSetsDamage()
{
    if (m_session.userSets().damaged())
        Messages::error(this, m_session.userSetsDamage());
}

void TFormMain::buildUserGroup()
{
    const UserSets &sets = m_session.userSets();
    const Catalogue &catalogue = m_session.catalogue();
    NavBar::UserGroup group;
    group.caption = sets.caption;
    for (int i = 0; i < sets.count(); ++i) {
        group.names.append(sets.sets.at(i).name);
        group.hints.append(sets.presenceHint(i, m_session.settings().ScanDir));
    }
    group.icon = catalogue.groupIcons.value(catalogue.userIconIndex);
    group.expanded = m_session.settings().UserSetExpanded;
    m_navBar->setUserGroup(group);
}

bool TFormMain::isUserSetShown(int index) const
{
    const Settings &s = m_session.settings();
    return s.ViewKind == ViewUserSet && m_cardGrid->view().kind == ViewUserSet && s.UserSetIndex == index;
}

void TFormMain::showUserSet(int index, bool force)
{
    UserSets &sets = m_session.userSets();
    if (sets.isEmpty())
        return;
    index = sets.clampIndex(index);
    if (!force && isUserSetShown(index))
        return;
    m_userPosition = -1;
    const UserSet &set = sets.sets.at(index);
    ViewBuilder builder(m_session, m_session.fileResolver());
    showView(builder.userSetView(index, set.name, set.paths));
    refreshUserSetHint(index);
}

void TFormMain::refreshUserSetHint(int index)
{
    m_navBar->setUserItemHint(index, m_session.userSets().presenceHint(index, m_session.settings().ScanDir));
}

// "# 1", "# 2", ... in the set's order, each slot knowing its position again.
void TFormMain::renumberUserSlots()
{
    const bool withName = m_session.settings().AddFileNameToHint;
    for (int i = 0; i < m_cardGrid->slotCount(); ++i) {
        const QString name = m_cardGrid->view().cards.at(i).cardName;
        m_cardGrid->setSlotHint(i, u"# "_s + QString::number(i + 1) + (withName ? u"\r"_s + name : QString()), i);
    }
}

void TFormMain::navBarUserSetClicked(int index)
{
    if (isUserSetShown(index))
        return;
    recordCurrentView();
    showUserSet(index);
}

void TFormMain::gridPressed(int index, Qt::MouseButton, Qt::KeyboardModifiers modifiers)
{
    m_userPressedSlot = index;
    m_ctrlPressed = modifiers & Qt::ControlModifier;
    if (index < 0)
        m_userPosition = -1;
    else if (m_cardGrid->view().kind == ViewUserSet)
        m_userPosition = index;
}

// My sets' menus: every slot of a user set view, user pictures in game views, and the
// background of every view; catalogue cards have the card menu.
bool TFormMain::ownsGridMenu(int index) const
{
    if (index < 0 || m_cardGrid->view().kind == ViewUserSet)
        return true;
    return m_cardGrid->view().cards.value(index).role == SlotRole::UserPicture;
}

void TFormMain::gridMenuRequested(int index, const QPoint &globalPos)
{
    const int kind = m_cardGrid->view().kind;
    const UserSet *set = m_session.userSets().set(m_session.settings().UserSetIndex);
    if (index >= 0)
        m_userPressedSlot = index;  // a menu from the keyboard comes without a press
    if (index >= 0 && m_cardGrid->slotLoaded(index)) {
        if (kind == ViewUserSet && set) {
            m_userSetMenus->prepareUser(m_cardGrid->view().cards.at(index).cardName,
                                        m_session.settings().ShowUserCardByGame, int(set->paths.size()));
            m_userSetMenus->user->popup(globalPos);
            return;
        }
        if (kind == ViewGame) {
            m_userSetMenus->gameGamePage->setEnabled(!gamePageUrl(m_cardGrid->view().key).isEmpty());
            m_userSetMenus->userGame->popup(globalPos);
            return;
        }
    }
    UserSetMenus::Background state;
    state.viewKind = kind;
    state.picturePressed = kind == ViewUserSet && m_userPosition >= 0;
    state.setEmpty = !set || set->paths.isEmpty();
    state.setFull = set && set->paths.size() >= UserSets::MaxPictures;
    m_userSetMenus->prepareBackground(state);
    m_userSetMenus->background->popup(globalPos);
}

QString TFormMain::pressedPictureFile() const
{
    return m_cardGrid->view().cards.value(m_userPressedSlot).file;
}

void TFormMain::userAllGameClick()
{
    const QString name = m_cardGrid->view().cards.value(m_userPressedSlot).cardName;
    if (!IsCardFileName(name))
        return;
    recordCurrentView();
    showGame(GameIdOf(name));
}

// "Перейти к сету" on a user picture in a game view: the set that holds it, after the menu closed.
void TFormMain::userGoToSetClick()
{
    const int set = m_cardGrid->view().cards.value(m_userPressedSlot).source;
    QMetaObject::invokeMethod(
        this,
        [this, set] {
            recordCurrentView();
            showUserSet(set);
        },
        Qt::QueuedConnection);
}

void TFormMain::userGamePageClick()
{
    const CardSlot slot = m_cardGrid->view().cards.value(m_userPressedSlot);
    openGamePage(m_cardGrid->view().kind == ViewGame ? m_cardGrid->view().key : GameIdOf(slot.cardName));
}

void TFormMain::userSaveCopyClick()
{
    const QString file = pressedPictureFile();
    if (!file.isEmpty())
        saveCardCopy(this, file);
}

void TFormMain::userCopyClick()
{
    copyPicture(m_cardGrid->pixmap(m_userPressedSlot).toImage());
}

void TFormMain::addUserPictures()
{
    const int index = m_session.settings().UserSetIndex;
    const Settings &s = m_session.settings();
    QFileDialog dialog(this, u"Добавить картинки"_s, s.ScanDir);
    dialog.setObjectName(u"OpenDialogUser"_s);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(u"Рисунки JPEG (*.jpg)"_s);
    dialog.setDefaultSuffix(u"jpg"_s);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const UserAddReport report
        = m_session.userSets().addPictures(index, dialog.selectedFiles(), m_session.settings().ScanDir);
    collectionsChanged();
    showUserSet(index, true);
    if (s.ConfirmUserAdd)
        Messages::show(this, report.text(), u"Добавление картинок"_s, QMessageBox::NoIcon);
}

void TFormMain::removeUserPicture()
{
    const int index = m_session.settings().UserSetIndex;
    const int position = m_userPosition;
    if (!m_session.userSets().removePicture(index, position))
        return;
    collectionsChanged();
    m_userPosition = -1;
    if (m_cardGrid->isLoading()) {
        showUserSet(index, true);  // the pictures still on their way belong to the old order
        return;
    }
    m_cardGrid->removeSlot(position);
    refreshUserSetHint(index);
    updateTitle();
    renumberUserSlots();
}

void TFormMain::clearUserSet()
{
    const int index = m_session.settings().UserSetIndex;
    const UserSet *set = m_session.userSets().set(index);
    if (!set)
        return;
    if (!Messages::ask(this, u"Действительно очистить сет '"_s + set->name + u"'?"_s, u"Удаление"_s))
        return;
    m_session.userSets().clear(index);
    collectionsChanged();
    showUserSet(index, true);
}

void TFormMain::userPictureDropped(int from, int to)
{
    const int index = m_session.settings().UserSetIndex;
    if (m_cardGrid->view().kind != ViewUserSet || !m_session.userSets().movePicture(index, from, to))
        return;
    collectionsChanged();
    if (m_cardGrid->isLoading()) {
        showUserSet(index, true);
        return;
    }
    m_cardGrid->moveSlot(from, to);
    renumberUserSlots();
}

// Ctrl removes the picture whatever GoDblClick says; otherwise a card-named picture goes to its
// game, and a user picture in a game view to its set. The jump waits until the double-click has
// been handled.
void TFormMain::userSlotDoubleClicked(int index)
{
    const CardSlot slot = m_cardGrid->view().cards.value(index);
    const int kind = m_cardGrid->view().kind;
    if (kind == ViewUserSet && m_ctrlPressed) {
        m_userPosition = index;
        QMetaObject::invokeMethod(this, &TFormMain::removeUserPicture, Qt::QueuedConnection);
        return;
    }
    if (!m_session.settings().GoDblClick)
        return;
    if (kind == ViewUserSet && slot.role == SlotRole::UserSetPicture && IsCardFileName(slot.cardName)) {
        QMetaObject::invokeMethod(
            this,
            [this, game = GameIdOf(slot.cardName)] {
                recordCurrentView();
                showGame(game);
            },
            Qt::QueuedConnection);
    } else if (kind == ViewGame && slot.role == SlotRole::UserPicture) {
        QMetaObject::invokeMethod(
            this,
            [this, set = slot.source] {
                recordCurrentView();
                showUserSet(set);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace Pictora
