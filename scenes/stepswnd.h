#pragma once

#include "scenes/timeboxdelegate.h"

#include <QList>
#include <QWidget>

class CScene;
class CStep;
class CStepsTableWnd;
class QAction;
class QGridLayout;
class QToolBar;

// The steps of the show's current scene (or, built with program set, program) with fade, hold and
// running total: steps are added from the fixture selection, removed, cut, copied, pasted and
// retimed from the toolbar and the keys, and the table follows playback. The selected rows are the
// scene's selected steps; the current step is the last of them in row order.
class CStepsWnd : public QWidget
{
    Q_OBJECT

public:
    enum eAction
    {
        ActAdd,
        ActRemove,
        ActTime,
        ActCut,
        ActCopy,
        ActPaste,
        ActCount
    };

    explicit CStepsWnd(bool program, QWidget* parent = nullptr);
    ~CStepsWnd() override;

    // The show's current scene when it is of this panel's kind, else null: a panel never edits an
    // entry of the other list.
    CScene* CurScene() const;

    void UpdateShow();
    // The show is about to empty itself: the rows go, until UpdateShow.
    void ReleaseShow();
    void StartPlaying();
    void StopPlaying();
    // A key the main window hands on; true when it was used.
    bool OnKeyPressed(int key, bool ctrl);
    void SetToolBarPosition(int code);
    void UpdateLanguage();
    // Refills the table and makes row current; a negative row keeps the current cell and selection.
    void UpdateScene(int row);
    // Playback moved to another step: its row becomes current.
    void UpdateCurStep();
    void UpdateToolBar();
    void UpdateSceneLen();
    // Rewrites the rows from `first` on, with running totals.
    void UpdateStepItems(CScene* scene, int first);
    void SetStepItem(CStep* step, int row, qint64& total);
    void RemoveSteps(bool del);
    void SelectAllSteps();
    // Gives every selected step this fade and hold; a step of no time at all holds 40 ms.
    void SetSelectedTimes(int fade, int hold);

    QToolBar* pToolBar = nullptr;
    CStepsTableWnd* pTableWnd = nullptr;
    QGridLayout* pLayout = nullptr;
    QAction* actionArray[ActCount] = {};
    CTimeBoxDelegate timeDelegate;
    int nToolBarPosition = -1;
    bool bUpdating = false;
    const bool bProgram;

public slots:
    void NewStep();
    void DelSteps();
    void TimeSteps();
    void CutSteps();
    void CopySteps();
    void PasteSteps();
    void OnSelChanged();
    void OnCelChanged(int iRow, int iColumn);

protected:
    // Keys go to the main window, which hands them on.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnTableSelChanged();

private:
    void CreateActions();
    void CreateToolBar();
    // The row of the current step, -1 without one.
    int CurStepRow(CScene* scene) const;
    void ClearClipboard();
    void UpdateOtherToolBar();
};
