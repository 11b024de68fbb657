#pragma once

#include <QEvent>
#include <QWidget>

#include <functional>
#include <utility>

// Calls back each time the widget it watches is shown: what else was on screen at that moment tells
// the order in which a window manager saw the windows come up.
class CShowWatch : public QObject
{
public:
    CShowWatch(QWidget* watched, std::function<void()> shown) : m_shown(std::move(shown))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};
