#pragma once

#include <QWidget>

class CDmxChannelsWnd;
class CGTScrollArea;
class CSelUnivScrollArea;

// The Channels tab of the lower right panel: the row of 512 faders of one universe, scrolled
// sideways, with the universe cells on its right.
class CChannelsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CChannelsWnd(QWidget* parent = nullptr);

    // The horizontal scroll position, kept by the main window around the stand-alone page.
    int GetScrollPos() const;
    void SetScrollPos(int pos);
    void UpdateLanguage() {}

    CGTScrollArea* pScrollArea = nullptr;
    CDmxChannelsWnd* pChannelsWnd = nullptr;
    CSelUnivScrollArea* pSelUniv = nullptr;

public slots:
    void OnUniverseChanged(int nIndex);
};
