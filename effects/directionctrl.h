#pragma once

#include "effects/engine/effect.h"

#include <QWidget>

// The five-way direction picker (centre and the four sides) of the text effect: one 100 x 100
// picture per direction, a click in a zone chooses it. The owner may write eDir directly and
// repaint; only a click that changes the direction reports it.
class CDirectionCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CDirectionCtrl(eDirection dir, QWidget* parent = nullptr);
    ~CDirectionCtrl() override;

    // The direction whose zone holds the point, -1 for none (the border and the gaps).
    static int DirectionAt(const QPoint& point);

    eDirection eDir;

signals:
    void dirChanged(eDirection eDir);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The nine-way direction picker (centre, sides and corners) of the curve effect on a matrix.
class CFullDirectionCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CFullDirectionCtrl(eFullDirection dir, QWidget* parent = nullptr);
    ~CFullDirectionCtrl() override;

    static int DirectionAt(const QPoint& point);

    eFullDirection eDir;

signals:
    void dirChanged(eFullDirection eDir);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
