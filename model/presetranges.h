#pragma once

#include <QList>

class CGTPreset;

// The DMX range rules of a channel's preset list while it is edited: ranges stay ascending and
// disjoint, each preset keeps at least one value (so preset i of n starts no lower than i and ends
// no higher than 255 - (n - 1 - i)), and gaps are allowed. lastWidth is the width (end - start) of
// the range typed last, -1 when none: it sizes the presets inserted afterwards.
namespace GTPresetRanges
{
// Gives np a range at index (-1 appends; index then becomes the old count) by filling a gap or
// taking part of a neighbour, and inserts it into the list. With copyColours a one-colour
// neighbour lends its colour (below: np's colour 1, above: np's colour 2). False, with nothing
// changed, when there is no room.
bool Insert(QList<CGTPreset*>& presets, int& index, CGTPreset* np, int lastWidth, bool copyColours);
// The user typed a start (or an end) for preset i: capped as above, neighbours pushed aside.
void TypeStart(QList<CGTPreset*>& presets, int i, int value);
void TypeEnd(QList<CGTPreset*>& presets, int i, int value);
// The user typed a default: clamped into the preset's range; returns the value kept.
int TypeDefault(CGTPreset* preset, int value);
// Presets read from a file with their start above their end get the two swapped.
void Normalize(QList<CGTPreset*>& presets);
} // namespace GTPresetRanges
