/*
 * The Presets tab wraps CDmxPresetsWnd in a horizontally scrolling area that it owns after
 * setWidget. UpdateSelection compares the show's eight selection flags and the selected profile's
 * path and mode with those saved at the last rebuild. If they match, it only refreshes levels and
 * toggles. Otherwise it saves the new state, clears the row, and adds presets again when there is
 * anything to control. UpdateShow forgets the saved state, so the next UpdateSelection always
 * rebuilds.
 */
#include "profiles/presetswnd.h"

#include "model/fixtureprofile.h"
#include "model/show.h"
#include "profiles/dmxpresetswnd.h"
#include "widgets/gtscrollarea.h"

#include <QHBoxLayout>
#include <QScrollBar>

#include <algorithm>

namespace
{
// The flag order must match lastSelFlags, since the two arrays are compared element by element.
void SelectionFlags(const CShow& show, bool (&flags)[8])
{
    const bool current[8] = {show.bSelColor, show.bSelPanTilt,   show.bSelSameProfile, show.bSelCMY,
                             show.bSelWhite, show.bSelPanTilt16, show.bSelDimmer,      show.bSelMasterDimmer};
    std::copy(std::begin(current), std::end(current), std::begin(flags));
}

// Something for the tab to show: colour, pan/tilt, a common profile or dimmers.
bool AnyControl(const CShow& show)
{
    return show.bSelColor || show.bSelPanTilt || show.bSelSameProfile || show.bSelDimmer ||
           show.bSelMasterDimmer;
}
} // namespace

CPresetsWnd::CPresetsWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CPresetsWndClass"));
    setMinimumHeight(334);
    setAutoFillBackground(true);
    pDmxPresetsWnd = new CDmxPresetsWnd;
    pScrollArea = new CGTScrollArea(this);
    pScrollArea->setWidgetResizable(true);
    pScrollArea->setAlignment(Qt::AlignLeft);
    pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pScrollArea->setWidget(pDmxPresetsWnd);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pScrollArea);
}

void CPresetsWnd::UpdateSelection()
{
    if (!pShow)
        return;
    bool flags[8];
    SelectionFlags(*pShow, flags);
    const CFixtureProfile* profile = pShow->pSelProfile;
    // A null profile on either side counts as a change. With no selected profile, every call
    // rebuilds.
    const bool same = std::equal(std::begin(flags), std::end(flags), std::begin(lastSelFlags)) &&
                      pLastSelProfile && profile && pLastSelProfile->strPath == profile->strPath &&
                      pLastSelProfile->nCurMode == profile->nCurMode;
    if (same)
    {
        // When nothing in the selection can be controlled, the row is already empty from the last
        // rebuild.
        if (!AnyControl(*pShow))
            return;
        pDmxPresetsWnd->UpdateDmxLevels();
        pDmxPresetsWnd->UpdateActivChannels();
        return;
    }
    std::copy(std::begin(flags), std::end(flags), std::begin(lastSelFlags));
    pLastSelFixture = pShow->pSelFixture;
    pLastSelProfile = pShow->pSelProfile;
    pDmxPresetsWnd->Clear();
    // The row is cleared even when nothing is added back, so old panels never outlive the
    // selection that made them.
    if (!AnyControl(*pShow))
        return;
    pDmxPresetsWnd->AddPresets();
    pDmxPresetsWnd->UpdateDmxLevels();
    pDmxPresetsWnd->UpdateActivChannels();
}

void CPresetsWnd::UpdateShow()
{
    // With no saved profile, the next UpdateSelection cannot match and must rebuild.
    std::fill(std::begin(lastSelFlags), std::end(lastSelFlags), false);
    pLastSelFixture = nullptr;
    pLastSelProfile = nullptr;
    pDmxPresetsWnd->Clear();
    pDmxPresetsWnd->ReleasePresetsWnd();
}

void CPresetsWnd::ReleaseShow()
{
    UpdateShow();
}

void CPresetsWnd::UpdateLanguage()
{
    pDmxPresetsWnd->UpdateLanguage();
}

int CPresetsWnd::GetScrollPos() const
{
    const QScrollBar* bar = pScrollArea->horizontalScrollBar();
    // Returns 0 when the area has no horizontal scroll bar.
    return bar ? bar->value() : 0;
}

void CPresetsWnd::SetScrollPos(int pos)
{
    if (QScrollBar* bar = pScrollArea->horizontalScrollBar())
        bar->setValue(pos);
}
