#pragma once

#include "effects/engine/effectgenerator.h"

#include <QListWidget>
#include <QWidget>

class CEffectWnd;
class CFixture;
class CMatrix;
class CScene;
class CStep;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The list of effect kinds: big icons that reflow with the width; nothing is dragged into it.
class CEffectsList : public QListWidget
{
    Q_OBJECT

public:
    explicit CEffectsList(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The effects panel of the main window. It offers the effect kinds the fixture selection allows
// (and whose editors are built, effects/effecteditors.cpp), opens the chosen kind's editor in its
// place with the show in effect mode, and renders the editor's effect into new steps of the current
// scene or program (Ok, Generate). It owns the one effect generator and fills its entries from the
// selection.
class CEffectsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CEffectsWnd(QWidget* parent = nullptr);
    ~CEffectsWnd() override;

    void UpdateShow();
    // The kinds again from the show's selection summary; an open editor is left alone.
    void UpdateSelection();
    void UpdateLanguage();
    void StartPlaying();
    void StopPlaying();
    // The show is about to empty itself: an open editor closes without rendering and the generator
    // lets go of its effect, so that no record keeps a fixture that is going.
    void ReleaseShow();

    // Whether the selection allows the kind (built or not).
    bool IsKindAllowed(int kind) const;
    // Fills the generator's entries from the selection: one per selected beam (perBeam; on a
    // matrix, one per pixel cell) or one per fixture (on a matrix, one per fixture cell).
    void UpdateSelectedFixtures(bool perBeam);
    // Opens the editor of the kind as a click on its item does.
    void OpenEffect(int kind);
    // Back to the list, releasing the open editor.
    void ShowEffectsListWnd();
    // Renders the generator's effect into new steps of the current scene or program; gives the new
    // steps, in order.
    QList<CStep*> AddEffect();

    QVBoxLayout* pMainLayout = nullptr;
    QHBoxLayout* pButtonLayout = nullptr;
    QScrollArea* pScrollArea = nullptr;
    CEffectsList* pEffectsList = nullptr;
    QPushButton* pGenerateButton = nullptr;
    QPushButton* pOkButton = nullptr;
    QPushButton* pCloseButton = nullptr;
    QListWidgetItem* pGradientItem = nullptr;
    QListWidgetItem* pSequencerItem = nullptr;
    QListWidgetItem* pCurveItem = nullptr;
    QListWidgetItem* pPanTiltItem = nullptr;
    QListWidgetItem* pMatrixItem = nullptr;
    QListWidgetItem* pGifItem = nullptr;
    QListWidgetItem* pMediaItem = nullptr;
    QListWidgetItem* pTextItem = nullptr;
    CEffectGenerator generator;
    CMatrix* pMatrix = nullptr;
    bool bColorAllowed = false;
    bool bDimmerMode = false;
    bool bPanTiltAllowed = false;
    bool bCurveAllowed = false;
    bool bMatrixAllowed = false;
    bool bPickerShown = false;
    bool bPadHidden = false;

public slots:
    void OnSelChanged(QListWidgetItem* item);
    void OnGenerate();
    void OnOk();
    void OnClose();

private:
    // The eight items with their kinds, in list order.
    QList<QListWidgetItem*> Items() const;
    void ShowButtons(bool show);
    // Rendering of each kind (effectsrender.cpp); p is where the next step goes and moves on.
    void AddStep(CScene* scene, int& p, CStep* step);
    void AddGradientSteps(CScene* scene, int& p);
    void AddSequencerSteps(CScene* scene, int& p);
    void AddMatrixSteps(CScene* scene, int& p);
    void AddPanTiltSteps(CScene* scene, int& p);
    void AddCurveSteps(CScene* scene, int& p);
    // The matrix members that have a selected beam, as member indexes.
    QList<int> SelectedMembers() const;
    // Every entry of the generator whose fixture is this one, first first; -1 for none.
    int EntryOf(const CFixture* fixture) const;
    // After rendering (or Close): every fixture the open editor or its preview lit that none of the
    // new steps holds gets back the levels it had when the editor opened, so that the plan and the
    // output show what was stored.
    void RestoreUnheldLevels(const QList<CStep*>& newSteps);

    // The work levels when the editor opened, one array per universe.
    QList<QByteArray> m_openLevels;
};
