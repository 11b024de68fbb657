#pragma once

#include <QFrame>

class CDmxPresetsWnd;
class QScrollArea;

// Stands where the Presets panel goes until it is built: a scroll area around its (empty) content
// that takes the calls the main window makes.
class CPresetsWnd : public QFrame
{
    Q_OBJECT

public:
    explicit CPresetsWnd(QWidget* parent = nullptr);

    void UpdateShow() {}
    void UpdateSelection() {}
    void UpdateLanguage() {}
    // The horizontal scroll position, kept by the main window around the stand-alone page.
    int GetScrollPos() const;
    void SetScrollPos(int pos);

    QScrollArea* pScrollArea;
    CDmxPresetsWnd* pDmxPresetsWnd;
};
