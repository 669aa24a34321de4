/*
 * Builds the status bar's counts text from the owned and total cards by rarity. StatusCountsOf
 * makes it in two parts, the counts by rarity and the totals, so that a caller can cut the first
 * short and keep the second whole. StatusCountsText joins the two parts, and StatusCountsWithNote
 * puts a note in place of the first.
 */
#include "core/scan/statuscounts.h"

#include "core/catalogue/cardname.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

QString CountText(qint32 owned, qint32 total, CountsStyle style)
{
    QString text = QString::number(owned) + u'/' + QString::number(total);
    if (style == CountsStyle::Percent)
        text += PercentText(owned, total);
    return text;
}

StatusCounts StatusCountsOf(const RarityCounts &owned, const RarityCounts &total, CountsStyle style)
{
    const QString separator = style == CountsStyle::Percent ? u"  "_s : u"    "_s;
    auto pair = [style](const QString &label, qint32 o, qint32 t) { return label + u": "_s + CountText(o, t, style); };
    // The totals add up the three rarities: owned {3, 2, 4} of total {10, 10, 10} gives "Всего:
    // 9/30", with the separator at the front of the totals part.
    return {pair(u"Обычные"_s, owned[0], total[0]) + separator + pair(u"Редкие"_s, owned[1], total[1]) + separator
                + pair(u"Уникальные"_s, owned[2], total[2]),
            separator + pair(u"Всего"_s, owned[0] + owned[1] + owned[2], total[0] + total[1] + total[2])};
}

QString StatusCountsText(const RarityCounts &owned, const RarityCounts &total, CountsStyle style)
{
    return StatusCountsOf(owned, total, style).text();
}

StatusCounts StatusCountsWithNote(StatusCounts counts, const QString &note)
{
    if (!note.isEmpty())
        counts.byRarity = note;
    return counts;
}

}  // namespace Pictora
