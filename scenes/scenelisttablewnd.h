#pragma once

#include <QTableWidget>

class CScene;
class CSceneListWnd;

// The table of a scene or program list. Rows are dragged within it and between the two tables with
// the standard row drag; what is dragged travels in the main window (kind and list position), and a
// drop moves the entry there, or copies it under a free name with Control held.
class CSceneListTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    explicit CSceneListTableWnd(CSceneListWnd* parent);
    ~CSceneListTableWnd() override;

    void SetDefaultColumnsSize();
    // The width that shows every visible column at its width, the stretched last one at least as
    // wide as its header text, with room for the vertical scroll bar.
    int WholeWidth() const;
    // Records the dragged entry: the table's current entry.
    void BeginDrag();
    // A scene (program) dropped here from its table; true when the drop was taken.
    bool DropScene(QDropEvent* event);
    bool DropProgram(QDropEvent* event);
    // The other scenes give up the shortcut and MIDI trigger of scene; their Key cells follow.
    void CheckFreeTriggers(CScene* scene);
    // Where a drop at point goes: after the row under it, else at the end.
    int DropRow(const QPoint& point) const;

    CSceneListWnd* pScenesWnd;

protected:
    // The keys of the steps (Ctrl+A, C, M, V, X, Delete) go on to the main window, which gives them to
    // the steps of the active list, as from any other panel; the table keeps none of them.
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Same-kind drop (within this table) and other-kind drop (from the other table).
    bool DropOwn(QDropEvent* event);
    bool DropOther(QDropEvent* event);
};
