/*
 * A row of preset cells: the constructor sizes the widget for its cells and fills them white, and
 * resizeEvent spreads them with equal gaps. A press on a cell applies its colour to the picker's
 * wheel. A right click on the saved row instead opens a save menu, whose action leads to
 * SaveColor; that copies the wheel's colour into the cell and into the settings. Nothing reacts to
 * a press until pPicker is set.
 */
#include "widgets/colorpreset.h"

#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr int kCell = 21;
}

CColorPreset::CColorPreset(int count, bool saved, QWidget* parent)
    : QWidget(parent), nCount(count), bSaved(saved)
{
    for (int i = 0; i < count; ++i)
        colorArray.append(Qt::white);
    // 26 pixels per cell plus 5: a row of 8 is 213 wide.
    setFixedSize(26 * count + 5, 23);
}

void CColorPreset::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rectArray.clear();
    // The space left over is split into nCount + 1 equal gaps: (213 - 168) / 9 = 5, so cells start
    // at 5, 31, 57 and so on.
    const int gap = (width() - kCell * nCount) / (nCount + 1);
    for (int i = 0; i < nCount; ++i)
        rectArray.append(QRect(gap + i * (gap + kCell), (height() - kCell) / 2, kCell, kCell));
}

void CColorPreset::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    // Bounded by both lists, so a colour or rect list of a different length is never read past its
    // end.
    for (int i = 0; i < rectArray.size() && i < colorArray.size(); ++i)
    {
        painter.setBrush(colorArray[i]);
        painter.drawRect(rectArray[i]);
    }
}

void CColorPreset::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    int index = -1;
    for (int i = 0; i < rectArray.size(); ++i)
    {
        if (rectArray[i].contains(point))
        {
            index = i;
            break;
        }
    }
    // A press outside every cell, or before pPicker is set, is ignored.
    if (index < 0 || !pPicker)
        return;
    // Any button on the fixed row, and any button but the right one on the saved row, applies the
    // cell's colour. The set is not silent, so the picker reports it.
    if (!bSaved || event->button() != Qt::RightButton)
    {
        pPicker->pCircle->SetColor(colorArray.value(index), false);
        update();
        return;
    }
    // Not modal: the action calls back when chosen, and the menu goes when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* save = menu->addAction(QIcon(QLatin1String(GTPictures::Save)), CGTTranslate::GetGTWord(TxtSave));
    // The action carries the cell index, so that OnSaveColor knows which cell to fill.
    save->setData(index);
    connect(save, &QAction::triggered, this, &CColorPreset::OnSaveColor);
    menu->popup(event->globalPosition().toPoint());
}

void CColorPreset::OnSaveColor()
{
    // Null when the slot is not called from an action, and then nothing is saved.
    const auto* action = qobject_cast<QAction*>(sender());
    if (action)
        SaveColor(action->data().toInt());
}

void CColorPreset::SaveColor(int index)
{
    if (index < 0 || index >= nCount || !pPicker)
        return;
    const QColor colour = pPicker->pCircle->GetColor();
    colorArray[index] = colour;
    // Only the first ten cells have a place in the settings, the same ten that UpdateColorPresets
    // reads back.
    if (index < 10 && pIniFile)
        pIniFile->clrPresets[index] = colour;
    update();
}
