/*
 * Connects the user set menus and the grid's mouse input to the session's user sets, turning menu
 * choices, drops and double-clicks into edits, undo records and view requests. gridPressed and
 * gridMenuRequested store the pressed slot in m_pressedSlot, and in user set views the set
 * position in m_position; the menu handlers read these later. Each edit changes UserSets, records
 * a CollectionEdit and emits collectionsChanged. It then patches the grid in place, or asks for a
 * rebuilt view while pictures are still loading. Jumps to other views are queued.
 */
#include "gui/usersets/usersetscontroller.h"

#include "core/catalogue/cardname.h"
#include "core/session/session.h"
#include "core/session/settingschange.h"
#include "core/views/cardcommands.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/collections/cardcopy.h"
#include "gui/collections/newentrydialog.h"
#include "gui/common/messages.h"
#include "gui/navbar/navbar.h"
#include "gui/usersets/gridinput.h"
#include "gui/usersets/usersetmenus.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// What the status bar says after pictures were chosen for a set.
QString addNotice(const UserAddReport &report, const QString &setName)
{
    const QString quoted = u"«"_s + setName + u"»"_s;
    // Order matters: any added picture wins, and "already there" needs every selected file to be a
    // duplicate. With 3 selected, 2 already there and 1 refused for a full set, the result is the
    // set-full message.
    if (report.added > 0)
        return u"Добавлено в "_s + quoted;
    if (report.selected > 0 && report.alreadyThere == report.selected)
        return u"Уже есть в "_s + quoted;
    if (report.setFull > 0)
        return u"Не добавлено в "_s + quoted + u": сет заполнен"_s;
    // Also reached when nothing was selected at all.
    return u"Не добавлено в "_s + quoted;
}

}  // namespace

UserSetsController::UserSetsController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts)
{
    setObjectName(u"UserSetsController"_s);
    // UserSetMenus is a plain class, not a QObject, so the destructor deletes it explicitly.
    m_menus = new UserSetMenus(m_parts.window, m_parts.selectGame, m_parts.edits);
    UserSetMenus &m = *m_menus;
    connect(m.userAllGame, &QAction::triggered, this, &UserSetsController::allOfGame);
    connect(m.userGamePage, &QAction::triggered, this, &UserSetsController::openGamePage);
    connect(m.gameGamePage, &QAction::triggered, this, &UserSetsController::openGamePage);
    connect(m.gameGoToSet, &QAction::triggered, this, &UserSetsController::goToSet);
    // The picture menu and the background menu share one handler per command. The handlers work
    // from the current UserSetIndex and m_position, not from which menu fired.
    for (QAction *add : {m.userAdd, m.backgroundAdd})
        connect(add, &QAction::triggered, this, &UserSetsController::addPictures);
    for (QAction *remove : {m.userDelete, m.backgroundDelete})
        connect(remove, &QAction::triggered, this, &UserSetsController::removePicture);
    for (QAction *clear : {m.userClear, m.backgroundClear})
        connect(clear, &QAction::triggered, this, &UserSetsController::clearUserSet);
    connect(m.newSet, &QAction::triggered, this, &UserSetsController::newUserSet);
    connect(m.backgroundClearCollection, &QAction::triggered, this, &UserSetsController::clearCollectionRequested);
    for (QAction *save : {m.userSaveCopy, m.gameSaveCopy})
        connect(save, &QAction::triggered, this, &UserSetsController::saveCopy);
    // Copy takes the pixmap of the last pressed slot at the moment the action fires.
    for (QAction *copy : {m.userCopy, m.gameCopy})
        connect(copy, &QAction::triggered, this,
                [this] { copyPicture(m_parts.cardGrid->pixmap(m_pressedSlot).toImage()); });

    CardGrid *grid = m_parts.cardGrid;
    m_gridInput = new GridInput(grid);
    m_gridInput->ownsMenu = [this](int index) { return ownsGridMenu(index); };
    // dragAllowed looks at the grid's current view each time it is called, so only user set views
    // allow reordering.
    m_gridInput->dragAllowed = [grid] { return grid->view().kind == ViewUserSet; };
    connect(m_gridInput, &GridInput::pressed, this, &UserSetsController::gridPressed);
    connect(m_gridInput, &GridInput::menuRequested, this, &UserSetsController::gridMenuRequested);
    connect(m_gridInput, &GridInput::dropped, this, &UserSetsController::pictureDropped);
    connect(m_gridInput, &GridInput::dragStarted, this, &UserSetsController::dragStarted);
    connect(m_gridInput, &GridInput::dragEnded, this, &UserSetsController::dragEnded);
    connect(grid, &CardGrid::slotDoubleClicked, this, &UserSetsController::slotDoubleClicked);
    // A click on a user set in the panel becomes a plain view request for that set.
    connect(m_parts.navBar, &NavBar::userSetClicked, this,
            [this](int index) { emit viewRequested(ViewRequest::userSet(index)); });
}

