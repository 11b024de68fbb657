/*
 * Builds and switches the row of controls on the Presets tab from the show's selection summary.
 * The constructor creates four colour pickers, two pan/tilt pads and two dimmer panes, all hidden.
 * The panes run on channels this window owns. AddPresets inserts the controls the selection asks
 * for and records them in the pCur pointers and bShow flags, and Clear takes them out again.
 * UpdateDmxLevels and UpdateActivChannels push the selected fixture's levels and the selection's
 * activation modes into the shown controls, and the controls' signals are forwarded to the show.
 * Preset panels are created on demand, per profile path and mode, and stay in presetsWndArray
 * until ReleasePresetsWnd deletes them.
 */
#include "profiles/dmxpresetswnd.h"

#include "files/gttranslate.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtcolor.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "profiles/controlvalues.h"
#include "profiles/dimmerpresetwnd.h"
#include "profiles/pantiltwnd.h"
#include "profiles/selpresetswnd.h"
#include "widgets/colorcircle.h"
#include "widgets/colorpicker.h"

#include <QBoxLayout>
#include <QLabel>

namespace
{
// "Master Dim." has no text in the tables.
const char* const kMasterDimmerCaption = "Master Dim.";

// A stand-alone channel with a single 0 to 255 dimmer preset, so a pane has something to point at
// while no profile is selected.
std::unique_ptr<CGTChannel> MakeDimmerChannel(const QString& name)
{
    auto channel = std::make_unique<CGTChannel>();
    channel->nType = gtChannelDimmer;
    channel->strName = name;
    channel->AddDimmerPreset(0, 255, true);
    return channel;
}

// The work level of a fixture's channel; 0 for no channel or outside the buffers.
int Level(const CFixture* fixture, const CGTChannel* channel)
{
    if (!channel)
        return 0;
    // The fixture's start address plus the channel's index within the profile. It relies on
    // UpdateDmxLevels having checked pShow first.
    return GTDmxRead(pShow->workDmxArray, pShow->nNbUniverses, fixture->nUniverse,
                     fixture->nAddress + channel->nIndex);
}
} // namespace

CDmxPresetsWnd::CDmxPresetsWnd(QWidget* parent) : QWidget(parent)
{
    for (int index = 0; index < 4; ++index)
    {
        // Bit 1 of the index selects CMY and bit 0 selects white, matching the CMY x 2 + white
        // indexing. Index 3 is CMY with white.
        auto* picker = new CColorPicker(true, index >= 2, index % 2 == 1, this);
        connect(picker, &CColorPicker::colorChanged, this, &CDmxPresetsWnd::OnColorChanged);
        connect(picker, &CColorPicker::modeChanged, this, &CDmxPresetsWnd::OnColorModeChanged);
        picker->hide();
        pickerArray.append(picker);
    }
    for (bool sixteenBits : {false, true})
    {
        // Built in the order false then true, so pad 0 is 8-bit and pad 1 is 16-bit.
        auto* pad = new CPanTiltWnd(sixteenBits, nullptr, this);
        connect(pad, &CPanTiltWnd::posChanged, this, &CDmxPresetsWnd::OnPanTiltChanged);
        connect(pad, &CPanTiltWnd::modeChanged, this, &CDmxPresetsWnd::OnPanTiltModeChanged);
        pad->hide();
        panTiltArray.append(pad);
    }
    // The panes start on these owned channels. AddPresets points them into a profile and Clear
    // points them back.
    m_pDimmerChannel = MakeDimmerChannel(CGTTranslate::GetGTWord(TxtDimmer));
    m_pMasterDimmerChannel = MakeDimmerChannel(QString::fromLatin1(kMasterDimmerCaption));
    pDimmerWnd = new CDimmerPresetWnd(m_pDimmerChannel.get(), false, this);
    pMasterDimmerWnd = new CDimmerPresetWnd(m_pMasterDimmerChannel.get(), true, this);
    pDimmerWnd->hide();
    pMasterDimmerWnd->hide();
    pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    // The trailing stretch keeps the inserted controls packed at the left.
    pLayout->addStretch();
}

CDmxPresetsWnd::~CDmxPresetsWnd()
{
    // Kept panels go first, while the dimmer channels and panes they sit beside still exist.
    ReleasePresetsWnd();
    // The dimmer panes go before the channels they show.
    delete pDimmerWnd;
    delete pMasterDimmerWnd;
}

CSelPresetsWnd* CDmxPresetsWnd::CurrentPanel() const
{
    // An index of -1, or one past a shrunk list, gives null rather than a stale panel.
    return nCurPresetsWnd >= 0 && nCurPresetsWnd < presetsWndArray.size() ? presetsWndArray[nCurPresetsWnd]
                                                                          : nullptr;
}

