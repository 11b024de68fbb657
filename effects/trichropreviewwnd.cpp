/*
 * Draws and plays the colour preview. The constructor sizes the widget from the generator;
 * resizeEvent picks a square cell size, centres the drawing and reallocates the back buffer;
 * OnTimer, driven by the editor, advances the frame position, blends each record's colour, fills
 * its square and writes it to the show; paintEvent only copies the buffer and frames it. bPlaying,
 * set by StartPlaying and cleared by StopPlaying, gates OnTimer. Columns and Rows return 0 when
 * anything is empty, and resizeEvent and OnTimer check that before dividing.
 */
#include "effects/trichropreviewwnd.h"

#include "effects/engine/effectgenerator.h"
#include "effects/engine/effectwriters.h"
#include "model/show.h"

#include <QPainter>
#include <QResizeEvent>

namespace
{
constexpr QRgb kBackground = qRgb(60, 60, 60);
// Floor on a square's side, in the minimum size and in resizeEvent.
constexpr int kMinCell = 4;
} // namespace

CTrichroPreviewWnd::CTrichroPreviewWnd(CEffectGenerator* generator, bool matrixMode, bool dimmerMode,
                                       QWidget* parent)
    : QWidget(parent), bDimmerMode(dimmerMode), pGenerator(generator), m_bMatrixMode(matrixMode)
{
    if (matrixMode)
        setMinimumSize(Columns() * kMinCell, Rows() * kMinCell);
    else
    {
        setMinimumWidth(Columns() * kMinCell);
        setFixedHeight(20);
    }
}

int CTrichroPreviewWnd::Columns() const
{
    const int n = m_bMatrixMode ? pGenerator->nCols : pGenerator->nEntries;
    // Columns is 0 whenever Rows is, so one check of Columns covers both.
    return n > 0 && Rows() > 0 ? n : 0;
}

int CTrichroPreviewWnd::Rows() const
{
    if (!m_bMatrixMode)
        return pGenerator->nEntries > 0 ? 1 : 0;
    return pGenerator->nRows > 0 && pGenerator->nCols > 0 ? pGenerator->nRows : 0;
}

void CTrichroPreviewWnd::StartPlaying(bool restart)
{
    if (bPlaying)
        return;
    const int frames = pGenerator->nSteps;
    // A kept position of 30 after a recompute down to 20 steps restarts at 0; a single frame
    // blends frame 0 into itself.
    if (restart || nNextFrame >= frames || nCurFrame >= frames)
    {
        nCurFrame = 0;
        nNextFrame = frames == 1 ? 0 : 1;
        nElapsed = 0;
    }
    bPlaying = true;
}

void CTrichroPreviewWnd::StopPlaying()
{
    if (!bPlaying)
        return;
    bPlaying = false;
    // Repaints so the last drawn frame stays visible.
    update();
}

void CTrichroPreviewWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    const int columns = Columns();
    const int rows = Rows();
    if (columns == 0)
    {
        // Nothing to show: no squares, no buffer.
        rcDraw = QRect();
        backBuffer = QImage();
        return;
    }
    // A 16 × 8 grid in 400 × 300 gets min(25, 37) = 25; the floor of 4 can make the drawing larger
    // than the widget, with rcDraw then starting at a negative offset.
    nCellSize = qMax(kMinCell, m_bMatrixMode ? qMin(w / columns, h / rows) : qMin(w / columns, h));
    const int width = nCellSize * columns;
    const int height = nCellSize * rows;
    rcDraw = QRect((w - width) / 2, (h - height) / 2, width, height);
    backBuffer = QImage(width, height, QImage::Format_RGB32);
    // While playing, the next tick refills the buffer, so only a stopped preview needs the grey
    // here.
    if (!bPlaying)
        backBuffer.fill(kBackground);
}

void CTrichroPreviewWnd::paintEvent(QPaintEvent*)
{
    if (backBuffer.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(rcDraw.topLeft(), backBuffer);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one so the border lies on the image's outer pixels.
    painter.drawRect(rcDraw.adjusted(0, 0, -1, -1));
}

void CTrichroPreviewWnd::FillSquare(int column, int row, QRgb rgb)
{
    const int x0 = column * nCellSize;
    const int y0 = row * nCellSize;
    // Clipped to the buffer so a square never runs past its edge.
    const int w = qMin(nCellSize, backBuffer.width() - x0);
    const int h = qMin(nCellSize, backBuffer.height() - y0);
    for (int y = 0; y < h; ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(backBuffer.scanLine(y0 + y)) + x0;
        std::fill(line, line + w, rgb);
    }
}

void CTrichroPreviewWnd::OnTimer(int elapsedMs)
{
    const int frames = pGenerator->nSteps;
    const int columns = Columns();
    if (!bPlaying || frames < 1 || columns == 0)
        return;
    AdvanceEffectFrame(nCurFrame, nNextFrame, nElapsed, elapsedMs, frames, nStepTime);
    const CEffectBlend blend{nCurFrame, nNextFrame, EffectBlendPos(nElapsed, nStepTime)};
    const bool painting = !backBuffer.isNull();
    if (painting)
        backBuffer.fill(kBackground);
    const QList<CColorEffectFixture*>& records = pGenerator->colorFixtArray;
    // Squares go row by row: with 16 columns, record 35 lands in column 3, row 2.
    const int count = qMin(int(records.size()), columns * Rows());
    for (int k = 0; k < count; ++k)
    {
        const CColorEffectFixture* record = records.at(k);
        const bool hasBeam = record->pFixture && record->nBeam >= 0;
        // The grid lights only beams the rendering writes; the strip draws every record.
        if (m_bMatrixMode && !(hasBeam && IsEffectBeamRendered(record->pFixture, record->nBeam, bDimmerMode)))
            continue;
        const CGTColor color = BlendEffectColor(*record, blend);
        if (painting)
            FillSquare(k % columns, k / columns, qRgb(color.ucR, color.ucG, color.ucB));
        // Only records with a beam reach the show, and each written fixture is remembered.
        if (pShow && hasBeam)
        {
            WriteEffectColor(*pShow, record->pFixture, record->nBeam, color, bDimmerMode);
            writtenFixtSet.insert(record->pFixture);
        }
    }
    update();
}

CMatrixPreviewWnd::CMatrixPreviewWnd(CEffectGenerator* generator, bool dimmerMode, QWidget* parent)
    : CTrichroPreviewWnd(generator, true, dimmerMode, parent)
{
}
