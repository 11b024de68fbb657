#pragma once

#include <QSet>
#include <QWidget>

class CEffectGenerator;
class CFixture;

// The base of the effect editors.
//
// How an editor plugs in:
// - Derive from CEffectWnd and take the generator first in the constructor, then the editor's own
//   arguments from CEffectEditorArgs (effects/effecteditors.h), then the parent.
// - In the constructor build the effect (the generator owns it after SetEffect), then, for the
//   previewed kinds, build the preview (CTrichroPreviewWnd or CMatrixPreviewWnd), compute the
//   effect, StartPlaying the preview and call CShow::StartEffectPlaying.
// - Give each job of the constructor a function of its own, in this order: CreateEffect,
//   BuildCtrls (the widgets, each control in the group box that frames it), LayOutCtrls (the groups
//   in the editor's layout) and ConnectCtrls (every signal); the first computation and
//   CShow::StartEffectPlaying come last, once the editor is whole.
// - Override OnTimer and pass the elapsed time to the preview (or write the levels yourself).
// - Enable the kind by filling in its row of the table in effects/effecteditors.cpp: a kind whose
//   maker is null is never offered, whatever the selection allows.
// The effects window deletes the editor when the user goes back to the list; the effect stays with
// the generator until the next SetEffect.
class CEffectWnd : public QWidget
{
    Q_OBJECT

public:
    CEffectWnd(CEffectGenerator* generator, QWidget* parent = nullptr);

    // Called on every tick of the main timer, with the milliseconds elapsed since the previous
    // one, while the editor is open; the show's level writing and the output follow it.
    virtual void OnTimer(int elapsedMs);
    // Called just before the effect is rendered into steps: an editor holding changes it has not
    // computed yet computes them here.
    virtual void PrepareRendering() {}

    CEffectGenerator* pGenerator; // not owned
    // Every fixture whose levels the editor has written itself (the gradient and the curve have no
    // preview widget), for the effects window to put back what the new steps do not hold.
    QSet<const CFixture*> writtenFixtSet;
};
