#pragma once

#include <QFrame>

class QAction;
class QLabel;

// Stands where the Scenes panel goes until it is built; it shows its name only and takes the
// calls the main window makes.
class CScenesWnd : public QFrame
{
    Q_OBJECT

public:
    // The toolbar actions of the table.
    enum eAction
    {
        ActAdd,
        ActRemove,
        ActPlay,
        ActCut,
        ActCopy,
        ActPaste,
        ActCount
    };

    explicit CScenesWnd(QWidget* parent = nullptr);

    QAction* ToolAction(eAction action) const { return actionArray[action]; }
    void UpdateShow(int) {}
    void OnSelChanged() {}
    void UpdateCurScene() {}
    void StartPlaying() {}
    void StopPlaying() {}
    void UpdateLanguage();
    void SetToolBarPosition(int) {}

    QAction* actionArray[ActCount];

private:
    QLabel* m_pLabel;
};
