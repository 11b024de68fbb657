#pragma once

#include <QScrollArea>

class CSelUniverseCtrl;

// The universe cells in a scroll area that shows its vertical bar only when the cells do not fit.
class CSelUnivScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    CSelUnivScrollArea(int nbUniverses, QWidget* parent = nullptr);

    CSelUniverseCtrl* pSelUniverse = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
