// The editors the effects window can build, one row per effect kind. A kind offered to the user
// needs its maker here: an editor that lands fills in its own row (and its include below), which
// keeps each editor's change to its own lines.
#include "effects/effecteditors.h"

#include "effects/curveeffectwnd.h"
#include "effects/engine/effect.h"
#include "effects/gifeffectwnd.h"
#include "effects/gradienteffectwnd.h"
#include "effects/matrixeffectwnd.h"
#include "effects/mediaeffectwnd.h"
#include "effects/pantilteffectwnd.h"
#include "effects/texteffectwnd.h"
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
    {eEffectGradient,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CGradientEffectWnd(a.pGenerator, a.pPicker, a.bDimmerMode, a.pParent); }},
    // Sequencer.
    {eEffectSequencer,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CTrichroEffectWnd(a.pGenerator, a.pMatrix, a.pPicker, a.bDimmerMode, a.pParent); }},
    // Curve.
    {eEffectCurve,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CCurveEffectWnd(a.pGenerator, a.pMatrix, a.pParent); }},
    // Pan / tilt.
    {eEffectPanTilt,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CPanTiltEffectWnd(a.pGenerator, a.pParent); }},
    // Matrix animation.
    {eEffectMatrixAnim,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CMatrixEffectWnd(a.pGenerator, a.pMatrix, a.pPicker, a.bDimmerMode, a.pParent); }},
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
    {eEffectText,
     [](const CEffectEditorArgs& a) -> CEffectWnd*
     { return new CTextEffectWnd(a.pGenerator, a.pMatrix, a.pPicker, a.bDimmerMode, a.pParent); }},
};
} // namespace

EffectEditorMaker GetEffectEditorMaker(int kind)
{
    for (const CEffectEditorRow& row : kEditors)
        if (row.nKind == kind)
            return row.pMaker;
    return nullptr;
}
