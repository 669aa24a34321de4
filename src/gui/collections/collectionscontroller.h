#pragma once

#include "core/views/viewbuilder.h"
#include "core/views/viewrequest.h"

#include <QObject>

class QAction;
class QPoint;
class QWidget;

namespace Pictora {

class AddToEntry;
struct CollectionEdit;
class CardGrid;
class MainActions;
class NavBar;
class Session;

// The favourite collections: the favourites button and menu, the card menu with its commands,
// adding a card or all rare or unique cards of a set or group, removing, clearing and reordering
// the cards of the collection on screen.
class CollectionsController : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget *window = nullptr;  // the messages' parent
        MainActions *actions = nullptr;
        NavBar *navBar = nullptr;
        CardGrid *cardGrid = nullptr;
    };

    CollectionsController(Session &session, const Parts &parts, QObject *parent = nullptr);

    // The favourites button: the first collection, or the next one while a collection is shown.
    void showNextCollection();
    // The message of a Favorite.dat that could not be read whole; nothing when it was.
    void reportDamage();
    // Empties the collection on screen once the user agreed.
    void clearCollection();
    // "Новая коллекция…": asks the name, appends the empty collection and shows it.
    void newCollection();

signals:
    void viewRequested(const ViewRequest &request);
    // The collections changed; they are to be written soon.
    void collectionsChanged();
    // The slots of the view on screen changed in place.
    void viewEdited();
    // A short text for the status bar: what an add did.
    void notice(const QString &text);

private:
    void fillFavoritesMenu();
    void slotPressed(int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void showCardMenu(int index, const QPoint &globalPos);
    // The file name of the remembered card, from its file; empty for a card the user lacks.
    QString pressedCardName() const;
    void addPressedCard(int collection);
    void removeFromCollection(const QString &card);
    void cardDoubleClicked(int index);
    void goToSet();
    void prepareNavBarMenu();
    void addAllOfRarity(int rarity, int collection);
    void cardDropped(int from, int to);
    bool collectionShown(int index) const;
    // For Undo: the edit just made.
    void recordEdit(const CollectionEdit &edit);

    Session &m_session;
    Parts m_parts;
    // The card remembered by the last press on a slot.
    int m_pressedSlot = -1;
    CardSlot m_pressedCard;
    bool m_ctrlPressed = false;
    AddToEntry *m_addToCard = nullptr;
    AddToEntry *m_addAllRare = nullptr;
    AddToEntry *m_addAllUnique = nullptr;
};

}  // namespace Pictora