UserSetsController::~UserSetsController()
{
    delete m_menus;
}

void UserSetsController::reportDamage()
{
    if (m_session.userSets().damaged())
        Messages::error(m_parts.window, m_session.userSetsDamage());
}

void UserSetsController::buildUserGroup()
{
    const UserSets &sets = m_session.userSets();
    const Catalogue &catalogue = m_session.catalogue();
    NavBar::UserGroup group;
    group.caption = sets.caption;
    for (int i = 0; i < sets.count(); ++i) {
        group.names.append(sets.sets.at(i).name);
        // Each hint depends on ScanDir, which is why applySettings rebuilds the group when ScanDir
        // changes.
        group.hints.append(sets.presenceHint(i, m_session.settings().ScanDir));
    }
    group.icon = catalogue.groupIcons.value(catalogue.userIconIndex);
    group.expanded = m_session.settings().UserSetExpanded;
    m_parts.navBar->setUserGroup(group);
}

void UserSetsController::applySettings(const SettingsChange &change)
{
    // Other settings changes leave the panel's user group as it is.
    if (change.listsReplaced || change.hasAny(&Settings::ScanDir, &Settings::UserSetExpanded))
        buildUserGroup();
}

void UserSetsController::viewShown(int kind, const QString &key)
{
    if (kind != ViewUserSet)
        return;
    // A freshly shown user set view has no pressed picture, so the background menu hides Delete
    // until a picture is pressed.
    m_position = -1;
    // The key holds the set index as text; a key that is not a number gives 0 through toInt.
    refreshUserSetHint(key.toInt());
}

bool UserSetsController::userSetShown() const
{
    return m_parts.cardGrid->view().kind == ViewUserSet;
}

void UserSetsController::refreshUserSetHint(int index)
{
    m_parts.navBar->setUserItemHint(index,
                                    m_session.userSets().presenceHint(index, m_session.settings().ScanDir));
}

// "# 1", "# 2", ... in the set's order, each slot knowing its position again.
void UserSetsController::renumberUserSlots()
{
    CardGrid *grid = m_parts.cardGrid;
    const bool withName = m_session.settings().AddFileNameToHint;
    for (int i = 0; i < grid->slotCount(); ++i) {
        const QString name = grid->view().cards.at(i).cardName;
        // Slot 2 gets "# 3", followed by "\r" and the card name when AddFileNameToHint is on. The
        // last argument tells the slot its position again after removals and moves.
        grid->setSlotHint(i, u"# "_s + QString::number(i + 1) + (withName ? u"\r"_s + name : QString()), i);
    }
}

void UserSetsController::gridPressed(int index, Qt::MouseButton, Qt::KeyboardModifiers modifiers)
{
    m_pressedSlot = index;
    // Kept for the double-click that may follow this press.
    m_ctrlPressed = modifiers & Qt::ControlModifier;
    // A picture press in a view other than a user set view leaves m_position unchanged.
    if (index < 0)
        m_position = -1;
    else if (userSetShown())
        m_position = index;
}

// My sets' menus: every slot of a user set view, user pictures in game views, and the
// background of every view; catalogue cards have the card menu.
bool UserSetsController::ownsGridMenu(int index) const
{
    // The background and every slot of a user set view belong to these menus; in other views only
    // user pictures do.
    if (index < 0 || userSetShown())
        return true;
    return m_parts.cardGrid->view().cards.value(index).role == SlotRole::UserPicture;
}

void UserSetsController::gridMenuRequested(int index, const QPoint &globalPos)
{
    const CardGrid *grid = m_parts.cardGrid;
    const int kind = grid->view().kind;
    // set is null when UserSetIndex names no set; the checks below then treat the set as empty.
    const UserSet *set = m_session.userSets().set(m_session.settings().UserSetIndex);
    if (index >= 0)
        m_pressedSlot = index;  // a menu from the keyboard comes without a press
    m_menus->prepareNewSet(!m_session.userSets().isFull());
    // A slot whose picture has not loaded falls through to the background menu, as does a user set
    // view without a set.
    if (index >= 0 && grid->slotLoaded(index)) {
        if (kind == ViewUserSet && set) {
            m_menus->prepareUser(grid->view().cards.at(index).cardName, m_session.settings().ShowUserCardByGame,
                                 int(set->paths.size()));
            m_menus->user->popup(globalPos);
            return;
        }
        if (kind == ViewGame) {
            // In a game view the view key is the game id.
            m_menus->gameGamePage->setEnabled(!gamePageUrl(grid->view().key).isEmpty());
            m_menus->userGame->popup(globalPos);
            return;
        }
    }
    UserSetMenus::Background state;
    state.viewKind = kind;
    // Relies on m_position, which only a picture press in a user set view sets.
    state.picturePressed = kind == ViewUserSet && m_position >= 0;
    state.setEmpty = !set || set->paths.isEmpty();
    state.setFull = set && set->paths.size() >= UserSets::MaxPictures;
    // Always true outside collection views, which hides "Очистить коллекцию" there.
    state.collectionEmpty
        = kind != ViewCollection || m_session.favorites().cards(m_session.settings().FavoriteIndex).isEmpty();
    m_menus->prepareBackground(state);
    m_menus->background->popup(globalPos);
}

