#include "effects/engine/effectrandom.h"

#include "base/gtclock.h"

void CEffectRandom::SeedFromClock()
{
    Seed(quint32(CGTClock::Current()->CurrentDateTime().time().msec()));
}

void CEffectRandom::Seed(quint32 seed)
{
    m_state = seed;
}

quint32 CEffectRandom::Next()
{
    if (m_source)
        return m_source() & 0x7fffffffu;
    // A 64-bit linear congruential step; its upper bits are the well-mixed ones.
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    return quint32(m_state >> 33);
}
