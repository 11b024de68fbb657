/*
 * Builds one tab with the folder's CGifEffectsWnd inside a resizable scroll area that fills the
 * tab with no margins; setWidget makes the scroll area own the window.
 */
#include "effects/gifeffectstab.h"

#include "effects/gifeffectswnd.h"

#include <QScrollArea>
#include <QVBoxLayout>

CGifEffectsTab::CGifEffectsTab(const QString& folder, QWidget* parent) : QWidget(parent)
{
    pGifEffectsWnd = new CGifEffectsWnd(folder);
    QScrollArea* scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(pGifEffectsWnd);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);
}
