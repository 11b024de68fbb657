#pragma once

#include <QtGlobal>

#include <functional>

// The pseudo-random numbers of one effect generator: 31-bit values (0 .. 2^31 - 1). Each generator
// keeps its own, seeded from the millisecond of the time of day read through the clock seam, so
// that no generator disturbs another and tests can hand in a fixed sequence.
class CEffectRandom
{
public:
    using Source = std::function<quint32()>;

    // Seeds with the millisecond part (0..999) of the current time of day.
    void SeedFromClock();
    void Seed(quint32 seed);
    // The next value, 0 .. 2^31 - 1.
    quint32 Next();
    // Replaces the built-in sequence (tests); an empty source goes back to it. Values are taken
    // modulo 2^31.
    void SetSource(Source source) { m_source = std::move(source); }

private:
    quint64 m_state = 0;
    Source m_source;
};
