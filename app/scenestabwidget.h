#pragma once

#include "widgets/gttabwidget.h"

// The tab widget of the scenes and programs lists: dragging a row over a tab selects that tab, so
// that a scene can be dropped into the programs list and back.
class CScenesTabWidget : public CGTTabWidget
{
    Q_OBJECT

public:
    explicit CScenesTabWidget(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
};
