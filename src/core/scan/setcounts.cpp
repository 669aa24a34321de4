#include "core/scan/setcounts.h"

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

QString SetCounts::hint() const
{
    return u"Обычные: %1/%2\rРедкие: %3/%4\rУникальные: %5/%6"_s.arg(owned[0])
        .arg(total[0])
        .arg(owned[1])
        .arg(total[1])
        .arg(owned[2])
        .arg(total[2]);
}

int SetCounts::icon() const
{
    if (owned == total)
        return 3;
    return owned[0] == total[0] ? 2 : 1;
}

}  // namespace Pictora
