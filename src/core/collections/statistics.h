#pragma once

#include "core/scan/statuscounts.h"

#include <QString>
#include <QStringList>
#include <array>

namespace Pictora {

struct Catalogue;
class Session;

// Owned common, total common, owned rare, total rare, owned unique, total unique.
using StatCounts = std::array<qint32, 6>;

// The six counts a navigation item's hint tells ("Обычные: 3/5" CR "Редкие: 1/2" CR
// "Уникальные: 0/1"). A hint that does not follow this form gives zeros where it fails.
StatCounts countsOfHint(const QString &hint);

// The statistics window's sums: one accumulator per group class (0..8) and one for every item.
class StatTotals
{
public:
    static constexpr int ClassCount = 9;
    static constexpr int All = 9;

    // Adds one navigation item's hint to its group's class and to the sum of all items.
    void add(int groupClass, const QString &hint);
    const StatCounts &accumulator(int index) const { return m_accumulators.at(size_t(index)); }

private:
    std::array<StatCounts, ClassCount + 1> m_accumulators{};
};

// Every item of the navigation panel, group by group: the catalogue's groups with their set
// hints, then the user group (the first of the program's groups) with its items' hints.
StatTotals computeStatTotals(const Catalogue &catalogue, const QStringList &userSetHints);
// What the panel of this session shows.
StatTotals sessionStatTotals(const Session &session);

// The statistics window's table: four rows ("Обычные", "Редкие", "Уникальные", "Всего") by four
// columns ("Zenith Play", "Частные сеты", "Мои сеты", "Итог"), as its labels show them.
struct StatisticsTable {
    static constexpr int Rows = 4;
    static constexpr int Columns = 4;
    static QStringList rowTitles();
    static QStringList columnTitles();
    // The accumulator each column shows: the classes 0, 1, 2 and the sum of all items.
    static int accumulatorOfColumn(int column);

    std::array<std::array<QString, Columns>, Rows> cells;  // [row][column]
};

// The cells: owned "/" total, with PercentText appended in the Percent style.
StatisticsTable statisticsTable(const StatTotals &totals, CountsStyle style);

}  // namespace Pictora