void CDmxPresetsWnd::Insert(QWidget* control, int position)
{
    pLayout->insertWidget(position, control);
    control->show();
}

void CDmxPresetsWnd::Remove(QWidget* control)
{
    pLayout->removeWidget(control);
    control->hide();
}

void CDmxPresetsWnd::AddPresets()
{
    // The pCur pointers are not reset here. A control already in the row is therefore skipped by
    // the !pCur checks below instead of being inserted twice.
    bShowColor = bShowPanTilt = bShowDimmer = bShowMasterDimmer = false;
    nCurPresetsWnd = -1;
    CFixtureProfile* profile = pShow ? pShow->pSelProfile : nullptr;
    if (!profile || !pShow->pSelFixture)
        return;
    if (pShow->bSelSameProfile)
    {
        // A panel is reused only for the same path and mode. The same profile in another mode gets
        // a new panel.
        for (int i = 0; i < presetsWndArray.size(); ++i)
        {
            if (presetsWndArray[i]->strProfilePath == profile->strPath &&
                presetsWndArray[i]->nProfileMode == profile->nCurMode)
            {
                nCurPresetsWnd = i;
                break;
            }
        }
        if (nCurPresetsWnd < 0)
        {
            // Built from the selected fixture and owned through presetsWndArray from then on.
            presetsWndArray.append(new CSelPresetsWnd(pShow->pSelFixture, this));
            nCurPresetsWnd = int(presetsWndArray.size()) - 1;
        }
        // Each insert below goes to position 0, so the final order is picker, pad, then the panel
        // or the two dimmer panes.
        Insert(presetsWndArray[nCurPresetsWnd], 0);
    }
    else
    {
        if (pShow->bSelDimmer && !pCurDimmerWnd && !profile->dimmerArray.isEmpty() &&
            !profile->dimmerPresetArray.isEmpty())
        {
            pCurDimmerWnd = pDimmerWnd;
            // Only the profile's first dimmer channel and first dimmer preset drive the pane.
            pDimmerWnd->SetLevelChannel(profile->dimmerArray[0], profile->dimmerPresetArray[0]);
            Insert(pDimmerWnd, 0);
            bShowDimmer = true;
        }
        if (pShow->bSelMasterDimmer && !pCurMasterDimmerWnd && !profile->masterDimmerArray.isEmpty() &&
            !profile->masterDimmerPresetArray.isEmpty())
        {
            pCurMasterDimmerWnd = pMasterDimmerWnd;
            pMasterDimmerWnd->SetLevelChannel(profile->masterDimmerArray[0],
                                              profile->masterDimmerPresetArray[0]);
            // Inserted in front of the Dimmer pane, so Master Dim. comes first.
            Insert(pMasterDimmerWnd, 0);
            bShowMasterDimmer = true;
        }
    }
    if (pShow->bSelPanTilt && !pCurPanTiltWnd)
    {
        // The pad is chosen by the selection's 16-bit flag, not by the profile's.
        pCurPanTiltWnd = panTiltArray[pShow->bSelPanTilt16 ? 1 : 0];
        pCurPanTiltWnd->UpdatePosPresets();
        Insert(pCurPanTiltWnd, 0);
        bShowPanTilt = true;
    }
    if (pShow->bSelColor && !pCurColorPicker)
    {
        // For example, CMY without white gives 2 * 1 + 0 = 2.
        pCurColorPicker = pickerArray[2 * int(pShow->bSelCMY) + int(pShow->bSelWhite)];
        pCurColorPicker->UpdateColorPresets();
        Insert(pCurColorPicker, 0);
        bShowColor = true;
    }
}

void CDmxPresetsWnd::Clear()
{
    bShowColor = bShowPanTilt = bShowDimmer = bShowMasterDimmer = false;
    // Clearing the lent flag as well means whichever picker is in the row is taken out.
    m_bLentPicker = false;
    if (pCurColorPicker)
        Remove(pCurColorPicker);
    if (pCurPanTiltWnd)
        Remove(pCurPanTiltWnd);
    if (pCurDimmerWnd)
        Remove(pCurDimmerWnd);
    if (pCurMasterDimmerWnd)
        Remove(pCurMasterDimmerWnd);
    pCurColorPicker = nullptr;
    pCurPanTiltWnd = nullptr;
    pCurDimmerWnd = pCurMasterDimmerWnd = nullptr;
    // The panes no longer point into a profile that may go.
    pDimmerWnd->SetLevelChannel(m_pDimmerChannel.get(), m_pDimmerChannel->presetArray.value(0));
    pMasterDimmerWnd->SetLevelChannel(m_pMasterDimmerChannel.get(),
                                      m_pMasterDimmerChannel->presetArray.value(0));
    // The panel leaves the row but stays in presetsWndArray for AddPresets to reuse.
    if (CSelPresetsWnd* panel = CurrentPanel())
        Remove(panel);
    nCurPresetsWnd = -1;
}

