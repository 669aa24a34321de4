#pragma once

#include "core/scan/statuscounts.h"

#include <QString>
#include <QStringList>

namespace Pictora {

// Owned and total cards of one set by rarity, and what the navigation panel shows for it.
struct SetCounts {
    RarityCounts owned{0, 0, 0};
    RarityCounts total{0, 0, 0};

    // "Обычные: 1/2" CR "Редкие: 0/1" CR "Уникальные: 0/1".
    QString hint() const;
    // 3 complete, 2 all common cards owned, 1 otherwise.
    int icon() const;
};

}  // namespace Pictora
