#pragma once

#include <QWidget>

class CDmxPresetsWnd;
class CFixture;
class CFixtureProfile;
class CGTScrollArea;

// The Presets tab of the lower right panel: a horizontally scrolling row of the controls that the
// fixture selection calls for (CDmxPresetsWnd). It rebuilds the row only when the selection summary
// or the selected profile and mode change; otherwise a selection change refreshes levels and
// toggles.
class CPresetsWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CPresetsWnd(QWidget* parent = nullptr);

    // After every recomputation of the show's selection summary.
    void UpdateSelection();
    // The show was loaded anew, or fixtures were added or removed (bLevelsBusy is set by the
    // caller): every panel and remembered selection goes.
    void UpdateShow();
    // The show is about to delete what it holds: the same, before anything can paint.
    void ReleaseShow();
    void UpdateLanguage();
    // The horizontal scroll position, kept by the main window around the stand-alone page.
    int GetScrollPos() const;
    void SetScrollPos(int pos);

    // The selection summary at the last rebuild: colour, pan/tilt, same profile, CMY, white,
    // 16-bit pan/tilt, dimmer, master dimmer.
    bool lastSelFlags[8] = {};
    CFixture* pLastSelFixture = nullptr;        // not owned
    CFixtureProfile* pLastSelProfile = nullptr; // not owned
    CGTScrollArea* pScrollArea = nullptr;
    CDmxPresetsWnd* pDmxPresetsWnd = nullptr;
};
