#pragma once

#include "scenes/comboloopdelegate.h"
#include "scenes/combojumpdelegate.h"
#include "scenes/timeboxdelegate.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class CScene;
class CSceneListTableWnd;
class CStepsWnd;
class QAction;
class QGridLayout;
class QToolBar;

// The table of the show's scenes or, built with program set, of its programs, with its toolbar:
// one row per entry of the list, where the name, fade, loops, jump (scenes only) and live flag are
// edited, entries are added, removed, cut, copied, pasted, dragged and played. Selecting a row makes
// its entry the show's current scene, which the steps panel of the same kind then shows.
class CSceneListWnd : public QWidget
{
    Q_OBJECT

public:
    // What a column shows; the programs table has no jump column.
    enum eColumn
    {
        ColName,
        ColFade,
        ColLoops,
        ColJump,
        ColLen,
        ColKey,
        ColLive
    };
    // The toolbar actions, after the column entries in actionArray.
    enum eAction
    {
        ActAdd,
        ActRemove,
        ActPlay,
        ActCut,
        ActCopy,
        ActPaste,
        ActCount
    };

    CSceneListWnd(bool program, QWidget* parent);
    ~CSceneListWnd() override;

    // Wide enough for every column with its header whole beside the toolbar: the main window's
    // splitter gives the list this width before the plan takes the rest.
    QSize sizeHint() const override;

    int ColumnCount() const { return bProgram ? 6 : 7; }
    // The table column of a kind, -1 when the table has none; and the kind of a table column.
    int Column(eColumn kind) const;
    eColumn Kind(int column) const;
    QAction* ToolAction(eAction action) const { return actionArray.value(ColumnCount() + action); }

    // The show's list this table shows, and the entry of the table's current row (null for none).
    QList<CScene*>* List() const;
    CScene* CurItem() const;
    // The steps panel under this table, and the other table.
    CStepsWnd* StepsWnd() const;
    CSceneListWnd* OtherWnd() const;

    // Refills the table from the list and selects row.
    void UpdateShow(int row);
    // The show is about to empty itself: the rows go, until UpdateShow.
    void ReleaseShow();
    // Selects the row of the show's current scene, as playback jumps to it.
    void UpdateCur();
    // The current entry's lengths are worked out again and its Duration cell rewritten.
    void UpdateLen();
    void StartPlaying();
    void StopPlaying();
    void UpdateLanguage();
    void SetToolBarPosition(int code);
    void UpdateToolBar();
    // Inserts the row of an entry already placed in the list at row, and selects it; resetLevels
    // clears the work levels so that a new entry starts from a dark stage.
    void AddItem(int row, CScene* scene, bool resetLevels);
    // Takes the entry at row out of the list (deleting it when bDelete) and its row out of the table;
    // bNotify reselects and marks the show modified. False when there is no such entry.
    bool RemoveItem(int row, bool bDelete, bool bNotify);

    QToolBar* pToolBar = nullptr;
    CSceneListTableWnd* pTableWnd = nullptr;
    QGridLayout* pLayout = nullptr;
    // The column entries in column order, then the toolbar actions in eAction order.
    QList<QAction*> actionArray;
    CTimeBoxDelegate timeDelegate;
    CComboLoopDelegate loopDelegate;
    CComboJumpDelegate jumpDelegate;
    int nToolBarPosition = -1;
    bool bUpdating = false;
    const bool bProgram;

public slots:
    void OnMenuTable(int col, QPoint point);
    void OnHideShowColumn();
    void NewItem();
    void DelItem();
    void PlayItem();
    void CutItem();
    void CopyItem();
    void PasteItem();
    void OnSelChanged();
    void OnCelChanged(int iRow, int iColumn);
    void OnCelDoubleClicked(int iRow, int iColumn);
    void OnCheckLive(int state);

protected:
    // Keys go to the main window, which hands them on.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void OnTableSelChanged();

private:
    void CreateActions();
    void CreateToolBar();
    void SetSceneItem(CScene* scene, int row);
    void SetLenItem(CScene* scene, int row);
    // Each Live check box names the row it sits in; rows from `from` on are renumbered.
    void RenumberLive(int from);
    QString HeaderText(eColumn kind) const;
    bool* ColumnFlags() const;
    // The cell edits, each returning whether the entry changed.
    bool EditFade(CScene* scene, const QString& text);
    bool EditLoops(CScene* scene, int row, const QString& text);
    bool EditJump(CScene* scene, int row, const QVariant& target);
};
