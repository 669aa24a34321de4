#pragma once

#include <QString>
#include <array>

namespace Pictora {

// Cards by rarity: 0 common, 1 rare, 2 unique.
using RarityCounts = std::array<qint32, 3>;

enum class CountsStyle { Plain, Percent };

// "3/10", followed by the percent value in the Percent style.
QString CountText(qint32 owned, qint32 total, CountsStyle style);

// The status bar's counts in their two parts: the counts by rarity, "Обычные: 3/10    Редкие: ...",
// which a narrow panel cuts short, and the totals with the separator before them,
// "    Всего: 9/30", which it shows whole.
struct StatusCounts {
    QString byRarity;
    QString totals;

    QString text() const { return byRarity + totals; }
};

StatusCounts StatusCountsOf(const RarityCounts &owned, const RarityCounts &total, CountsStyle style);
// The counts with a note (what the last scan found) in place of the counts by rarity; the totals
// stay. Without a note, the counts as they are.
StatusCounts StatusCountsWithNote(StatusCounts counts, const QString &note);
// The status bar's counts text, "Обычные: 3/10    Редкие: ..." or with percent values.
QString StatusCountsText(const RarityCounts &owned, const RarityCounts &total, CountsStyle style);

}  // namespace Pictora
