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
bool read(const QString &path, const QString &scanDir, ScanResults &results, Catalogue &catalogue, QString *error);
// The cached files' paths relative to the collection folder, "/"-separated and upper-cased, for a
// rescan of new cards only.
std::optional<QStringList> cachedPaths(const QString &path, QString *error);

}  // namespace ScanCache
}  // namespace Pictora