QString UserSetsController::pressedPictureFile() const
{
    // QList::value gives a default slot for -1 or an out-of-range index, so the file is empty
    // then; saveCopy checks for that.
    return m_parts.cardGrid->view().cards.value(m_pressedSlot).file;
}

void UserSetsController::allOfGame()
{
    const QString name = m_parts.cardGrid->view().cards.value(m_pressedSlot).cardName;
    // Pictures whose names are not card names are ignored.
    if (IsCardFileName(name))
        emit viewRequested(ViewRequest::game(GameIdOf(name)));
}

// "Перейти к сету" on a user picture in a game view: the set that holds it, after the menu closed.
void UserSetsController::goToSet()
{
    ViewRequest request = ViewRequest::userSet(m_parts.cardGrid->view().cards.value(m_pressedSlot).source);
    request.force = true;
    // Queued so the request is emitted after the menu action's trigger has returned.
    QMetaObject::invokeMethod(this, [this, request] { emit viewRequested(request); }, Qt::QueuedConnection);
}

void UserSetsController::openGamePage()
{
    const ViewContent &view = m_parts.cardGrid->view();
    // A game view uses its own key; a user set view takes the game id from the pressed picture's
    // card name.
    Pictora::openGamePage(view.kind == ViewGame ? view.key : GameIdOf(view.cards.value(m_pressedSlot).cardName));
}

void UserSetsController::saveCopy()
{
    const QString file = pressedPictureFile();
    if (!file.isEmpty())
        saveCardCopy(m_parts.window, file);
}

void UserSetsController::addPictures()
{
    const int index = m_session.settings().UserSetIndex;
    const Settings &s = m_session.settings();
    QFileDialog dialog(m_parts.window, u"Добавить картинки"_s, s.ScanDir);
    dialog.setObjectName(u"OpenDialogUser"_s);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(u"Рисунки JPEG (*.jpg)"_s);
    dialog.setDefaultSuffix(u"jpg"_s);
    dialog.setWindowModality(Qt::ApplicationModal);
    // A cancelled dialog changes nothing and shows no notice.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new paths are taken as the tail after the old size: with 5 before and 3 added,
    // paths.mid(5) holds the 3 added.
    const qsizetype before = m_session.userSets().set(index) ? m_session.userSets().set(index)->paths.size() : 0;
    const UserAddReport report = m_session.userSets().addPictures(index, dialog.selectedFiles(), s.ScanDir);
    if (report.added > 0) {
        const UserSet *set = m_session.userSets().set(index);
        recordEdit(CollectionEdit::added(CollectionEdit::List::UserSet, m_session.userSets().clampIndex(index),
                                         set->name, set->paths.mid(before)));
    }
    emit collectionsChanged();
    // The view is rebuilt even when nothing was added.
    emit viewRequested(ViewRequest::userSet(index).rebuilt());
    if (const UserSet *set = m_session.userSets().set(index))
        emit notice(addNotice(report, set->name));
    // The full report appears only when ConfirmUserAdd is on; the status bar notice is always sent
    // while the set exists.
    if (s.ConfirmUserAdd)
        Messages::show(m_parts.window, report.text(), u"Добавление картинок"_s, QMessageBox::NoIcon);
}

void UserSetsController::newUserSet()
{
    UserSets &sets = m_session.userSets();
    // No dialog when no more sets fit.
    if (sets.isFull())
        return;
    QStringList names;
    for (const UserSet &set : std::as_const(sets.sets))
        names.append(set.name);
    const QString name = NewEntryDialog::ask(NewEntryDialog::UserSet, names, m_parts.window);
    // An empty name ends the command without creating a set.
    if (name.isEmpty())
        return;
    // The new set goes last, so its index is count() - 1 for the undo record and the view request.
    sets.sets.append({name, {}});
    recordEdit(CollectionEdit::created(CollectionEdit::List::UserSet, sets.count() - 1, name));
    emit collectionsChanged();
    // Rebuilt because the panel's group lists the set names.
    buildUserGroup();
    emit viewRequested(ViewRequest::userSet(sets.count() - 1));
}

