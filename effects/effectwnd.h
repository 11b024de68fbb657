#pragma once

#include <QWidget>

// The base of the effect editors. While an editor is open the main tick calls its OnTimer instead
// of the show's playback, and the editor previews its effect into the show's work buffers.
class CEffectWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CEffectWnd(QWidget* parent = nullptr);

    virtual void OnTimer(int ms);
};
