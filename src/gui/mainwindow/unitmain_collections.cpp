// TFormMain: the favourite collections (button, menus, adding, removing, reordering) and the
// card menu with its commands.
#include "gui/mainwindow/unitmain.h"

#include "core/catalogue/cardname.h"
#include "core/files/paths.h"
#include "core/views/cardcommands.h"
#include "gui/cardgrid/cardgrid.h"
#include "gui/collections/addtoentry.h"
#include "gui/collections/cardcopy.h"
#include "gui/collections/favoritesmenu.h"
#include "gui/common/messages.h"
#include "gui/navbar/navbar.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

// Hooks the favourites button and menu, the grid's slot signals and the card menu's actions to
// their handlers, then builds the add-to entries; it connects to m_cardGrid and m_navBar, so both
// must already exist when it runs.
void TFormMain::connectCollections()
{
    connect(m_actions.favorites, &QAction::triggered, this, &TFormMain::ButtonFavoritesClick);
    connect(m_actions.menuFavorites, &QMenu::aboutToShow, this, &TFormMain::BarPopupMenuFavoritesPopup);
    connect(m_actions.menuFavorites, &QMenu::triggered, this, &TFormMain::favoritesMenuChosen);

    connect(m_cardGrid, &CardGrid::slotPressed, this, &TFormMain::slotPressed);
    connect(m_cardGrid, &CardGrid::slotMenuRequested, this, &TFormMain::BarPopupMenuImagePopup);
    connect(m_cardGrid, &CardGrid::slotDropped, this, &TFormMain::collectionCardDropped);
    connect(m_cardGrid, &CardGrid::dragStarted, this, [this] { collectionDragging(true); });
    connect(m_cardGrid, &CardGrid::dragEnded, this, [this] { collectionDragging(false); });
    connect(m_actions.allFromGame, &QAction::triggered, this, &TFormMain::NAllCardsFromGameClick);
    connect(m_actions.goToSet, &QAction::triggered, this, &TFormMain::NGoToSetClick);
    connect(m_actions.openGamePage, &QAction::triggered, this, &TFormMain::NOpenGamePageClick);
    connect(m_actions.favoriteRemove, &QAction::triggered, this, &TFormMain::NFavoriteRemoveClick);
    connect(m_actions.favoriteClear, &QAction::triggered, this, &TFormMain::NFavoriteClearClick);
    connect(m_actions.saveCopy, &QAction::triggered, this, &TFormMain::NSaveCopyClick);
    connect(m_actions.copyPicture, &QAction::triggered, this, &TFormMain::NCopyClick);
    // The entry hangs off the favoriteAdd action, and its chosen signal hands the collection
    // number to NFavoriteAddClick.
    m_addToCard = new AddToEntry(m_actions.favoriteAdd, AddToEntry::OneCard);
    connect(m_addToCard, &AddToEntry::chosen, this, &TFormMain::NFavoriteAddClick);

    // The panel's menu and its two rarity actions are found by object name; if any of the three is
    // missing, neither rarity entry is built and BarPopupMenuNavBarPopup, which uses both, is
    // never connected.
    auto *panelMenu = m_navBar->findChild<QMenu *>(u"BarPopupMenuNavBar"_s);
    auto *rare = m_navBar->findChild<QAction *>(u"NAddAllRare"_s);
    auto *unique = m_navBar->findChild<QAction *>(u"NAddAllUnique"_s);
    if (panelMenu && rare && unique) {
        m_addAllRare = new AddToEntry(rare, AddToEntry::AllRare);
        m_addAllUnique = new AddToEntry(unique, AddToEntry::AllUnique);
        connect(panelMenu, &QMenu::aboutToShow, this, &TFormMain::BarPopupMenuNavBarPopup);
        connect(m_addAllRare, &AddToEntry::chosen, this, [this](int c) { addAllOfRarity(RarityRare, c); });
        connect(m_addAllUnique, &AddToEntry::chosen, this, [this](int c) { addAllOfRarity(RarityUnique, c); });
    }
}

// An empty damage text means the favourites loaded whole, and no message appears.
void TFormMain::reportFavoritesDamage()
{
    if (!m_session.favoritesDamage().isEmpty())
        Messages::error(this, m_session.favoritesDamage());
}

// True only when the settings and the grid's current view both say a collection is shown and
// FavoriteIndex equals index; callers use it to skip rebuilding a view that is already on screen.
bool TFormMain::isCollectionShown(int index) const
{
    const Settings &s = m_session.settings();
    return s.ViewKind == ViewCollection && s.FavoriteIndex == index && m_cardGrid->view().kind == ViewCollection;
}

