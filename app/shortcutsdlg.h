#pragma once

#include <QDialog>

class QTableWidget;

// The read-only list of the program's keyboard shortcuts, the live-board keys as the settings hold
// them when it opens.
class CShortCutsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CShortCutsDlg(QWidget* parent = nullptr);

    // Fills row `row` with a key and its action (tinted for a title row) and moves row on.
    void AddShortCut(int& row, const QString& key, const QString& action, bool title);

    QTableWidget* pTable;
};
