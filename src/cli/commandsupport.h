#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <array>

namespace Pictora {
class Session;
}

// What the commands of pictora-cli share: loading the data and naming values in tables and JSON.
namespace Cli {

// The English names of the rarities in tables and JSON, by rarity.
extern const QStringList RarityKeys;

// The English name of a rarity of the card database (RarityOf); "none" for a name without one.
QString rarityKey(quint8 rarity);
// {"common": n, "rare": n, "unique": n}
QJsonObject countsObject(const std::array<int, 3> &counts);
QJsonArray stringArray(const QStringList &list);

// The card database; false, after telling why, when it cannot be loaded.
bool loadCatalogue(Pictora::Session &session);
// The catalogue and the results of the last scan, as the window has them after its start. These
// commands only read: a damaged Cards.dat is told and left as it is for the next scan.
bool loadScanResults(Pictora::Session &session);

}  // namespace Cli
