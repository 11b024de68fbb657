/*
 * Sets up the steps table's look: fixed 20-pixel rows, whole-row selection, a stretched last
 * column, and a green alternate row colour for programs or a blue one for scenes. The step
 * shortcuts are left unhandled so that they travel past the table.
 */
#include "scenes/stepstablewnd.h"

#include <QHeaderView>
#include <QKeyEvent>

CStepsTableWnd::CStepsTableWnd(bool program, QWidget* parent) : QTableWidget(0, 3, parent)
{
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->setMinimumSectionSize(20);
    verticalHeader()->setDefaultSectionSize(20);
    // Rows keep one height: a long scene needs no measuring.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultSectionSize(210);
    horizontalHeader()->setMinimumSectionSize(100);
    QPalette colours = palette();
    const QBrush alternate(program ? QColor(180, 255, 180) : QColor(180, 180, 255));
    // The alternate colour goes into every colour group, so the rows keep their colour when the
    // window loses focus or the table is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setBrush(group, QPalette::AlternateBase, alternate);
    // While playback locks the table its rows must still read on the coloured ones.
    colours.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 90, 110));
    setPalette(colours);
}

bool CStepsTableWnd::IsStepsKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Delete)
        return true;
    if (!(modifiers & Qt::ControlModifier))
        return false;
    return key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_M || key == Qt::Key_V || key == Qt::Key_X;
}

void CStepsTableWnd::keyPressEvent(QKeyEvent* event)
{
    if (IsStepsKey(event->key(), event->modifiers()))
    {
        // An ignored key event passes on to the parent widget. The base handler would otherwise
        // consume keys such as Control+C or Control+A itself.
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
