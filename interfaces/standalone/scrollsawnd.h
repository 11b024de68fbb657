#pragma once

#include <QWidget>

class CStandAloneWnd;
class CUSBManager;

// The stand-alone page that takes the panels' place: a scroll area around the stand-alone window.
class CScrollSaWnd : public QWidget
{
    Q_OBJECT

public:
    // The parent is not used: the main window adopts the page as its central widget.
    CScrollSaWnd(CUSBManager* manager, QWidget* parent = nullptr);

    CStandAloneWnd* pStandAloneWnd;
};
