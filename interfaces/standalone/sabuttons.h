#pragma once

#include <QRect>
#include <QWidget>
#include <array>

class CScene;
class CStandAloneWnd;

// The ten memory buttons of a stand-alone interface, each with the name of the scene it starts. A
// row dragged from either scene table of the page onto a button gives the page's current scene that
// button; a right click on a button offers to take its scene off.
class CSaButtons : public QWidget
{
    Q_OBJECT

public:
    // The parent is the stand-alone page.
    explicit CSaButtons(QWidget* parent);

    // The buttons from the memory scenes of the show: of several scenes on one button, the last.
    void Update(bool repaint);
    // Empties every button.
    void ResetAllTriggers();
    // Empties every button that holds the scene.
    void ResetSceneTrigger(CScene* scene, bool repaint);
    void SetEnabled(bool enabled);
    // The button whose rectangle holds the point, -1 none.
    int ButtonAt(const QPoint& point) const;

    int nHoverButton = -1;
    bool bEnabled = true;
    CStandAloneWnd* pStandAloneWnd;
    std::array<QRect, 10> buttonRectArray;
    std::array<QRect, 10> labelRectArray;
    // Scene of each button (not owned); index i is button i + 1 on screen.
    std::array<CScene*, 10> buttonSceneArray{};

public slots:
    void OnRemoveScene();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // A drag from one of the page's scene tables.
    bool FromSceneTable(const QDropEvent* event) const;
};
