#pragma once

#include <QRect>
#include <QWidget>

// The narrow bar beside the effects panel: a press anywhere on it folds the panel away or back, and
// its arrow points the way the next press goes.
class CGTSplitBar : public QWidget
{
    Q_OBJECT

public:
    explicit CGTSplitBar(QWidget* parent = nullptr);

    QRect rectArrow;
    bool bArrowRight = false;

signals:
    void gtSplitPressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
