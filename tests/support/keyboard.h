#pragma once

#include <QApplication>
#include <QTest>

// A key pressed on the keyboard: it goes to the focus widget of the active window, as a real
// keyboard's key does.
inline void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}
