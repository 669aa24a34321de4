/*
 * Steps a 32-bit linear congruential state and scales it to an index.
 */
#include "core/exchange/runtimerandom.h"

namespace Pictora {

int RunTimeRandom::next(int count)
{
    m_state = m_state * 134775813u + 1u;
    if (count < 1)
        return 0;
    return int((quint64(m_state) * quint64(count)) >> 32);
}

}  // namespace Pictora
