#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace Pictora {

struct Catalogue;
class ScanResults;
class Session;

// One game's cards in a line of the history: owned of the catalogue's cards of that game.
struct GameGrowth {
    QString gameId;
    qint32 owned = 0;
    qint32 total = 0;

    bool operator==(const GameGrowth &) const = default;
};

// The totals of one completed scan: one line of History.txt.
struct GrowthEntry {
    QDateTime when;  // local time, to the second
    qint32 owned = 0;   // owned cards of every rarity
    qint32 unique = 0;  // owned unique cards
    qint32 total = 0;   // the catalogue's cards of every rarity
    QList<GameGrowth> games;  // by game id, in ascending order

    bool operator==(const GrowthEntry &) const = default;
};

// History.txt beside the data files: a line of totals appended after every completed scan, read
// back for the statistics window's chart. Windows-1251, CR LF, fields separated by tabs:
// "yyyy-MM-dd hh:mm:ss", owned, unique, total, then one "GAME=owned/total" per game.
namespace GrowthHistory {

inline constexpr char16_t FileName[] = u"History.txt";

QString formatLine(const GrowthEntry &entry);
// nullopt for a line that is not a line of totals (a torn or foreign line).
std::optional<GrowthEntry> parseLine(const QString &line);
// The lines that read, in file order; the others are passed over.
QList<GrowthEntry> parse(const QStringList &lines);
// The entries of the file; a missing file has none. ok is false when it is there but unreadable.
QList<GrowthEntry> read(const QString &path, bool *ok = nullptr);

// Adds the entry's line after the bytes the file holds, which are kept as they are (a last line
// without its end gets one first). The whole file is written anew through a temporary file, so a
// failed write leaves the old one whole; a file that is there but cannot be read is not written.
// False, with the cause in Russian in error, when nothing was added.
bool append(const QString &path, const GrowthEntry &entry, QString *error = nullptr);

// The totals of the scan's results: the counts of the status bar, and per game the catalogue's
// cards of that game with the found files matched as the report matches them.
GrowthEntry entryOf(const Catalogue &catalogue, const ScanResults &results, const QDateTime &when);

// What a completed scan does: appends the session's totals to ProgramDir + History.txt, unless
// the run is write-protected. The user's text for a file that could not be written; empty when
// it was written or had not to be.
QString record(const Session &session, const QDateTime &when = QDateTime::currentDateTime());

}  // namespace GrowthHistory

// One game's bar of the completeness chart.
struct GameCompleteness {
    QString name;  // the game's display name, its id when the game list lacks it
    qint32 owned = 0;
    qint32 total = 0;
    double ratio() const { return total > 0 ? double(owned) / double(total) : 0.0; }

    bool operator==(const GameCompleteness &) const = default;
};

// The games of an entry with at least one card, most complete first (then by name, then by
// more cards), named from the catalogue's game list.
QList<GameCompleteness> completenessOf(const GrowthEntry &entry, const Catalogue &catalogue);

// A step for the lines of a chart's scale from 0 to maximum: 1, 2 or 5 times a power of ten,
// the smallest that needs at most maxLines steps. At least 1.
qint64 scaleStep(qint64 maximum, int maxLines);

}  // namespace Pictora
