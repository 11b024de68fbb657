#pragma once

#include "model/scene.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <memory>

class CSoundPlayer;

// One pane of the live board: a grid of big buttons, one per scene (or, built with programs, per
// program) that is on the live board. A click starts or stops its entry, a Shift-press drags the
// button to another cell, playing buttons are drawn highlighted, and the scenes pane plays the sound
// of the scene it starts. The show plays; the pane keeps only its marks and the cells, which are
// stored in the scenes, and hears from the show when an entry stops or jumps.
class CLiveButtonsWnd : public QWidget
{
    Q_OBJECT

public:
    CLiveButtonsWnd(bool programs, QWidget* parent = nullptr);
    ~CLiveButtonsWnd() override;

    // Whether the entry has a button: on the live board and playable.
    static bool HasButton(const CScene* scene);
    // The show's scene or program list.
    const QList<CScene*>& List() const;
    // Whether the list entry at index has a button.
    bool HasButton(int index) const;

    // Prepares the pane for an opening of the board: background, sizes, no marks.
    void Init();
    // Rebuilds the buttons from the show.
    void UpdateRects();
    // Renders the buttons into the drawing buffer and repaints.
    void UpdateBackground();
    // Starts the entry with that list index (-1: the first button).
    void StartPlayingScene(int index);
    // Asks the show to stop the entry; its mark goes when the show reports the stop.
    void StopPlayingScene(int index);
    // Marks an index as playing and, on the scenes pane, starts its sound.
    void PlayScene(int index);
    // Removes entry k of playArray (ignored when out of range) and stops the sound.
    void StopScene(int k);
    void ClearPlayingScenes();
    void StopSound();
    // The common entry of every trigger: (true, true) toggles, (true, false) only starts, (false,
    // true) only stops; nothing for an index without a button.
    void ShortCut(int index, bool start, bool stop);
    // Reports of the show.
    void StopPlaying(CScene* scene);
    void Jump(CScene* from, CScene* to);
    // The index in rectArray of the first cell equal to rect, else -1.
    int FindItem(const QRect& rect) const;
    // The cell holding the point, or a null rectangle when that cell is not wholly in the pane.
    QRect TargetSquare(const QPoint& point) const;
    // Columns and rows of the grid at the pane's size.
    int Columns() const;
    int Rows() const;
    // The part of the pane the drawing buffer covers (pane coordinates).
    QRect BufferRect() const { return m_rcBuffer; }

    QPixmap pixBackground;
    std::unique_ptr<QPixmap> pBackBuffer;
    QRect rectTarget;
    const bool bPrograms;
    bool bShowInfos = true;
    bool bDragging = false;
    bool bBackImage = false;
    eLiveButtonSize nButtonSize = eLiveButtonDefault;
    int nBackMode = 0; // 0 stretch, 1 adjust, 2 centre
    int nButtonWidth = 168;
    int nButtonHeight = 88;
    int nDragIndex = -1;
    QList<int> buttonArray;
    QList<int> playArray;
    QList<QRect> rectArray;
    std::unique_ptr<CSoundPlayer> pMediaObject;
    bool bInit = false;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString MimeType() const;
    bool IsOwnDrag(const QDropEvent* event) const;
    // Renders the buttons that meet area (pane coordinates) into a new drawing buffer.
    void Render(const QRect& area);
    void DrawBackImage(QPainter& painter);
    void DrawButtonInfos(QPainter& painter, CScene* scene, const QRect& cell);
    // Shift-press on button k: drags it within the pane.
    void StartDrag(int k, const QPoint& point);
    void EndDrag();

    QRect m_rcBuffer; // what pBackBuffer covers
};
