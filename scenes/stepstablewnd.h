#pragma once

#include <QTableWidget>

// The table of a steps panel: fade, hold and running total, several rows selectable.
class CStepsTableWnd : public QTableWidget
{
    Q_OBJECT

public:
    CStepsTableWnd(bool program, QWidget* parent);

    // The steps' own shortcuts (Delete; Control with A, C, M, V, X): the table leaves them to the
    // main window, which hands them to the steps panel, instead of copying a cell's text.
    static bool IsStepsKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