void CDmxPresetsWnd::ReleasePresetsWnd()
{
    // Deletes any panel still in the row too, which is why the current index is reset.
    qDeleteAll(presetsWndArray);
    presetsWndArray.clear();
    nCurPresetsWnd = -1;
}

void CDmxPresetsWnd::UpdateDmxLevels()
{
    CFixture* fixture = pShow ? pShow->pSelFixture : nullptr;
    const CFixtureProfile* p = pShow ? pShow->pSelProfile : nullptr;
    // Levels are read from the selected fixture only and are written nowhere.
    if (!fixture || !p || pShow->selFixtArray.isEmpty())
        return;
    if (bShowColor && pCurColorPicker && p->bColor)
    {
        // Only the first channel of each colour is read. An empty list gives a null channel, which
        // Level reads as 0.
        const int r = Level(fixture, p->redArray.value(0));
        const int g = Level(fixture, p->greenArray.value(0));
        const int b = Level(fixture, p->blueArray.value(0));
        const int w = p->bWhite ? Level(fixture, p->whiteArray.value(0)) : 0;
        // CMY is turned back into RGB for the circle. White is passed on as it is.
        const CGTColor colour = p->bCMY ? CGTColor(uchar(255 - r), uchar(255 - g), uchar(255 - b), uchar(w))
                                        : CGTColor(uchar(r), uchar(g), uchar(b), uchar(w));
        pCurColorPicker->pCircle->SetGTColor(colour, true);
    }
    if (bShowPanTilt && pCurPanTiltWnd && p->bPanTilt)
    {
        // The first pair's own fine channels; a pair without one reads 0.
        const int pan = Level(fixture, p->panArray.value(0));
        const int tilt = Level(fixture, p->tiltArray.value(0));
        const int finePan = p->bPanTilt16 ? Level(fixture, p->panFineArray.value(0)) : 0;
        const int fineTilt = p->bPanTilt16 ? Level(fixture, p->tiltFineArray.value(0)) : 0;
        pCurPanTiltWnd->SetPanTilt(uchar(pan), uchar(tilt), uchar(finePan), uchar(fineTilt), true);
    }
    if (bShowDimmer && pCurDimmerWnd)
        pCurDimmerWnd->UpdateDmxLevels(fixture);
    if (bShowMasterDimmer && pCurMasterDimmerWnd)
        pCurMasterDimmerWnd->UpdateDmxLevels(fixture);
    if (CSelPresetsWnd* panel = CurrentPanel())
        panel->UpdateDmxLevels(fixture);
}

void CDmxPresetsWnd::UpdateActivChannels()
{
    // Activation toggles only mean something in programs mode with a selection.
    if (!pShow || !pShow->Listener()->IsProgramsMode() || pShow->selFixtArray.isEmpty())
        return;
    // Indexed here as R, G, B, W at 0 to 3, pan and tilt at 4 and 5, dimmer at 6 and master dimmer
    // at 7.
    const int* modes = pShow->selActivModes;
    if (bShowColor && pCurColorPicker)
    {
        SetModeState(pCurColorPicker->pModeR, modes[0]);
        SetModeState(pCurColorPicker->pModeG, modes[1]);
        SetModeState(pCurColorPicker->pModeB, modes[2]);
        SetModeState(pCurColorPicker->pModeW, modes[3]);
    }
    if (bShowPanTilt && pCurPanTiltWnd)
    {
        SetModeState(pCurPanTiltWnd->pPanModeCtrl, modes[4]);
        SetModeState(pCurPanTiltWnd->pTiltModeCtrl, modes[5]);
    }
    if (bShowDimmer && pCurDimmerWnd)
        pCurDimmerWnd->SetActivState(modes[6]);
    if (bShowMasterDimmer && pCurMasterDimmerWnd)
        pCurMasterDimmerWnd->SetActivState(modes[7]);
    if (CSelPresetsWnd* panel = CurrentPanel())
        panel->UpdateActivChannels();
}

void CDmxPresetsWnd::ShowActivMode()
{
    SetActivModeVisible(true);
}

void CDmxPresetsWnd::HideActivMode()
{
    SetActivModeVisible(false);
}

void CDmxPresetsWnd::SetActivModeVisible(bool visible)
{
    for (CColorPicker* picker : pickerArray)
    {
        // Null toggles are skipped.
        for (CPresetModeCtrl* mode : {picker->pModeR, picker->pModeG, picker->pModeB, picker->pModeW})
        {
            if (mode)
                mode->setVisible(visible);
        }
    }
    for (CPanTiltWnd* pad : panTiltArray)
        pad->SetActivModeVisible(visible);
    for (CSelPresetsWnd* panel : presetsWndArray)
    {
        if (visible)
            panel->ShowActivMode();
        else
            panel->HideActivMode();
    }
    // Set on both prebuilt panes whether or not they are in the row.
    pDimmerWnd->pModeCtrl->setVisible(visible);
    pMasterDimmerWnd->pModeCtrl->setVisible(visible);
}

