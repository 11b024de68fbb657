#pragma once

class CColorPicker;
class CEffectGenerator;
class CEffectWnd;
class CMatrix;
class QWidget;

// What the effects window hands an editor it builds; each editor takes the ones it needs.
struct CEffectEditorArgs
{
    CEffectGenerator* pGenerator = nullptr;
    // The selected matrix when the selection is that one matrix alone, else null.
    CMatrix* pMatrix = nullptr;
    // The colour picker the presets panel shows, null when it shows none.
    CColorPicker* pPicker = nullptr;
    bool bDimmerMode = false;
    QWidget* pParent = nullptr;
};

using EffectEditorMaker = CEffectWnd* (*)(const CEffectEditorArgs& args);

// The maker of the editor of an effect kind (eEffect), null when that editor is not built: the
// effects window then never offers the kind.
EffectEditorMaker GetEffectEditorMaker(int kind);