void UserSetsController::removePicture()
{
    const int index = m_session.settings().UserSetIndex;
    const int position = m_position;
    const UserSet *set = m_session.userSets().set(index);
    // The path is read before the removal, which drops it from the set.
    const QString path = set ? set->paths.value(position) : QString();
    // When the removal reports failure, nothing is recorded, emitted or changed on the grid.
    if (!m_session.userSets().removePicture(index, position))
        return;
    recordEdit(CollectionEdit::removed(CollectionEdit::List::UserSet, m_session.userSets().clampIndex(index), set->name,
                                       position, path));
    emit collectionsChanged();
    m_position = -1;
    CardGrid *grid = m_parts.cardGrid;
    // While loading, a rebuild replaces patching the grid.
    if (grid->isLoading()) {
        // The pictures still on their way belong to the old order.
        emit viewRequested(ViewRequest::userSet(index).rebuilt());
        return;
    }
    // The slot is removed in place, then renumbered so the numbers close the gap: removing the
    // second of "# 1", "# 2", "# 3" leaves "# 1", "# 2".
    grid->removeSlot(position);
    refreshUserSetHint(index);
    emit viewEdited();
    renumberUserSlots();
}

void UserSetsController::clearUserSet()
{
    const int index = m_session.settings().UserSetIndex;
    const UserSet *set = m_session.userSets().set(index);
    if (!set)
        return;
    // Nothing happens unless the user confirms.
    if (!Messages::askToRemove(m_parts.window, u"Действительно очистить сет '"_s + set->name + u"'?"_s, u"Удаление"_s))
        return;
    // Name and paths are copied before clear() empties the set, for the undo record.
    const QString name = set->name;
    const QStringList paths = set->paths;
    m_session.userSets().clear(index);
    // Clearing an empty set records no edit but still rebuilds the view.
    if (!paths.isEmpty())
        recordEdit(CollectionEdit::cleared(CollectionEdit::List::UserSet, m_session.userSets().clampIndex(index), name,
                                           paths));
    emit collectionsChanged();
    emit viewRequested(ViewRequest::userSet(index).rebuilt());
}

void UserSetsController::recordEdit(const CollectionEdit &edit)
{
    m_session.editHistory().record(edit);
}

void UserSetsController::pictureDropped(int from, int to)
{
    const int index = m_session.settings().UserSetIndex;
    const UserSet *set = m_session.userSets().set(index);
    // Read before the move, so the record names the picture that moved.
    const QString path = set ? set->paths.value(from) : QString();
    // A drop outside a user set view, or a move that fails, changes nothing.
    if (!userSetShown() || !m_session.userSets().movePicture(index, from, to))
        return;
    recordEdit(CollectionEdit::moved(CollectionEdit::List::UserSet, m_session.userSets().clampIndex(index), set->name,
                                     from, to, path));
    emit collectionsChanged();
    if (m_parts.cardGrid->isLoading()) {
        emit viewRequested(ViewRequest::userSet(index).rebuilt());
        return;
    }
    // The slot is moved in place and renumbered so the "# n" hints follow the new order.
    m_parts.cardGrid->moveSlot(from, to);
    renumberUserSlots();
}

// Ctrl removes the picture whatever GoDblClick says; otherwise a card-named picture goes to its
// game, and a user picture in a game view to its set. The jump waits until the double-click has
// been handled.
void UserSetsController::slotDoubleClicked(int index)
{
    const CardSlot slot = m_parts.cardGrid->view().cards.value(index);
    const int kind = m_parts.cardGrid->view().kind;
    // The removal is queued so it runs after the double-click has been handled, with m_position
    // pointing at the clicked slot.
    if (kind == ViewUserSet && m_ctrlPressed) {
        m_position = index;
        QMetaObject::invokeMethod(this, &UserSetsController::removePicture, Qt::QueuedConnection);
        return;
    }
    // With GoDblClick off there is no jump.
    if (!m_session.settings().GoDblClick)
        return;
    ViewRequest request;
    // Only a user set picture with a card name (to its game) or a user picture in a game view (to
    // its set) jumps; anything else returns.
    if (kind == ViewUserSet && slot.role == SlotRole::UserSetPicture && IsCardFileName(slot.cardName))
        request = ViewRequest::game(GameIdOf(slot.cardName));
    else if (kind == ViewGame && slot.role == SlotRole::UserPicture)
        request = ViewRequest::userSet(slot.source);
    else
        return;
    request.force = true;
    QMetaObject::invokeMethod(this, [this, request] { emit viewRequested(request); }, Qt::QueuedConnection);
}

}  // namespace Pictora
