#pragma once

#include <QImage>
#include <QRect>
#include <QSet>
#include <QWidget>

class CEffectGenerator;
class CFixture;

// The live preview of a computed colour effect: a strip of one square per entry, or (matrix mode)
// a grid of rows x columns squares. Each tick the editor hands it advances through the generator's
// frames, cross-fades the current frame into the next, paints the squares into its back buffer and
// writes the same colours into the show's work levels, so the fixtures, the 2-D view and the output
// show the effect live. With no entries, rows or columns it draws and writes nothing. The grid
// lights only the cells whose beam the rendering into steps writes (the selected beams of the
// matrix); the other cells, empty ones included, stay dark grey and their fixtures untouched.
class CTrichroPreviewWnd : public QWidget
{
    Q_OBJECT

public:
    CTrichroPreviewWnd(CEffectGenerator* generator, bool matrixMode, bool dimmerMode,
                       QWidget* parent = nullptr);

    // Plays from the first frame when restart is set or the kept position lies past the end of a
    // (shorter) recomputed effect, else from where it stopped. Nothing while playing.
    void StartPlaying(bool restart);
    void StopPlaying();
    virtual void OnTimer(int elapsedMs);

    int nCurFrame = 0;
    int nNextFrame = 1;
    int nStepTime = 40; // ms per frame; the editor writes it
    int nElapsed = 0;
    int nCellSize = 4;
    bool bPlaying = false;
    bool bDimmerMode;
    QRect rcDraw;
    // Written pixel by pixel each tick; reallocated only on resize.
    QImage backBuffer;
    CEffectGenerator* pGenerator; // not owned
    // Every fixture whose levels a tick has written, for the effects window to put back what the
    // new steps do not hold.
    QSet<const CFixture*> writtenFixtSet;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Squares across and down: entries x 1 on the strip, columns x rows on the grid; 0 when empty.
    int Columns() const;
    int Rows() const;
    void FillSquare(int column, int row, QRgb rgb);

    const bool m_bMatrixMode;
};

// The grid preview of the matrix effects.
class CMatrixPreviewWnd : public CTrichroPreviewWnd
{
    Q_OBJECT

public:
    CMatrixPreviewWnd(CEffectGenerator* generator, bool dimmerMode, QWidget* parent = nullptr);
};
