#pragma once

#include <QtGlobal>

namespace Pictora {

// The run time's pseudo-random generator as the exchange draws from it: a linear congruential
// generator whose state starts at 0 with the program and is never seeded, so that a fresh run
// given the same text and collection chooses the same cards. The session owns one for the run.
class RunTimeRandom
{
public:
    // An index from 0 to count - 1 (0 when count is below 1).
    int next(int count);

    quint32 state() const { return m_state; }
    void setState(quint32 state) { m_state = state; }

private:
    quint32 m_state = 0;
};

}  // namespace Pictora
