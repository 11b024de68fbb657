/*
 * Binds the generic live fader to liveOptions::nDimmer under the dimmer caption; each method only
 * forwards to the base fader under a dimmer name.
 */
#pragma once

#include "files/textindexes.h"
#include "scenes/livefaderwnd.h"

// The live board's master dimmer (0 to 100, 50 neutral).
class CDimmerWnd : public CLiveFaderWnd
{
    Q_OBJECT

public:
    explicit CDimmerWnd(QWidget* parent = nullptr) : CLiveFaderWnd(TxtDimmer, &liveOptions::nDimmer, parent)
    {
    }

    void SetDimmer(int value) { SetValue(value); }
    void SetDimmerValue(int value) { SetClampedValue(value); }
    void IncreaseDimmer() { Increase(); }
    void DecreaseDimmer() { Decrease(); }

public slots:
    void OnDimmerChanged(int value) { OnValueChanged(value); }
};
