/*
 * Wires the favourites actions, the card grid's slot signals and the navigation bar's popup menu
 * to edits of the session's favourite collections. A press on a slot remembers that slot and its
 * card. The card menu, its commands, double-click and drag-and-drop then act on the remembered
 * card. Each edit goes through Favorites, is recorded for Undo and announced by
 * collectionsChanged. After that the grid is patched in place, or a fresh view is requested.
 */
#include "gui/collections/collectionscontroller.h"

#include "core/catalogue/cardname.h"
#include "core/files/paths.h"
#include "core/session/session.h"
#include "core/views/cardcommands.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/collections/addtoentry.h"
#include "gui/collections/cardcopy.h"
#include "gui/collections/favoritesmenu.h"
#include "gui/collections/newentrydialog.h"
#include "gui/common/messages.h"
#include "gui/mainwindow/mainactions.h"
#include "gui/navbar/navbar.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

CollectionsController::CollectionsController(Session &session, const Parts &parts, QObject *parent)
    : QObject(parent), m_session(session), m_parts(parts)
{
    setObjectName(u"CollectionsController"_s);
    const MainActions &a = *m_parts.actions;
    connect(a.favorites, &QAction::triggered, this, &CollectionsController::showNextCollection);
    connect(a.menuFavorites, &QMenu::aboutToShow, this, &CollectionsController::fillFavoritesMenu);
    // The menu reports every entry it holds, favoriteNew included, which has its own handler. The
    // other entries carry their collection index as data.
    connect(a.menuFavorites, &QMenu::triggered, this, [this](QAction *entry) {
        if (entry != m_parts.actions->favoriteNew)
            emit viewRequested(ViewRequest::collection(entry->data().toInt()));
    });
    connect(a.favoriteNew, &QAction::triggered, this, &CollectionsController::newCollection);

    CardGrid *grid = m_parts.cardGrid;
    connect(grid, &CardGrid::slotPressed, this, &CollectionsController::slotPressed);
    connect(grid, &CardGrid::slotMenuRequested, this, &CollectionsController::showCardMenu);
    connect(grid, &CardGrid::slotDropped, this, &CollectionsController::cardDropped);
    connect(grid, &CardGrid::slotDoubleClicked, this, &CollectionsController::cardDoubleClicked);
    connect(a.allFromGame, &QAction::triggered, this,
            [this] { emit viewRequested(ViewRequest::game(GameIdOf(pressedCardName()))); });
    connect(a.goToSet, &QAction::triggered, this, &CollectionsController::goToSet);
    connect(a.openGamePage, &QAction::triggered, this, [this] { openGamePage(GameIdOf(pressedCardName())); });
    connect(a.favoriteRemove, &QAction::triggered, this, [this] { removeFromCollection(pressedCardName()); });
    connect(a.favoriteClear, &QAction::triggered, this, &CollectionsController::clearCollection);
    connect(a.saveCopy, &QAction::triggered, this, [this] {
        if (m_pressedCard.source >= 0)
            saveCardCopy(m_parts.window, m_pressedCard.file);
    });
    connect(a.copyPicture, &QAction::triggered, this,
            [this] { copyPicture(m_parts.cardGrid->slotPicture(m_pressedSlot)); });
    // Each AddToEntry is a child of its action and lives as long as it does.
    m_addToCard = new AddToEntry(a.favoriteAdd, AddToEntry::OneCard);
    connect(m_addToCard, &AddToEntry::chosen, this, &CollectionsController::addPressedCard);

    // The navigation bar's entries are found by object name. If any one is missing, the add-all
    // entries stay null and the popup hook is never connected, so prepareNavBarMenu cannot run on
    // null entries.
    auto *panelMenu = m_parts.navBar->findChild<QMenu *>(u"BarPopupMenuNavBar"_s);
    auto *rare = m_parts.navBar->findChild<QAction *>(u"NAddAllRare"_s);
    auto *unique = m_parts.navBar->findChild<QAction *>(u"NAddAllUnique"_s);
    if (panelMenu && rare && unique) {
        m_addAllRare = new AddToEntry(rare, AddToEntry::AllRare);
        m_addAllUnique = new AddToEntry(unique, AddToEntry::AllUnique);
        connect(panelMenu, &QMenu::aboutToShow, this, &CollectionsController::prepareNavBarMenu);
        connect(m_addAllRare, &AddToEntry::chosen, this, [this](int c) { addAllOfRarity(RarityRare, c); });
        connect(m_addAllUnique, &AddToEntry::chosen, this, [this](int c) { addAllOfRarity(RarityUnique, c); });
    }
}

