/*
 * A live fader bound to the master speed option, whose speed-named members forward to the fader's
 * own setters, steppers and change slot.
 */
#pragma once

#include "files/textindexes.h"
#include "scenes/livefaderwnd.h"

// The live board's master speed (0 to 100, 50 normal).
class CSpeedWnd : public CLiveFaderWnd
{
    Q_OBJECT

public:
    explicit CSpeedWnd(QWidget* parent = nullptr) : CLiveFaderWnd(TxtSpeed, &liveOptions::nSpeed, parent) {}

    void SetSpeed(int value) { SetValue(value); }
    void SetSpeedValue(int value) { SetClampedValue(value); }
    void IncreaseSpeed() { Increase(); }
    void DecreaseSpeed() { Decrease(); }

public slots:
    void OnSpeedChanged(int value) { OnValueChanged(value); }
};
