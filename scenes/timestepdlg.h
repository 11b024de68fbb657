#pragma once

#include <QDialog>

class CGTTimeEdit;
class CStep;

// Fade and hold for the selected steps, opened on the current step's times.
class CTimeStepDlg : public QDialog
{
    Q_OBJECT

public:
    CTimeStepDlg(CStep* step, QWidget* parent);

    // The chosen times in ms. An editor left as it opened gives the step's own time back, so that a
    // time the editor cannot show (a day or more) is kept as it was.
    int Fade() const;
    int Hold() const;

    CGTTimeEdit* pFadeEdit = nullptr;
    CGTTimeEdit* pHoldEdit = nullptr;

private:
    int m_nFade = 0;
    int m_nHold = 0;
};
