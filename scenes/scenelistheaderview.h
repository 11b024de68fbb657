#pragma once

#include <QHeaderView>

// The column header of the scene and program tables: a right click asks for the column menu.
class CSceneListHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit CSceneListHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

signals:
    void menuHeader(int column, const QPoint& point);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
