#pragma once

#include <QFrame>

class QLabel;

// Stands where the Steps panel goes until it is built; it shows its name only and takes the calls
// the main window makes.
class CStepsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CStepsWnd(bool programs, QWidget* parent = nullptr);

    void UpdateShow() {}
    void UpdateCurStep() {}
    void StartPlaying() {}
    void StopPlaying() {}
    // A key the main window hands on; true when it was used.
    bool OnKeyPressed(int, bool) { return false; }
    void UpdateLanguage();
    void SetToolBarPosition(int) {}

    const bool bPrograms;

private:
    QLabel* m_pLabel;
};
