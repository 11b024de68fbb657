/*
 * A compact 53 px column that shows a channel's presets as 24 x 24 icons laid out again on resize,
 * drawn by CGTListItemDelegate.
 */
#include "profiles/selpresetslist.h"

#include "widgets/gtlistitemdelegate.h"

CSelPresetsList::CSelPresetsList(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(24, 24));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setItemDelegate(new CGTListItemDelegate(this));
    setFixedWidth(53);
    QPalette palette = this->palette();
    // The base colour is set in every colour group, so the list keeps it when the window is
    // inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, QColor(200, 200, 215));
    setPalette(palette);
}
