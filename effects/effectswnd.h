#pragma once

#include <QFrame>

class QLabel;

// Stands where the Effects panel goes until it is built; it shows its name only and takes the
// calls the main window makes.
class CEffectsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CEffectsWnd(QWidget* parent = nullptr);

    void UpdateShow() {}
    void UpdateSelection() {}
    void StartPlaying() {}
    void StopPlaying() {}
    void UpdateLanguage();

private:
    QLabel* m_pLabel;
};
