#pragma once

#include <QString>
#include <QUrl>

namespace Pictora {

// Which entries of the card menu are shown and which of them can be chosen, for the card that
// was pressed and the view on screen.
struct CardMenuState {
    bool owned = false;
    bool allFromGameEnabled = false;
    bool goToSetEnabled = false;
    bool gamePageEnabled = false;
    bool addToShown = false;
    bool collectionEntriesShown = false;  // remove from and clear the collection
};

// viewKind is the view on screen; shownGameId the game of a game view.
CardMenuState cardMenuState(int viewKind, bool owned, const QString &cardGameId, const QString &shownGameId);

// The card site's page of the game: the site + "/games/" + id. Empty for an id that is not all
// digits, for "0", and when the site is not an http or https address.
QUrl gamePageUrl(const QString &gameId, const QString &site = QString());

}  // namespace Pictora
