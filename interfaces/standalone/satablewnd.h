#pragma once

#include <QList>
#include <QStyledItemDelegate>
#include <QTableWidget>

class CScene;
class CStandAloneWnd;

// The icons of a scene's properties cell: fade, loops and jump on the left, the stand-alone trigger
// kinds it has on the right, over the scene's colour (the highlight when the cell is selected).
void DrawProperties(CScene* scene, QPainter* painter, const QStyleOptionViewItem& option,
                    const QColor& color);

// One of the two scene tables of the stand-alone page: the scenes not in memory, or the memory
// scenes. A row dragged onto the other table moves the page's current scene there; nothing else
// can be dropped on it.
class CSaTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    // The parent is the stand-alone page.
    CSaTableWnd(bool memory, QWidget* parent);

    // The scene of a row, from the list made when the page last filled the table; null outside it.
    CScene* SceneAt(int row) const;

    bool bMemory;
    CStandAloneWnd* pStandAloneWnd;
    // Scene of each row, in row order.
    QList<CScene*> rowScenes;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A drag that started on the other table of the page.
    bool FromOtherTable(const QDropEvent* event) const;
};

// Paints a name or duration cell on its scene's stand-alone colour.
class CSaSceneColorDelegate : public QStyledItemDelegate
{
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Paints a properties cell with DrawProperties.
class CSaScenePropertiesDelegate : public QStyledItemDelegate
{
public:
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// One of each per table: the page installs them on the columns of its two tables.
class CSaMemSceneColorDelegate : public CSaSceneColorDelegate
{
};
class CSaNoMemSceneColorDelegate : public CSaSceneColorDelegate
{
};
class CSaMemScenePropertiesDelegate : public CSaScenePropertiesDelegate
{
};
class CSaNoMemScenePropertiesDelegate : public CSaScenePropertiesDelegate
{
};
