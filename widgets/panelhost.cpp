/*
 * Holds the global host pointer and builds the theme palette from one colour, with three roles
 * fixed.
 */
#include "widgets/panelhost.h"

CPanelHost* pMainWnd = nullptr;

void CPanelHost::SetThemeColor(const QColor& color)
{
    themePalette = QPalette(color);
    themePalette.setColor(QPalette::AlternateBase, QColor(210, 218, 238));
    themePalette.setColor(QPalette::Highlight, QColor(255, 220, 110));
    themePalette.setColor(QPalette::HighlightedText, Qt::black);
}
