#pragma once

#include "core/views/viewhistory.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Pictora {

class FileResolver;
class Session;

// Placeholder kinds, in the order of the placeholder pack's members.
enum PlaceholderKind {
    PlaceholderError = 0,
    PlaceholderCommon,
    PlaceholderRare,
    PlaceholderUnique,
    PlaceholderChecksum
};

enum class SlotRole { CatalogueCard, CollectionCard, UserPicture, UserSetPicture };

// One card of a view: what to read, what to show when there is nothing to read, and its hint.
struct CardSlot {
    int rarityBit = 1;
    QString cardName;                           // the card's file name (upper case)
    QString file;                               // the real file to read; empty when the user lacks the card
    int placeholder = PlaceholderError;         // shown when there is no file
    int failurePlaceholder = PlaceholderError;  // shown when the file cannot be read
    QString hint;                               // lines broken by CR
    SlotRole role = SlotRole::CatalogueCard;
    // catalogue cards: index in FoundCards; user set pictures: the position in the set; user
    // pictures in a game view: the index of the set that holds the picture
    int source = -1;
};

// A view ready for the card grid.
struct ViewContent {
    int kind = ViewSet;
    QString key;        // set caption, game id, collection or user set index
    QString name;       // for the window title
    int setIndex = -1;  // set views: the set shown (its navigation item is the current one)
    QList<CardSlot> cards;
};

// Builds the slots of the views from the catalogue and the scan results.
class ViewBuilder
{
public:
    ViewBuilder(Session &session, FileResolver &resolver) : m_session(session), m_resolver(resolver) { }

    // The set of the caption, or the first set when none has it (found is false then).
    ViewContent setView(const QString &caption, bool *found = nullptr);
    ViewContent gameView(const QString &gameId);
    ViewContent collectionView(const QString &name, const QStringList &cards);
    // One of my sets: pictures given by their paths relative to the collection folder.
    ViewContent userSetView(int index, const QString &name, const QStringList &pictures);

    static QString title(const QString &viewName, int loaded, int total);
    // "Неизвестная игра" for an id the game list lacks; "NA" for the id "NA".
    QString gameName(const QString &gameId) const;

private:
    CardSlot catalogueSlot(const QString &line, bool checksumPlaceholder);
    // My sets' pictures named like cards of the game, after the catalogue's cards.
    void appendUserPictures(ViewContent &view, const QString &gameId);
    QString withFileName(const QString &hint, const QString &name) const;

    Session &m_session;
    FileResolver &m_resolver;
};

}  // namespace Pictora