// The index is first passed through clampIndex, and force rebuilds a collection that is already
// shown, as after a clear; the view's key is the index as text, so collection 2 gets the key "2".
void TFormMain::showCollection(int index, bool force)
{
    const Favorites &favorites = m_session.favorites();
    index = favorites.clampIndex(index);
    if (!force && isCollectionShown(index))
        return;
    ViewBuilder builder(m_session, m_session.fileResolver());
    ViewContent view = builder.collectionView(favorites.name(index), favorites.cards(index));
    view.key = QString::number(index);
    showView(std::move(view));
}

// From any other view the first click opens collection 0; later clicks step on and wrap, so with 3
// collections and FavoriteIndex 2 the next is (2 + 1) % 3 = 0. Each switch records the current
// view first.
void TFormMain::ButtonFavoritesClick()
{
    const Settings &s = m_session.settings();
    if (s.ViewKind != ViewCollection) {
        recordCurrentView();
        showCollection(0);
        return;
    }
    const int next = (s.FavoriteIndex + 1) % m_session.favorites().count();
    if (isCollectionShown(next))
        return;
    recordCurrentView();
    showCollection(next);
}

void TFormMain::BarPopupMenuFavoritesPopup()
{
    const Settings &s = m_session.settings();
    // With no collection on screen -1 is passed, so the menu marks none as current.
    fillFavoritesMenu(m_actions.menuFavorites, m_session.favorites(), s.ShowFavCount,
                      s.ViewKind == ViewCollection ? s.FavoriteIndex : -1);
}

void TFormMain::favoritesMenuChosen(QAction *entry)
{
    // The collection's number is taken from the chosen entry's data.
    const int index = entry->data().toInt();
    if (isCollectionShown(index))
        return;
    recordCurrentView();
    showCollection(index);
}

// Ctrl is recorded on every press for collectionCardDoubleClicked, but the slot and card are kept
// only for a right click, or a left click in a collection view, on a catalogue or collection card;
// any other press leaves the earlier m_pressedSlot and m_pressedCard as they were.
void TFormMain::slotPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    m_ctrlPressed = modifiers & Qt::ControlModifier;
    const bool collection = m_cardGrid->view().kind == ViewCollection;
    if (index < 0 || !(button == Qt::RightButton || (button == Qt::LeftButton && collection)))
        return;
    const CardSlot &slot = m_cardGrid->view().cards.at(index);
    if (slot.role != SlotRole::CatalogueCard && slot.role != SlotRole::CollectionCard)
        return;
    m_pressedSlot = index;
    m_pressedCard = slot;
}

// A negative source marks a card the user lacks and gives an empty name; otherwise the source
// indexes the scan's found cards, and only the file name of that path is returned.
QString TFormMain::pressedCardName() const
{
    if (m_pressedCard.source < 0)
        return {};
    const QString path = m_session.scanResults().foundCards().value(m_pressedCard.source);
    return Paths::fileNameOf(path);
}

// The menu opens only on the slot slotPressed last kept, so a click that was not kept there shows
// none. Whether a name is known and its game id decide the menu's state; the add-to entry is
// rebuilt only for a named card outside collection views.
void TFormMain::BarPopupMenuImagePopup(int index, const QPoint &globalPos)
{
    const ViewContent &view = m_cardGrid->view();
    if (index < 0 || index >= view.cards.size() || index != m_pressedSlot)
        return;
    // My sets' slots and pictures have menus of their own.
    const SlotRole role = view.cards.at(index).role;
    if (role != SlotRole::CatalogueCard && role != SlotRole::CollectionCard)
        return;
    const QString name = pressedCardName();
    m_actions.showCardMenu(cardMenuState(view.kind, !name.isEmpty(), GameIdOf(name), view.key));
    if (!name.isEmpty() && view.kind != ViewCollection)
        m_addToCard->rebuild(m_session.favorites(), name);
    m_actions.menuImage->popup(globalPos);
}

void TFormMain::NAllCardsFromGameClick()
{
    recordCurrentView();
    showGame(GameIdOf(pressedCardName()));
}

void TFormMain::NGoToSetClick()
{
    // The hint's text before its first carriage return names the set; a hint without one gives an
    // empty caption.
    const QString caption = m_pressedCard.hint.contains(u'\r') ? m_pressedCard.hint.section(u'\r', 0, 0) : QString();
    recordCurrentView();
    showSet(caption);
}

void TFormMain::NOpenGamePageClick()
{
    openGamePage(GameIdOf(pressedCardName()));
}

// A card with no file name cannot be added; after an add, collectionsChanged passes the edit on.
void TFormMain::NFavoriteAddClick(int collection)
{
    const QString name = pressedCardName();
    if (name.isEmpty())
        return;
    m_session.favorites().add(collection, name);
    collectionsChanged();
}

void TFormMain::NFavoriteRemoveClick()
{
    removeFromCollection(pressedCardName());
}

