#pragma once

#include <QString>
#include <QStringList>

namespace Pictora {

struct Catalogue;
class CachedFiles;
class ScanResults;

// Cards.dat: the accepted files relative to the collection folder, the separator "--------",
// each set's caption=hint (three lines) and icon number, then the six counters.
namespace ScanCache {

enum class ReadStatus { Read, Unreadable, Damaged };

QStringList build(const ScanResults &results, const Catalogue &catalogue, const QString &scanDir);
// Replaces the results and the sets' hints and icons; on failure the results are left empty, with
// no collection folder, so that nothing of them is written back, and error holds the message.
ReadStatus read(const QString &path, const QString &scanDir, ScanResults &results, Catalogue &catalogue,
                QString *error);
// The cached files' paths relative to the collection folder, for a rescan of new cards only.
ReadStatus cachedPaths(const QString &path, CachedFiles &files, QString *error);

}  // namespace ScanCache
}  // namespace Pictora
