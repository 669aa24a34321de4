/*
 * Keeps m_position at the entry Back returns next, with the view on screen just after it once Back
 * has been used.
 */
#include "core/views/viewhistory.h"

namespace Pictora {

void ViewHistory::record(const THistoryItem &current)
{
    // At the limit the oldest entry is dropped, so the list never exceeds MaxEntries.
    if (m_position == MaxEntries - 1) {
        m_entries.removeFirst();
        --m_position;
    }
    m_entries.resize(m_position + 1);
    m_entries.append(current);
    ++m_position;
}

THistoryItem ViewHistory::back(const THistoryItem &current)
{
    if (m_position == m_entries.size() - 1) {
        record(current);
        --m_position;
    }
    return m_entries.at(m_position--);
}

THistoryItem ViewHistory::forward()
{
    // After Back, the screen view sits at m_position + 1, so Forward steps past it.
    ++m_position;
    return m_entries.at(m_position + 1);
}

}  // namespace Pictora
