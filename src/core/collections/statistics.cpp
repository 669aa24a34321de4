/*
 * Turns navigation items' hint texts into the statistics window's table. countsOfHint reads the
 * three "name: owned/total" lines of a hint. StatTotals::add adds those counts to a group class
 * and to the All sum. computeStatTotals and sessionStatTotals walk the catalogue's groups and then
 * the user sets, and statisticsTable formats the chosen accumulators into text cells.
 */
#include "core/collections/statistics.h"

#include "core/catalogue/catalogue.h"
#include "core/collections/usersets.h"
#include "core/session/session.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

namespace {

// Parts of a hint are taken as the hint's own program took them: the part before a separator is
// empty when the separator is missing, the part after it is then the whole text; a part after a
// separator holds at most 255 characters.
constexpr qsizetype MaxPart = 255;

QString before(const QString &text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.left(at);
}

QString after(const QString &text, QChar separator)
{
    return text.mid(text.indexOf(separator) + 1, MaxPart);
}

// Text that does not parse, including empty text, counts as 0.
qint32 number(const QString &text)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The sums wrap around like the 32-bit counters they are.
qint32 sum(qint32 a, qint32 b)
{
    return qint32(quint32(a) + quint32(b));
}

}  // namespace

StatCounts countsOfHint(const QString &hint)
{
    // The hint is split at its first two CRs, and the third line takes everything after the
    // second. "A: 3/5\rB: 1/2\rC: 0/1" gives 3, 5, 1, 2, 0, 1. A hint with no CR leaves the first
    // two lines empty, so only the unique pair is filled.
    const QString rest = after(hint, u'\r');
    const QString lines[3] = {before(hint, u'\r'), before(rest, u'\r'), after(rest, u'\r')};
    StatCounts counts{};
    for (int r = 0; r < 3; ++r) {
        const QString pair = after(lines[r], u' ');
        counts[size_t(2 * r)] = number(before(pair, u'/'));
        counts[size_t(2 * r + 1)] = number(after(pair, u'/'));
    }
    return counts;
}

void StatTotals::add(int groupClass, const QString &hint)
{
    const StatCounts counts = countsOfHint(hint);
    for (size_t i = 0; i < counts.size(); ++i) {
        // A class outside 0..8 still adds to All, so All covers every item even when its class has
        // no accumulator of its own.
        if (groupClass >= 0 && groupClass < ClassCount)
            m_accumulators[size_t(groupClass)][i] = sum(m_accumulators[size_t(groupClass)][i], counts[i]);
        m_accumulators[All][i] = sum(m_accumulators[All][i], counts[i]);
    }
}

StatTotals computeStatTotals(const Catalogue &catalogue, const QStringList &userSetHints)
{
    StatTotals totals;
    for (qsizetype g = 0; g < catalogue.groups.size(); ++g) {
        // A group without a class entry counts as GroupClassOther. The user group's class is the
        // entry just past the catalogue's groups, and GroupClassProgram when that entry is absent.
        const int groupClass = catalogue.groupClasses.value(g, GroupClassOther);
        for (int setIndex : catalogue.groups.at(g).setIndexes)
            totals.add(groupClass, catalogue.setItems.value(setIndex).hint);
    }
    const int userClass = catalogue.groupClasses.value(catalogue.groups.size(), GroupClassProgram);
    for (const QString &hint : userSetHints)
        totals.add(userClass, hint);
    return totals;
}

StatTotals sessionStatTotals(const Session &session)
{
    // The hints of the user group's items, in panel order.
    QStringList userSetHints;
    const UserSets &userSets = session.userSets();
    for (int i = 0; i < userSets.count(); ++i)
        userSetHints.append(userSets.presenceHint(i, session.settings().ScanDir));
    return computeStatTotals(session.catalogue(), userSetHints);
}

QStringList StatisticsTable::rowTitles()
{
    return {u"Обычные"_s, u"Редкие"_s, u"Уникальные"_s, u"Всего"_s};
}

QStringList StatisticsTable::columnTitles()
{
    return {u"Zenith Play"_s, u"Частные сеты"_s, u"Мои сеты"_s, u"Итог"_s};
}

int StatisticsTable::accumulatorOfColumn(int column)
{
    // Columns 0 to 2 show classes 0 to 2, and column 3 (or any higher column) shows All.
    return column < 3 ? column : StatTotals::All;
}

StatisticsTable statisticsTable(const StatTotals &totals, CountsStyle style)
{
    StatisticsTable table;
    for (int c = 0; c < StatisticsTable::Columns; ++c) {
        const StatCounts &a = totals.accumulator(StatisticsTable::accumulatorOfColumn(c));
        for (int r = 0; r < 3; ++r)
            table.cells[size_t(r)][size_t(c)] = CountText(a[size_t(2 * r)], a[size_t(2 * r + 1)], style);
        // The "Всего" row adds the owned values and the total values of the three rarities with
        // the same wrapping sum.
        table.cells[3][size_t(c)] = CountText(sum(sum(a[0], a[2]), a[4]), sum(sum(a[1], a[3]), a[5]), style);
    }
    return table;
}

}  // namespace Pictora