void CollectionsController::reportDamage()
{
    if (!m_session.favoritesDamage().isEmpty())
        Messages::error(m_parts.window, m_session.favoritesDamage());
}

bool CollectionsController::collectionShown(int index) const
{
    const Settings &s = m_session.settings();
    // The settings and the grid's current view must both say collection.
    return s.ViewKind == ViewCollection && s.FavoriteIndex == index
        && m_parts.cardGrid->view().kind == ViewCollection;
}

void CollectionsController::showNextCollection()
{
    const Settings &s = m_session.settings();
    if (s.ViewKind != ViewCollection) {
        emit viewRequested(ViewRequest::collection(0));
        return;
    }
    // With three collections and the third shown, (2 + 1) % 3 = 0 wraps back to the first.
    emit viewRequested(ViewRequest::collection((s.FavoriteIndex + 1) % m_session.favorites().count()));
}

void CollectionsController::fillFavoritesMenu()
{
    const Settings &s = m_session.settings();
    // -1 marks no current collection when another kind of view is shown.
    Pictora::fillFavoritesMenu(m_parts.actions->menuFavorites, m_session.favorites(), s.ShowFavCount,
                               s.ViewKind == ViewCollection ? s.FavoriteIndex : -1, m_parts.actions->favoriteNew);
}

void CollectionsController::slotPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Stored on every press, even one ignored below, so a later double-click sees the modifiers of
    // the latest press.
    m_ctrlPressed = modifiers & Qt::ControlModifier;
    const bool collection = m_parts.cardGrid->view().kind == ViewCollection;
    // A right press counts in any view, and a left press only in a collection view. A press that
    // does not count leaves the previously remembered card in place.
    if (index < 0 || !(button == Qt::RightButton || (button == Qt::LeftButton && collection)))
        return;
    const CardSlot &slot = m_parts.cardGrid->view().cards.at(index);
    if (slot.role != SlotRole::CatalogueCard && slot.role != SlotRole::CollectionCard)
        return;
    m_pressedSlot = index;
    m_pressedCard = slot;
}

QString CollectionsController::pressedCardName() const
{
    if (m_pressedCard.source < 0)
        return {};
    // source indexes the scan's found card paths; QList::value yields an empty path for an index
    // out of range.
    return Paths::fileNameOf(m_session.scanResults().foundCards().value(m_pressedCard.source));
}

void CollectionsController::showCardMenu(int index, const QPoint &globalPos)
{
    const ViewContent &view = m_parts.cardGrid->view();
    // Only the slot of the last counted press gets a menu, so the commands, which read
    // m_pressedCard, act on the card under the menu.
    if (index < 0 || index >= view.cards.size() || index != m_pressedSlot)
        return;
    // My sets' slots and pictures have menus of their own.
    const SlotRole role = view.cards.at(index).role;
    if (role != SlotRole::CatalogueCard && role != SlotRole::CollectionCard)
        return;
    const QString name = pressedCardName();
    m_parts.actions->showCardMenu(cardMenuState(view.kind, !name.isEmpty(), GameIdOf(name), view.key));
    // The add entry is rebuilt only for an owned card outside collection views, marking the
    // collections that already hold it.
    if (!name.isEmpty() && view.kind != ViewCollection)
        m_addToCard->rebuild(m_session.favorites(), name);
    m_parts.actions->menuImage->popup(globalPos);
}

