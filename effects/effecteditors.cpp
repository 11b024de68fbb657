// The editors the effects window can build, one row per effect kind. A kind offered to the user
// needs its maker here: an editor that lands fills in its own row (and its include below), which
// keeps each editor's change to its own lines.
#include "effects/effecteditors.h"

#include "effects/engine/effect.h"
#include "effects/gifeffectwnd.h"
#include "effects/mediaeffectwnd.h"
#include "effects/trichroeffectwnd.h"

namespace
{
struct CEffectEditorRow
{
    int nKind;
    EffectEditorMaker pMaker;
};

const CEffectEditorRow kEditors[] = {
    // Gradient.
    {eEffectGradient, nullptr},
    // Sequencer.
    {eEffectSequencer,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CTrichroEffectWnd(a.pGenerator, a.pMatrix, a.pPicker, a.bDimmerMode, a.pParent); }},
    // Curve.
    {eEffectCurve, nullptr},
    // Pan / tilt.
    {eEffectPanTilt, nullptr},
    // Matrix animation.
    {eEffectMatrixAnim, nullptr},
    // Animated GIF.
    {eEffectMatrixGif,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return a.pMatrix ? new CGifEffectWnd(a.pGenerator, a.pMatrix, a.bDimmerMode, a.pParent) : nullptr; }},
    // Media.
    {eEffectMedia,
     [](const CEffectEditorArgs& a) -> CEffectWnd* {
         return a.pMatrix ? new CMediaEffectWnd(a.pGenerator, a.pMatrix, a.bDimmerMode, a.pParent) : nullptr;
     }},
    // Text.
    {eEffectText, nullptr},
};
} // namespace

EffectEditorMaker GetEffectEditorMaker(int kind)
{
    for (const CEffectEditorRow& row : kEditors)
        if (row.nKind == kind)
            return row.pMaker;
    return nullptr;
}