// Acts only in a collection view, on the collection in FavoriteIndex. remove returns the card's
// old position, or a negative value when it was not there, which changes nothing. The grid drops
// just that slot instead of rebuilding, and m_pressedSlot is reset because the slots after it
// shift down.
void TFormMain::removeFromCollection(const QString &card)
{
    if (card.isEmpty() || m_cardGrid->view().kind != ViewCollection)
        return;
    const int position = m_session.favorites().remove(m_session.settings().FavoriteIndex, card);
    if (position < 0)
        return;
    collectionsChanged();
    m_cardGrid->removeSlot(position);
    m_pressedSlot = -1;
    updateTitle();
}

bool TFormMain::collectionCardDoubleClicked(int index)
{
    // Takes the double click, returning true, only when Ctrl was held at the press, a collection
    // is shown and the index is a real slot; otherwise the grid handles it as usual.
    if (!m_ctrlPressed || m_cardGrid->view().kind != ViewCollection || index < 0)
        return false;
    // The grid is still handling the double-click; the slot goes once it is done.
    QMetaObject::invokeMethod(
        this, [this] { removeFromCollection(pressedCardName()); }, Qt::QueuedConnection);
    return true;
}

void TFormMain::NFavoriteClearClick()
{
    const int index = m_session.settings().FavoriteIndex;
    // Nothing is cleared unless the user confirms; afterwards the forced rebuild shows the emptied
    // collection.
    if (!Messages::ask(this, u"Действительно очистить коллекцию '"_s + m_session.favorites().name(index) + u"'?"_s,
                       u"Удаление"_s))
        return;
    m_session.favorites().clear(index);
    collectionsChanged();
    showCollection(index, true);
}

void TFormMain::NSaveCopyClick()
{
    // Only a card the user has, with a source of 0 or more, has a file to save.
    if (m_pressedCard.source >= 0)
        saveCardCopy(this, m_pressedCard.file);
}

void TFormMain::NCopyClick()
{
    copyPicture(m_cardGrid->slotPicture(m_pressedSlot));
}

// Both entries are rebuilt each time the panel's menu opens, so they list the collections as they
// are now.
void TFormMain::BarPopupMenuNavBarPopup()
{
    m_addAllRare->rebuild(m_session.favorites());
    m_addAllUnique->rebuild(m_session.favorites());
}

// Works on the group and item the panel's menu was opened on: with an item, that set's caption
// alone; with item -1, every set caption in the group; with group -1, nothing at all. The owned
// list holds the file name of each found card.
void TFormMain::addAllOfRarity(int rarity, int collection)
{
    const int group = m_navBar->menuGroup();
    const int item = m_navBar->menuItem();
    if (group < 0)
        return;
    QStringList captions;
    if (item >= 0) {
        captions.append(m_navBar->itemCaption(group, item));
    } else {
        for (int i = 0; i < m_navBar->itemCount(group); ++i)
            captions.append(m_navBar->itemCaption(group, i));
    }
    QStringList owned;
    for (const QString &path : m_session.scanResults().foundCards())
        owned.append(Paths::fileNameOf(path));
    Favorites &favorites = m_session.favorites();
    const int added = favorites.addAllOfRarity(collection, quint8(rarity), captions, m_session.catalogue(), owned);
    // The view is rebuilt only when cards were added to the collection on screen, but the message
    // is shown even when the count is 0.
    if (added > 0)
        collectionsChanged();
    if (added > 0 && isCollectionShown(collection))
        showCollection(collection, true);
    const QString from
        = item >= 0 ? u"Из сета '"_s + captions.constFirst() : u"Из группы '"_s + m_navBar->groupCaption(group);
    const QString kind = rarity == RarityRare ? u"редких "_s : u"уникальных "_s;
    Messages::show(this,
                   from + u"' в коллекцию '"_s + favorites.name(collection) + u"' добавлено "_s + kind + u"карточек: "_s
                       + QString::number(added),
                   u"Добавление карточек"_s, QMessageBox::NoIcon);
}

// from and to are grid slot indices; move reports the positions s and a to use in the grid, which
// moves that one slot, and a false result leaves everything as it was.
void TFormMain::collectionCardDropped(int from, int to)
{
    const ViewContent &view = m_cardGrid->view();
    if (view.kind != ViewCollection)
        return;
    // A card the user lacks has no file, and so no place to move from or to.
    if (view.cards.at(from).source < 0 || view.cards.at(to).source < 0)
        return;
    const QString dragged = view.cards.at(from).cardName;
    const QString target = view.cards.at(to).cardName;
    int s = -1;
    int a = -1;
    if (m_session.favorites().move(m_session.settings().FavoriteIndex, dragged, target, &s, &a)) {
        collectionsChanged();
        m_cardGrid->moveSlot(s, a);
    }
}

void TFormMain::collectionDragging(bool dragging)
{
    // Edge scrolling runs during a drag whatever AutoScroll says.
    m_edgeTicks = 0;
    if (dragging)
        m_timerBounds->start();
    else if (!m_session.settings().AutoScroll)
        m_timerBounds->stop();
}

}  // namespace Pictora