void CollectionsController::goToSet()
{
    const QString &hint = m_pressedCard.hint;
    // The set name is the part of the hint before the first carriage return. For "Alpha\rrest" the
    // request gets "Alpha"; a hint without one gives an empty name.
    emit viewRequested(ViewRequest::set(hint.contains(u'\r') ? hint.section(u'\r', 0, 0) : QString()));
}

void CollectionsController::addPressedCard(int collection)
{
    const QString name = pressedCardName();
    if (name.isEmpty())
        return;
    Favorites &favorites = m_session.favorites();
    const QString quoted = u"«"_s + favorites.name(collection) + u"»"_s;
    // Adding a card a collection already holds is reported, not repeated.
    if (favorites.contains(collection, name)) {
        emit notice(u"Уже есть в "_s + quoted);
        return;
    }
    favorites.add(collection, name);
    // add returns nothing, so a second check tells a full collection from a success.
    if (!favorites.contains(collection, name)) {
        emit notice(u"Не добавлено в "_s + quoted + u": коллекция заполнена"_s);
        return;
    }
    recordEdit(CollectionEdit::added(CollectionEdit::List::Favorite, collection, favorites.name(collection), {name}));
    emit collectionsChanged();
    emit notice(u"Добавлено в "_s + quoted);
}

void CollectionsController::newCollection()
{
    Favorites &favorites = m_session.favorites();
    // A full list of collections gets no dialog.
    if (favorites.isFull())
        return;
    QStringList names;
    for (const FavoriteCollection &c : favorites.collections())
        names.append(c.name);
    // The dialog is handed the existing names; an empty answer means cancelled.
    const QString name = NewEntryDialog::ask(NewEntryDialog::Collection, names, m_parts.window);
    if (name.isEmpty())
        return;
    // The whole list is replaced with the new empty collection appended, so its index is count() -
    // 1.
    QList<FavoriteCollection> collections = favorites.collections();
    collections.append({name, {}});
    favorites.replace(collections);
    recordEdit(CollectionEdit::created(CollectionEdit::List::Favorite, favorites.count() - 1, name));
    emit collectionsChanged();
    emit viewRequested(ViewRequest::collection(favorites.count() - 1));
}

void CollectionsController::removeFromCollection(const QString &card)
{
    if (card.isEmpty() || m_parts.cardGrid->view().kind != ViewCollection)
        return;
    const int index = m_session.settings().FavoriteIndex;
    // remove returns the card's position in the collection, or a negative value when it is absent.
    // The same position is the grid slot dropped below.
    const int position = m_session.favorites().remove(index, card);
    if (position < 0)
        return;
    recordEdit(CollectionEdit::removed(CollectionEdit::List::Favorite, index, m_session.favorites().name(index),
                                       position, card));
    emit collectionsChanged();
    m_parts.cardGrid->removeSlot(position);
    // The slot is gone, so the remembered index is cleared and a menu request for a stale slot is
    // refused.
    m_pressedSlot = -1;
    emit viewEdited();
}

// Ctrl with a double-click removes a card from the collection on screen.
void CollectionsController::cardDoubleClicked(int index)
{
    if (!m_ctrlPressed || m_parts.cardGrid->view().kind != ViewCollection || index < 0)
        return;
    // The grid is still handling the double-click; the slot goes once it is done.
    QMetaObject::invokeMethod(
        this, [this] { removeFromCollection(pressedCardName()); }, Qt::QueuedConnection);
}

