// pictora-cli find TEXT: the window's find, every match listed.
#include "cli/commands.h"

#include "cli/commandsupport.h"
#include "core/catalogue/cardfinder.h"
#include "core/catalogue/cardname.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

namespace {

// Whether a card is in the collection. Unknown stands for "no scan results could be read", so
// ownership is never guessed.
enum class Owned { Yes, No, Unknown };

QString ownedKey(Owned owned)
{
    // Unknown maps to an empty string, which gives an empty owned cell in TSV.
    return owned == Owned::Yes ? u"yes"_s : owned == Owned::No ? u"no"_s : QString();
}

// Entries are printed in the finder's order, with card lines indented under the set line before
// them. A card is marked as missing only when its ownership is known to be No.
void printText(const FindResults &results, const std::function<Owned(const QString &)> &owned)
{
    if (results.entries.isEmpty()) {
        out(u"Ничего не найдено"_s);
        return;
    }
    for (const FindEntry &e : results.entries) {
        if (e.kind == FindEntry::Game)
            out(u"Игра: %1 (%2)"_s.arg(e.text, e.gameId));
        else if (e.kind == FindEntry::Set)
            out(e.gameName.isEmpty() ? e.text : e.text + u" — "_s + e.gameName);
        else
            out(u"  "_s + e.text + (owned(e.cardName) == Owned::No ? u" (нет в коллекции)"_s : QString()));
    }
    out(u"Найдено игр: %1, сетов: %2, карт: %3"_s.arg(results.games).arg(results.sets).arg(results.cards));
}

// Card rows carry the caption of the set at the entry's setIndex, while set rows carry the set's
// own text.
void printTsv(const FindResults &results, const Catalogue &catalogue,
              const std::function<Owned(const QString &)> &owned)
{
    tsvRow({u"kind"_s, u"set"_s, u"game"_s, u"card"_s, u"owned"_s});
    for (const FindEntry &e : results.entries) {
        if (e.kind == FindEntry::Game)
            tsvRow({u"game"_s, QString(), e.gameId, QString(), QString()});
        else if (e.kind == FindEntry::Set)
            tsvRow({u"set"_s, e.text, e.gameId, QString(), QString()});
        else
            tsvRow({u"card"_s, catalogue.setCaption(e.setIndex), e.gameId, e.cardName, ownedKey(owned(e.cardName))});
    }
}

// Builds the JSON by nesting. A Set entry opens a set object, and the Card entries after it are
// collected into its cards array. closeSet stores the open set when the next set begins, and once
// more after the loop. Game entries go to a separate games array.
QJsonObject jsonOf(const QString &query, const FindResults &results, const std::function<Owned(const QString &)> &owned)
{
    QJsonArray games;
    QJsonArray sets;
    QJsonObject set;
    QJsonArray cards;
    auto closeSet = [&] {
        // An empty set object means no set is open yet, so there is nothing to store.
        if (set.isEmpty())
            return;
        set.insert(u"cards"_s, cards);
        sets.append(set);
        set = {};
        cards = {};
    };
    for (const FindEntry &e : results.entries) {
        if (e.kind == FindEntry::Game) {
            games.append(QJsonObject{{u"id"_s, e.gameId}, {u"name"_s, e.text}});
        } else if (e.kind == FindEntry::Set) {
            closeSet();
            set = QJsonObject{{u"caption"_s, e.text}, {u"game"_s, e.gameId}, {u"gameName"_s, e.gameName}};
        } else {
            QJsonObject card{{u"name"_s, e.cardName}, {u"rarity"_s, rarityKey(RarityOf(e.cardName))},
                             {u"numberMatch"_s, e.numberMatch}};
            const Owned has = owned(e.cardName);
            // In JSON, owned is null when unknown, otherwise true or false.
            card.insert(u"owned"_s, has == Owned::Unknown ? QJsonValue() : QJsonValue(has == Owned::Yes));
            cards.append(card);
        }
    }
    closeSet();
    return {{u"query"_s, query},
            {u"games"_s, games},
            {u"sets"_s, sets},
            {u"counts"_s, QJsonObject{{u"games"_s, results.games}, {u"sets"_s, results.sets}, {u"cards"_s, results.cards}}}};
}

}  // namespace

int runFind(const CommandContext &context, const QString &query)
{
    Session &session = context.session;
    if (!loadCatalogue(session))
        return 1;
    // Whether each card is owned, when a scan has left its results; the find itself needs none.
    bool scanned = false;
    if (QFile::exists(session.filePath(u"Cards.dat"_s))) {
        ScanHooks hooks;
        const ScanOutcome outcome = CollectionScanner(session, hooks).readCacheOnly();
        // A damaged cache is reported, but the find still runs with every card's ownership
        // Unknown.
        if (outcome.status == ScanOutcome::Failed)
            errMessage(outcome.error);
        else
            scanned = true;
    }
    const ScanResults &scan = session.scanResults();
    auto owned = [&](const QString &card) {
        if (!scanned)
            return Owned::Unknown;
        // FindFoundCard gives a negative value for a card the scan did not find.
        return scan.FindFoundCard(card) >= 0 ? Owned::Yes : Owned::No;
    };
    CardFinder finder;
    finder.build(session.catalogue());
    const FindResults results = finder.find(query, CardFinder::Limits::none());
    switch (context.format) {
    case Format::Text:
        printText(results, owned);
        break;
    case Format::Tsv:
        printTsv(results, session.catalogue(), owned);
        break;
    case Format::Json:
        json(jsonOf(query, results, owned));
        break;
    }
    // The exit code is 0 even when nothing matched or the cache could not be read.
    return 0;
}

}  // namespace Cli