bool CDmxPresetsWnd::OnKeyPressed(int key, bool)
{
    // Only digits, and only while the show is not playing. Every path returns false, so the key
    // still reaches others.
    if (!pShow || pShow->bPlaying || key < Qt::Key_0 || key > Qt::Key_9)
        return false;
    // Panel faders are used only when every selected fixture shares one profile. Otherwise select
    // does nothing.
    CSelPresetsWnd* panel = pShow->bSelSameProfile ? CurrentPanel() : nullptr;
    auto select = [panel](gtChannelType type)
    {
        if (panel)
            panel->SelectSlider(type);
    };
    switch (key - Qt::Key_0)
    {
    case 0:
        select(gtChannelZoom);
        break;
    case 1:
        if (pShow->bSelPanTilt && pCurPanTiltWnd)
            pCurPanTiltWnd->SelectPanSlider();
        break;
    case 2:
        if (pShow->bSelPanTilt && pCurPanTiltWnd)
            pCurPanTiltWnd->SelectTiltSlider();
        break;
    case 3:
        // Key 3 tries Master Dim. first, then the Dimmer pane, then the panel's dimmer fader.
        if (pShow->bSelMasterDimmer && pCurMasterDimmerWnd)
            pCurMasterDimmerWnd->SelectSlider();
        else if (pShow->bSelDimmer && pCurDimmerWnd)
            pCurDimmerWnd->SelectSlider();
        else
            select(gtChannelDimmer);
        break;
    case 4:
        select(gtChannelShutter);
        break;
    case 5:
        select(gtChannelGoboWheel);
        break;
    case 6:
        select(gtChannelGoboRot);
        break;
    case 7:
        select(gtChannelColorWheel);
        break;
    case 8:
        if (pShow->bSelColor && pCurColorPicker)
            pCurColorPicker->SelectSlider();
        break;
    case 9:
        select(gtChannelFocus);
        break;
    default:
        break;
    }
    return false;
}

void CDmxPresetsWnd::HidePanTiltWnd()
{
    if (pCurPanTiltWnd)
        Remove(pCurPanTiltWnd);
}

void CDmxPresetsWnd::ShowPanTiltWnd()
{
    if (pCurPanTiltWnd)
        Insert(pCurPanTiltWnd, pCurColorPicker ? 1 : 0);
}

void CDmxPresetsWnd::ShowColorPicker()
{
    // A picker already in the row is used as it is and not marked as lent, so HideColorPicker
    // leaves it.
    if (pCurColorPicker)
        return;
    // The plain RGB picker without white is the one lent.
    pCurColorPicker = pickerArray[0];
    pCurColorPicker->UpdateColorPresets();
    Insert(pCurColorPicker, 0);
    m_bLentPicker = true;
}

void CDmxPresetsWnd::HideColorPicker()
{
    // Only the picker lent for an editor goes: the selection's own picker stays.
    if (!pCurColorPicker || !m_bLentPicker)
        return;
    Remove(pCurColorPicker);
    pCurColorPicker = nullptr;
    m_bLentPicker = false;
}

void CDmxPresetsWnd::UpdateLanguage()
{
    for (CColorPicker* picker : pickerArray)
        picker->UpdateLanguage();
    // Only the Dimmer caption is translated, since Master Dim. has a fixed caption.
    m_pDimmerChannel->strName = CGTTranslate::GetGTWord(TxtDimmer);
    pDimmerWnd->pCaption->setText(m_pDimmerChannel->strName);
}

void CDmxPresetsWnd::OnColorChanged(uchar r, uchar g, uchar b, uchar w)
{
    // Each forwarder drops the change when there is no show.
    if (pShow)
        pShow->UpdateColorPresetLevels(r, g, b, w);
}

void CDmxPresetsWnd::OnPanTiltChanged(uchar pan, uchar tilt, uchar finePan, uchar fineTilt)
{
    if (pShow)
        pShow->UpdatePanTiltPresetLevels(pan, tilt, finePan, fineTilt);
}

void CDmxPresetsWnd::OnColorModeChanged(int channel, bool active)
{
    if (pShow)
        pShow->SetSelectedColorActivMode(channel, active);
}

void CDmxPresetsWnd::OnPanTiltModeChanged(int channel, bool active)
{
    if (pShow)
        pShow->SetSelectedPanTiltActivMode(channel, active);
}