void CollectionsController::clearCollection()
{
    const int index = m_session.settings().FavoriteIndex;
    if (!Messages::askToRemove(m_parts.window,
                       u"Действительно очистить коллекцию '"_s + m_session.favorites().name(index) + u"'?"_s,
                       u"Удаление"_s))
        return;
    const QStringList cards = m_session.favorites().cards(index);
    m_session.favorites().clear(index);
    // Clearing an empty collection records no Undo step but still signals and rebuilds.
    if (!cards.isEmpty())
        recordEdit(CollectionEdit::cleared(CollectionEdit::List::Favorite, index, m_session.favorites().name(index),
                                           cards));
    emit collectionsChanged();
    // rebuilt asks for the same view to be built again even though it is already shown.
    emit viewRequested(ViewRequest::collection(index).rebuilt());
}

void CollectionsController::recordEdit(const CollectionEdit &edit)
{
    m_session.editHistory().record(edit);
}

void CollectionsController::prepareNavBarMenu()
{
    m_addAllRare->rebuild(m_session.favorites());
    m_addAllUnique->rebuild(m_session.favorites());
}

void CollectionsController::addAllOfRarity(int rarity, int collection)
{
    const NavBar *navBar = m_parts.navBar;
    const int group = navBar->menuGroup();
    const int item = navBar->menuItem();
    // A negative group means the popup was opened over no group.
    if (group < 0)
        return;
    QStringList captions;
    // An item under the menu limits the add to that one set; otherwise every item caption of the
    // group is passed.
    if (item >= 0) {
        captions.append(navBar->itemCaption(group, item));
    } else {
        for (int i = 0; i < navBar->itemCount(group); ++i)
            captions.append(navBar->itemCaption(group, i));
    }
    QStringList owned;
    for (const QString &path : m_session.scanResults().foundCards())
        owned.append(Paths::fileNameOf(path));
    Favorites &favorites = m_session.favorites();
    // The count taken before the add picks the new cards out of the list: with 10 cards before and
    // 3 added, mid(10) gives those 3 for the Undo record.
    const qsizetype before = favorites.cards(collection).size();
    const int added = favorites.addAllOfRarity(collection, quint8(rarity), captions, m_session.catalogue(), owned);
    if (added > 0) {
        recordEdit(CollectionEdit::added(CollectionEdit::List::Favorite, collection, favorites.name(collection),
                                         favorites.cards(collection).mid(before)));
        emit collectionsChanged();
    }
    // The view is rebuilt only when that collection is on screen and actually grew.
    if (added > 0 && collectionShown(collection))
        emit viewRequested(ViewRequest::collection(collection).rebuilt());
    // The message is shown even when nothing was added, with a count of 0.
    const QString from
        = item >= 0 ? u"Из сета '"_s + captions.constFirst() : u"Из группы '"_s + navBar->groupCaption(group);
    const QString kind = rarity == RarityRare ? u"редких "_s : u"уникальных "_s;
    Messages::show(m_parts.window,
                   from + u"' в коллекцию '"_s + favorites.name(collection) + u"' добавлено "_s + kind + u"карточек: "_s
                       + QString::number(added),
                   u"Добавление карточек"_s, QMessageBox::NoIcon);
}

void CollectionsController::cardDropped(int from, int to)
{
    const ViewContent &view = m_parts.cardGrid->view();
    if (view.kind != ViewCollection)
        return;
    // A card the user lacks has no file, and so no place to move from or to.
    if (view.cards.at(from).source < 0 || view.cards.at(to).source < 0)
        return;
    const QString dragged = view.cards.at(from).cardName;
    const QString target = view.cards.at(to).cardName;
    int s = -1;
    int a = -1;
    const int index = m_session.settings().FavoriteIndex;
    // move reports the card's old and new positions through s and a. Both the Undo record and the
    // grid's moveSlot use them, so the grid follows the collection without a rebuild.
    if (m_session.favorites().move(index, dragged, target, &s, &a)) {
        recordEdit(CollectionEdit::moved(CollectionEdit::List::Favorite, index, m_session.favorites().name(index), s, a,
                                         dragged));
        emit collectionsChanged();
        m_parts.cardGrid->moveSlot(s, a);
    }
}

}  // namespace Pictora
