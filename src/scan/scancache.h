#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace Pictora {

struct Catalogue;
class ScanResults;

// Cards.dat: the accepted files relative to the collection folder, the separator "--------",
// each set's caption=hint (three lines) and icon number, then the six counters.
namespace ScanCache {

QStringList build(const ScanResults &results, const Catalogue &catalogue, const QString &scanDir);
// Replaces the results and the sets' hints and icons; false with a message when the file is damaged.
bool read(const QString &path, const QString &scanDir, ScanResults &results, Catalogue &catalogue,
          QString *error);
// The full paths of the cached files, upper-cased, for a rescan of new cards only.
std::optional<QStringList> cachedPaths(const QString &path, const QString &scanDir, QString *error);

}  // namespace ScanCache
}  // namespace Pictora
