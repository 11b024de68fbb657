#pragma once

// Computes one pass (200 samples, 0..65535) of a periodic curve: sine, square, triangle, or a sine
// burst (pulse). For sine, square and triangle it adjusts the caller's ratio so that the samples
// form a closed loop.
class CCurveGenerator
{
public:
    // Fills the samples at pSamples; may change ratio. A ratio below 1 counts as 1.
    void Update(int type, int amplitude, int phase, int offset, float& ratio);
    void Reset();
    // Amplitude and offset as percentages (amplitude 255 gives 50, offset 128 gives 0).
    void ParamToPercent(int& amplitude, int& offset) const;

    int nMinValue = 0;
    int nMaxValue = 65535;
    int nCurveType = 0;
    float fScale = 1.0f;
    float fLastRatio = 0.0f;
    float fMiddle = 32767.5f;
    float fAmpliFactor = 50.0f / 255.0f;
    float fOffsetFactor = 100.0f / 255.0f;
    unsigned int* pSamples = nullptr; // 200 samples; not owned

    // The sine's ratio adjustment gives up after this many steps.
    static constexpr int MAX_SINUS_STEPS = 200000;

private:
    void Sinus(int amplitude, int phase, int offset, float& ratio, bool adjust);
    void Square(int amplitude, int phase, int offset, float& ratio, bool adjust);
    void Triangle(int amplitude, int phase, int offset, float& ratio, bool adjust);
    void Pulse(int amplitude, int phase, int offset, int count, float& ratio, bool adjust);
    unsigned int Clip(int v) const;
    void SetSample(int i, int v);
    // Height, base, shift and half period shared by square and triangle; adjusts the ratio.
    struct SquareShape
    {
        int height = 0;
        int base = 0;
        int shift = 0;
        int half = 1;
    };
    SquareShape SquareParams(int amplitude, int phase, int offset, float& ratio, bool adjust) const;
};
