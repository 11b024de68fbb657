#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QWidget>

class CColorPicker;

// A row of colour cells of the colour picker: the fixed colours, or the colours saved in the
// settings. A click applies a cell's colour to the picker; a right click on a saved cell offers to
// save the picker's colour there.
class CColorPreset : public QWidget
{
    Q_OBJECT

public:
    CColorPreset(int count, bool saved, QWidget* parent = nullptr);

    // Saves the picker's red, green and blue into cell index (and into the settings for the first
    // ten); an index outside the row is ignored.
    void SaveColor(int index);

    int nCount;
    bool bSaved;
    QList<QRect> rectArray;
    QList<QColor> colorArray;
    CColorPicker* pPicker = nullptr; // set by the picker; not owned

public slots:
    // From the save menu's action, which carries the cell index.
    void OnSaveColor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
