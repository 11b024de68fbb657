// The main window: the patch as a text file and as a printed table.
#include "app/gtproject.h"

#include "base/gtpaths.h"
#include "base/gtsavefile.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "model/fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace
{
// The patch listing is in English whatever the UI language.
QString PatchTitle(const QString& fileName)
{
    return fileName.isEmpty() ? QStringLiteral("PATCH") : QStringLiteral("PATCH (%1)").arg(fileName);
}

// Right edges of the first four columns of a row: 10%, 60%, 10% and 10% of its width, the fifth
// column taking what is left.
void PatchColumns(const QRect& rect, int right[4])
{
    // Each edge is one unit short of its share, so the fifth column is a little wider than 10%.
    // For a row 1000 wide starting at 50, the edges are 149, 748, 847 and 946, and the fifth
    // column runs from 946 to 1049.
    const int width = rect.width();
    right[0] = rect.left() + width / 10 - 1;
    right[1] = right[0] + width * 6 / 10 - 1;
    right[2] = right[1] + width / 10 - 1;
    right[3] = right[2] + width / 10 - 1;
}

// The column must be 0 to 4. Inner columns run from one right edge to the next, so neighbouring
// cells share the line drawn between them.
QRect Column(const QRect& rect, const int right[4], int column)
{
    const int left = column == 0 ? rect.left() : right[column - 1];
    const int end = column == 4 ? rect.right() : right[column];
    return QRect(QPoint(left, rect.top()), QPoint(end, rect.bottom()));
}

void DrawRowFrame(QPainter* painter, const QRect& rect, const int right[4])
{
    for (int i = 0; i < 4; ++i)
        painter->drawLine(right[i], rect.top(), right[i], rect.bottom());
    painter->drawRect(rect);
}

const int kMargin = 50;
const int kRowHeight = 150;
// The table is laid out in units of 1/300 inch: in the dots of a 1200-dot printer its 150-unit rows
// would be shorter than its 12-point text.
const qreal kUnitsPerInch = 300;
} // namespace

// Addresses and universes are stored from zero and listed from one, so an address of 0 reads as 1.
QString GTProject::PatchText() const
{
    // An untitled show is listed under its untitled name.
    QString text = PatchTitle(StrippedName(strCurrentFile)) + QStringLiteral("\n\n\n");
    text += QStringLiteral("Id - Name : Start address / Nb channels / DMX Universe :\n");
    text += QString(54, QLatin1Char('-')) + QStringLiteral("\n\n");
    for (const CFixture* fixture : theShow.patchFixtArray)
        text +=
            QStringLiteral("#%1 - %2 : %3 / %4 / %5\n")
                .arg(QString::number(fixture->nId), fixture->strName, QString::number(fixture->nAddress + 1),
                     QString::number(fixture->GetNbChannels()), QString::number(fixture->nUniverse + 1));
    return text;
}

void GTProject::SavePatch()
{
    // The base name loses the folder and everything after the first dot. A show "Club.show" offers
    // "ClubPatch.txt" in the projects folder, and an untitled show offers "Patch.txt".
    const QString base = QFileInfo(strCurrentFile).baseName();
    const QString name = Prompt()->SaveFileName(
        QStringLiteral("Save Patch"), CGTPaths::ProjectsFolder() + base + QStringLiteral("Patch.txt"),
        QStringLiteral("Text files (*.txt)"));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    if (!GTSaveBytes(name, PatchText().toUtf8()))
        Prompt()->Critical(
            CGTTranslate::GetGTWord(TxtError),
            QStringLiteral("The patch could not be saved to %1.").arg(QDir::toNativeSeparators(name)));
}

void GTProject::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(CGTTranslate::GetGTWord(TxtPrintPatch));
    if (dialog.exec() == QDialog::Accepted)
        PrintPatch(&printer);
}

void GTProject::PrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    // The preview calls PrintPatch again with its own printer each time it repaints.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &GTProject::PrintPatch);
    preview.exec();
}

