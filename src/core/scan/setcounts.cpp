#include "core/scan/setcounts.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

QString SetCounts::hint() const
{
    // Built in one string: a scan makes one hint for every set.
    static constexpr QStringView Labels[] = {u"Обычные: ", u"\rРедкие: ", u"\rУникальные: "};
    QString text;
    text.reserve(80);
    for (int r = 0; r < 3; ++r) {
        text += Labels[r];
        text += QString::number(owned[r]);
        text += u'/';
        text += QString::number(total[r]);
    }
    return text;
}

int SetCounts::icon() const
{
    if (owned == total)
        return 3;
    return owned[0] == total[0] ? 2 : 1;
}

}  // namespace Pictora
