/*
 * Shared helpers for the CLI commands. They turn rarity indexes 0..2 into the names common, rare
 * and unique for tables and JSON. They also load the catalogue, and then the cached scan results,
 * into a Session. When either cannot be had, they print the reason to stderr and return false.
 */
#include "cli/commandsupport.h"

#include "cli/output.h"
#include "core/scan/scanner.h"
#include "core/session/session.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;
using namespace Pictora;

namespace Cli {

const QStringList RarityKeys{u"common"_s, u"rare"_s, u"unique"_s};

QString rarityKey(quint8 rarity)
{
    // Any index of 3 or more gives "none", so a card without a rarity never indexes past the three
    // names.
    return rarity < RarityKeys.size() ? RarityKeys.at(rarity) : u"none"_s;
}

QJsonObject countsObject(const std::array<int, 3> &counts)
{
    QJsonObject object;
    for (int r = 0; r < 3; ++r)
        object.insert(RarityKeys.at(r), counts[size_t(r)]);
    return object;
}

QJsonArray stringArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

bool loadCatalogue(Session &session)
{
    const Session::CatalogueResult result = session.loadCatalogue();
    if (result.status != Session::CatalogueResult::Loaded) {
        // Which folder was looked in: the default one is not always where the user thinks.
        errMessage(result.status == Session::CatalogueResult::Missing
                       ? result.error + u"\rПапка: "_s + QDir::toNativeSeparators(session.programDir())
                       : result.error);
        return false;
    }
    return true;
}

bool loadScanResults(Session &session)
{
    if (!loadCatalogue(session))
        return false;
    // Checked before the cache is read, so a folder that was never scanned gets a plain hint to
    // run scan.
    if (!QFile::exists(session.filePath(u"Cards.dat"_s))) {
        err(u"Нет результатов поиска карт (Cards.dat): выполните поиск командой scan."_s);
        return false;
    }
    ScanHooks hooks;
    const ScanOutcome outcome = CollectionScanner(session, hooks).readCacheOnly();
    if (outcome.status == ScanOutcome::Failed) {
        errMessage(outcome.error);
        return false;
    }
    return true;
}

}  // namespace Cli