// The first page's heading spans 350 to 500 and each row sits 150 lower. On a page 1000 high, the
// rows end at 650, 800 and 950; the fourth would end at 1100, so it opens a new page and lands at
// 200 to 349 under a heading at 50 to 199. Each fixture gets exactly one row. With no fixtures
// there is one page with just its heading.
QList<GTProject::CPatchPage> GTProject::PatchLayout(const QSize& page, int fixtures)
{
    const int right = page.width() - kMargin - 1;
    QList<CPatchPage> pages;
    // The first page's heading sits under the title; its bottom is the first row's top.
    CPatchPage first;
    first.heading = QRect(QPoint(kMargin, 350), QPoint(right, 500));
    pages.append(first);
    QRect row = first.heading;
    for (int i = 0; i < fixtures; ++i)
    {
        row.translate(0, kRowHeight);
        if (row.bottom() > page.height())
        {
            CPatchPage next;
            next.heading = QRect(QPoint(kMargin, kMargin), QPoint(right, 199));
            pages.append(next);
            row = next.heading.translated(0, kRowHeight);
        }
        pages.last().rows.append(row);
    }
    return pages;
}

void GTProject::PrintPatch(QPrinter* printer)
{
    QPainter painter;
    if (!printer || !painter.begin(printer))
        return;
    // At 1200 dots per inch the scale is 4, so one unit is four dots.
    const qreal scale = printer->resolution() / kUnitsPerInch;
    painter.scale(scale, scale);
    painter.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    // The painter's scale multiplies the point size back, so the text comes out at 12 points.
    font.setPointSizeF(12 / scale);
    painter.setFont(font);
    // The page size is expressed in units: a page 9600 dots wide at scale 4 is 2400 units.
    const QSize page = (printer->pageRect(QPrinter::DevicePixel).size() / scale).toSize();
    // The title band ends at 349, just above the first page's heading.
    const QRect title(QPoint(kMargin, kMargin), QPoint(page.width() - kMargin - 1, 349));
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop, PatchTitle(StrippedName(strCurrentFile)));
    const QList<CPatchPage> pages = PatchLayout(page, int(theShow.patchFixtArray.size()));
    int next = 0;
    for (int p = 0; p < pages.size(); ++p)
    {
        // Opening the painter already started the first page.
        if (p > 0)
            printer->newPage();
        DrawPatchTitle(&painter, pages[p].heading);
        for (const QRect& row : pages[p].rows)
            DrawPatchLine(&painter, row, theShow.patchFixtArray[next++]);
    }
    painter.end();
}

void GTProject::DrawPatchTitle(QPainter* painter, QRect rect)
{
    int right[4];
    PatchColumns(rect, right);
    static const char* const headings[5] = {"#", "Name", "Address", "Nb chan.", "Universe"};
    for (int c = 0; c < 5; ++c)
        painter->drawText(Column(rect, right, c), Qt::AlignCenter, QString::fromLatin1(headings[c]));
    DrawRowFrame(painter, rect, right);
}

void GTProject::DrawPatchLine(QPainter* painter, QRect rect, CFixture* fixture)
{
    // A null fixture leaves its row blank, without a frame.
    if (!fixture)
        return;
    int right[4];
    PatchColumns(rect, right);
    painter->drawText(Column(rect, right, 0), Qt::AlignCenter, QString::number(fixture->nId));
    // The name is the only left-aligned cell. It is indented 40 units past the first column's
    // edge, so it does not touch the line.
    const QRect name(QPoint(right[0] + 40, rect.top()), QPoint(right[1], rect.bottom()));
    painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter, fixture->strName);
    painter->drawText(Column(rect, right, 2), Qt::AlignCenter, QString::number(fixture->nAddress + 1));
    painter->drawText(Column(rect, right, 3), Qt::AlignCenter, QString::number(fixture->GetNbChannels()));
    painter->drawText(Column(rect, right, 4), Qt::AlignCenter, QString::number(fixture->nUniverse + 1));
    DrawRowFrame(painter, rect, right);
}
