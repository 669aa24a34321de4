/*
 * Decides the card menu's entries from the view kind and ownership, and builds a game's page
 * address; both rest on isGamePageId, which accepts only a non-empty id of digits that is not
 * exactly "0".
 */
#include "core/views/cardcommands.h"

#include "core/net/weblink.h"
#include "core/version.h"
#include "core/views/viewhistory.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

bool isGamePageId(const QString &id)
{
    // Only the exact text "0" is refused; an id such as "00" passes the digit check.
    if (id.isEmpty() || id == u"0"_s)
        return false;
    for (QChar c : id) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

}  // namespace

CardMenuState cardMenuState(int viewKind, bool owned, const QString &cardGameId, const QString &shownGameId)
{
    CardMenuState state;
    state.owned = owned;
    // In a game view the entry is offered only for a card of another game than the one shown.
    state.allFromGameEnabled
        = viewKind == ViewSet || viewKind == ViewCollection || (viewKind == ViewGame && cardGameId != shownGameId);
    state.goToSetEnabled = viewKind == ViewGame || viewKind == ViewCollection;
    state.gamePageEnabled = isGamePageId(cardGameId);
    state.addToShown = owned && viewKind != ViewCollection;
    state.collectionEntriesShown = viewKind == ViewCollection;
    return state;
}

QUrl gamePageUrl(const QString &gameId, const QString &site)
{
    if (!isGamePageId(gameId))
        return {};
    QString base = site.isEmpty() ? QString::fromUtf16(CardSiteUrl) : site;
    // A site given with any number of trailing slashes still gets a single slash before "games".
    while (base.endsWith(u'/'))
        base.chop(1);
    const QUrl url(base + u"/games/"_s + gameId);
    // The assembled address must pass isWebLink, otherwise an empty URL is returned.
    if (!isWebLink(url))
        return {};
    return url;
}

}  // namespace Pictora
