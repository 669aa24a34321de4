#include "core/scan/statuscounts.h"

#include "core/catalogue/cardname.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

QString StatusCountsText(const RarityCounts &owned, const RarityCounts &total, CountsStyle style)
{
    const bool percent = style == CountsStyle::Percent;
    const QString separator = percent ? u"  "_s : u"    "_s;
    auto pair = [&](const QString &label, qint32 o, qint32 t) {
        QString text = label + u": "_s + QString::number(o) + u'/' + QString::number(t);
        if (percent)
            text += PercentText(o, t);
        return text;
    };
    return pair(u"Обычные"_s, owned[0], total[0]) + separator + pair(u"Редкие"_s, owned[1], total[1]) + separator
        + pair(u"Уникальные"_s, owned[2], total[2]) + separator
        + pair(u"Всего"_s, owned[0] + owned[1] + owned[2], total[0] + total[1] + total[2]);
}

}  // namespace Pictora
