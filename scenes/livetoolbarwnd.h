#pragma once

#include "scenes/livepanewnd.h"

class QPushButton;

// The live toolbar: blackout, beam-on, next scene and pause. Blackout and beam-on exclude each
// other; each toggle shows its state by its icon. Keys, the smartphone and the stand-alone inputs
// call the same slots.
class CLiveToolBarWnd : public CLivePaneWnd
{
    Q_OBJECT

public:
    explicit CLiveToolBarWnd(QWidget* parent = nullptr);

    // The buttons carry icons only.
    void UpdateLanguage() {}

    QPushButton* pBlackOutButton = nullptr;
    QPushButton* pBeamOnButton = nullptr;
    QPushButton* pNextButton = nullptr;
    QPushButton* pPauseButton = nullptr;

public slots:
    void OnBlackOut();
    void OnBeamOn();
    void OnNext();
    void OnPause();
};
