/*
 * Gathers the changed folders and the latest change time until take() empties them. A value of -1
 * in m_last means that nothing is pending.
 */
#include "core/scan/watchdebounce.h"

#include <algorithm>

namespace Pictora {

void WatchDebounce::noteChange(const QString &folder, qint64 now)
{
    m_folders.insert(folder);
    // Taking the max keeps an earlier time that arrives late from moving the quiet second back.
    m_last = std::max(m_last, now);
}

void WatchDebounce::noteUnplacedChange(qint64 now)
{
    m_wholeTree = true;
    m_last = std::max(m_last, now);
}

WatchDebounce::Batch WatchDebounce::take()
{
    Batch batch{QStringList(m_folders.cbegin(), m_folders.cend()), m_wholeTree};
    batch.folders.sort();
    m_folders.clear();
    m_wholeTree = false;
    m_last = -1;
    return batch;
}

}  // namespace Pictora
