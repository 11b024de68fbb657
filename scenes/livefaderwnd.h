#pragma once

#include "model/liveoptions.h"
#include "scenes/livepanewnd.h"

class CSliderCtrl;
class CTitleWnd;

// A master fader of the live board (speed or dimmer): a caption, a fader 0..100 and a button back
// to the neutral 50. It writes one live override of the show, which stays between openings.
class CLiveFaderWnd : public CLivePaneWnd
{
    Q_OBJECT

public:
    // caption: the text index of the caption; field: the override it writes.
    CLiveFaderWnd(int caption, int liveOptions::*field, QWidget* parent = nullptr);

    // The least travel of the fader's cap, in pixels.
    static constexpr int MinTravel = 150;

    // The live value in force.
    int Value() const;
    // Writes the value as it is.
    void SetValue(int value);
    // Clamps to 0..100, writes and moves the fader.
    void SetClampedValue(int value);
    // +-10 from the value in force, within 0..100.
    void Increase();
    void Decrease();
    void UpdateLanguage();

    CTitleWnd* pTitleWnd = nullptr;
    CSliderCtrl* pSliderCtrl = nullptr;

public slots:
    void OnDefault();

protected slots:
    void OnValueChanged(int value);

private:
    void ShowValue(int value);
    const int m_nCaption;
    int liveOptions::*const m_field;
};
