#include "model/presetranges.h"

#include "model/gtpreset.h"

#include <QtGlobal>

namespace
{
void SetRange(CGTPreset* preset, int start, int end)
{
    preset->ucDmxStart = uchar(start);
    preset->ucDmxEnd = uchar(end);
    preset->SetDefaultValue();
}

// The first value of the upper part when the neighbour above gives up the bottom of [start..end]
// (more than one value). Plain halving gives a two-value range its lower value back, which would
// leave the new preset nothing: then each keeps one value.
int HalfPoint(int start, int end)
{
    const int half = (start + end) / 2;
    return half == start ? start + 1 : half;
}

// The last preset below the new one gives up its top when it ends at 255. False when it is a
// single 255.
bool FreeTop(CGTPreset* last, int w)
{
    if (last->ucDmxEnd < 255)
        return true;
    if (last->ucDmxStart == 255)
        return false;
    const int end = w < 0 ? (last->ucDmxStart + 255) / 2 : qMax(254 - w, int(last->ucDmxStart));
    SetRange(last, last->ucDmxStart, end);
    return true;
}
} // namespace

namespace GTPresetRanges
{
bool Insert(QList<CGTPreset*>& presets, int& index, CGTPreset* np, int w, bool copyColours)
{
    const int n = presets.size();
    if (index < 0 || index > n)
        index = n;
    CGTPreset* prev = index > 0 ? presets[index - 1] : nullptr;
    CGTPreset* next = index < n ? presets[index] : nullptr;
    int start = 0;
    int end = 255;
    if (prev && next)
    {
        const int ps = prev->ucDmxStart, pe = prev->ucDmxEnd, ns = next->ucDmxStart, ne = next->ucDmxEnd;
        if (pe < ns - 1)
        {
            start = pe + 1;
            end = ns - 1;
        }
        else if (ne > ns)
        {
            const int split = w < 0 ? HalfPoint(ns, ne) : qMin(ns + w + 1, ne);
            start = ns;
            end = split - 1;
            SetRange(next, split, ne);
        }
        else if (pe > ps)
        {
            const int top = w < 0 ? (ps + pe) / 2 : qMax(pe - w - 1, ps);
            start = top + 1;
            end = pe;
            SetRange(prev, ps, top);
        }
        else
            return false;
    }
    else if (prev)
    {
        if (!FreeTop(prev, w))
            return false;
        start = prev->ucDmxEnd + 1;
        end = w < 0 ? 255 : qMin(start + w, 255);
    }
    else if (next)
    {
        const int ns = next->ucDmxStart, ne = next->ucDmxEnd;
        if (ns == 0)
        {
            if (ne == 0)
                return false;
            // Halving [0..1] would leave nothing below.
            const int split = w < 0 ? qMax(ne / 2, 1) : qMin(w + 1, ne);
            SetRange(next, split, ne);
        }
        start = 0;
        end = next->ucDmxStart - 1;
    }
    else
        end = w < 0 ? 255 : qMin(w, 255);
    if (copyColours)
    {
        if (prev && prev->nType == gtPresetColor)
            np->clrColor = prev->clrColor;
        if (next && next->nType == gtPresetColor)
            np->clrColor2 = next->clrColor;
    }
    SetRange(np, start, end);
    presets.insert(index, np);
    return true;
}

void TypeStart(QList<CGTPreset*>& presets, int i, int value)
{
    if (i < 0 || i >= presets.size())
        return;
    CGTPreset* preset = presets[i];
    int start = qBound(0, value, 255);
    start = qMin(start, int(preset->ucDmxEnd));
    if (i >= 1)
        start = qMax(start, i);
    // A range read from a file may sit below its cap: the end follows rather than invert.
    SetRange(preset, start, qMax(start, int(preset->ucDmxEnd)));
    if (i >= 1 && start <= presets[i - 1]->ucDmxEnd)
    {
        // Downward: each preset ends just below the next one, squeezed to one value when needed.
        for (int k = i - 1; k >= 0; --k)
        {
            CGTPreset* p = presets[k];
            const int wanted = presets[k + 1]->ucDmxStart - 1;
            if (p->ucDmxEnd != wanted)
                SetRange(p, p->ucDmxStart, wanted);
            if (p->ucDmxStart <= p->ucDmxEnd)
                break;
            SetRange(p, p->ucDmxEnd, p->ucDmxEnd);
        }
    }
}

void TypeEnd(QList<CGTPreset*>& presets, int i, int value)
{
    const int n = presets.size();
    if (i < 0 || i >= n)
        return;
    CGTPreset* preset = presets[i];
    int end = qBound(0, value, 255);
    end = qMax(end, int(preset->ucDmxStart));
    if (i < n - 1)
        end = qMin(end, 255 - (n - 1 - i));
    SetRange(preset, qMin(int(preset->ucDmxStart), end), end);
    if (i < n - 1 && end >= presets[i + 1]->ucDmxStart)
    {
        for (int k = i + 1; k < n; ++k)
        {
            CGTPreset* p = presets[k];
            const int wanted = presets[k - 1]->ucDmxEnd + 1;
            if (p->ucDmxStart != wanted)
                SetRange(p, wanted, p->ucDmxEnd);
            if (p->ucDmxEnd >= p->ucDmxStart)
                break;
            SetRange(p, p->ucDmxStart, p->ucDmxStart);
        }
    }
}

int TypeDefault(CGTPreset* preset, int value)
{
    preset->ucDmxDefault =
        uchar(qBound(int(preset->ucDmxStart), qBound(0, value, 255), int(preset->ucDmxEnd)));
    return preset->ucDmxDefault;
}

void Normalize(QList<CGTPreset*>& presets)
{
    for (CGTPreset* preset : presets)
    {
        if (preset->ucDmxStart > preset->ucDmxEnd)
            qSwap(preset->ucDmxStart, preset->ucDmxEnd);
    }
}
} // namespace GTPresetRanges
