/*
 * One channel's pane: a caption, an optional list of preset icons, a fader (or MSB and LSB faders
 * for a 16-bit channel) and an activation toggle. Picking an icon narrows the fader to that
 * preset's DMX range at its default value; picking it again clears the fader back to 0..255 at 0.
 * Fader moves are written through pShow->UpdatePresetLevels and switch the toggle on.
 * UpdateDmxLevels goes the other way: it reads a fixture's work level and mirrors it, with
 * bNoSignal set so no write echoes back.
 */
#include "profiles/selpresetwnd.h"

#include "model/channelpixmaps.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "profiles/controlvalues.h"
#include "profiles/selpresetslist.h"
#include "widgets/activmodegate.h"
#include "widgets/presetmodectrl.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

CSelPresetWnd::CSelPresetWnd(CGTChannel* channel, CFixtureProfile* profile, QWidget* parent)
    : QWidget(parent), pChannel(channel)
{
    const int n = channel ? int(channel->presetArray.size()) : 0;
    if (n > 0)
    {
        pList = new CSelPresetsList(this);
        connect(pList, &QListWidget::itemClicked, this, &CSelPresetWnd::OnPresetChanged);
        // The last preset at the top: row r shows preset n - 1 - r.
        for (int i = n - 1; i >= 0; --i)
            AddPresetButton(channel->presetArray[i], profile);
    }

    pCaption = new QLabel(channel ? channel->strName : QString(), this);
    pCaption->setAlignment(Qt::AlignCenter);
    pCaption->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (pList)
        row->addWidget(pList);
    // A channel with bMSB gets a second, LSB fader below the first, which writes to its
    // p16BitsChannel.
    if (channel && channel->bMSB)
    {
        pSlider = new CSliderCtrl(QStringLiteral("MSB"), false, this);
        pMSlider = new CSliderCtrl(QStringLiteral("LSB"), false, this);
        auto* faders = new QVBoxLayout;
        faders->setContentsMargins(0, 0, 0, 0);
        faders->setSpacing(0);
        faders->addWidget(pSlider);
        faders->addWidget(pMSlider);
        row->addLayout(faders);
        connect(pMSlider, &CSliderCtrl::valueChanged, this, &CSelPresetWnd::OnPresetMValueChanged);
    }
    else
    {
        pSlider = new CSliderCtrl(QString(), false, this);
        row->addWidget(pSlider);
    }
    connect(pSlider, &CSliderCtrl::valueChanged, this, &CSelPresetWnd::OnPresetValueChanged);

    pModeCtrl = new CPresetModeCtrl(this);
    connect(pModeCtrl, &CPresetModeCtrl::modeChanged, this, &CSelPresetWnd::OnActivModeChanged);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);
    column->addWidget(pCaption);
    column->addLayout(row);
    column->addWidget(pModeCtrl);
    // The pane is 123 px wide with an icon list and 70 px without one.
    setFixedWidth(pList ? 123 : 70);
    // The toggle starts visible only when a show exists and it is in programs mode.
    pModeCtrl->setVisible(pShow && pShow->Listener()->IsProgramsMode());
}

CSelPresetWnd::~CSelPresetWnd() = default;

void CSelPresetWnd::AddPresetButton(CGTPreset* preset, CFixtureProfile* profile)
{
    if (!pList || !preset)
        return;
    QPixmap icon;
    // The profile's icon is used when there is a profile. Otherwise a pixmap set for this channel
    // is created on first use and reused.
    if (profile)
        icon = profile->GetPixmap(pChannel, preset);
    else
    {
        if (!m_pPixmaps)
            m_pPixmaps = std::make_unique<CChannelPixmaps>(pChannel);
        icon = m_pPixmaps->GetPixmap(preset);
    }
    auto* item = new QListWidgetItem(QIcon(icon), QString());
    item->setToolTip(preset->strName);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    pList->addItem(item);
}

CGTChannel* CSelPresetWnd::GetLevelChannel() const
{
    return pChannel;
}

void CSelPresetWnd::SelectSlider()
{
    pSlider->pSlider->setFocus(Qt::OtherFocusReason);
}

void CSelPresetWnd::SetActivState(int state)
{
    SetModeState(pModeCtrl, state);
}

void CSelPresetWnd::SetFineAfterChoice(int value)
{
    // 127 after a preset is chosen and 0 after clearing. This applies only to a 16-bit channel
    // that has its fine fader.
    if (pChannel->bMSB && pMSlider)
        SetFaderValue(pMSlider, value);
}

void CSelPresetWnd::OnPresetChanged(QListWidgetItem* item)
{
    if (!item || !pList)
        return;
    // Clicking the chosen icon again deselects it and frees the fader.
    if (item == pCurItem)
    {
        pCurItem = nullptr;
        pList->clearSelection();
        SetFaderRange(pSlider, 0, 255);
        SetFaderValue(pSlider, 0);
        SetFineAfterChoice(0);
        return;
    }
    const int n = int(pChannel->presetArray.size());
    // The row is turned back into a preset index; a row outside the presets is ignored.
    const int index = n - 1 - pList->row(item);
    if (index < 0 || index >= n)
        return;
    pCurItem = item;
    const CGTPreset* preset = pChannel->presetArray[index];
    SetFaderRange(pSlider, preset->ucDmxStart, preset->ucDmxEnd);
    SetFaderValue(pSlider, preset->ucDmxDefault);
    SetFineAfterChoice(127);
}

void CSelPresetWnd::OnPresetValueChanged(int value)
{
    // bNoSignal blocks writes while the pane is mirroring levels or resetting itself.
    if (bNoSignal || !pShow)
        return;
    pShow->UpdatePresetLevels(pChannel, uchar(value));
    RefreshToggle();
}

void CSelPresetWnd::OnPresetMValueChanged(int value)
{
    if (bNoSignal || !pShow || !pChannel->p16BitsChannel)
        return;
    pShow->UpdatePresetLevels(pChannel->p16BitsChannel, uchar(value));
    RefreshToggle();
}

void CSelPresetWnd::RefreshToggle()
{
    // The toggle turns on after a write only while CActivModeGate is open.
    if (CActivModeGate::IsOpen())
        SetActivState(0);
}

void CSelPresetWnd::OnActivModeChanged(bool on)
{
    if (!pShow)
        return;
    if (on)
    {
        // Writing the values shown into the selected steps makes the program drive the channel.
        pShow->UpdatePresetLevels(pChannel, uchar(pSlider->pSpinBox->value()));
        if (pChannel->p16BitsChannel && pMSlider)
            pShow->UpdatePresetLevels(pChannel->p16BitsChannel, uchar(pMSlider->pSpinBox->value()));
        return;
    }
    // bNoSignal stays set over the resets, so clearing the faders writes no levels. Only then is
    // the activation removed for this channel index.
    bNoSignal = true;
    pCurItem = nullptr;
    if (pList)
        pList->clearSelection();
    SetFaderRange(pSlider, 0, 255);
    SetFaderValue(pSlider, 0);
    SetFineAfterChoice(0);
    pShow->ResetSelectedChannelsActivMode(pChannel->nIndex);
    bNoSignal = false;
}

int CSelPresetWnd::FixtureLevel(const CFixture* fixture, const CGTChannel* channel)
{
    // With no show, fixture or channel, the level reads as 0, the same as a cleared channel.
    if (!pShow || !fixture || !channel)
        return 0;
    return GTDmxRead(pShow->workDmxArray, pShow->nNbUniverses, fixture->nUniverse,
                     fixture->nAddress + channel->nIndex);
}

void CSelPresetWnd::UpdateDmxLevels(CFixture* fixture)
{
    bNoSignal = true;
    const int level = FixtureLevel(fixture, pChannel);
    // A nonzero level selects the preset whose range holds it. For example, level 200 with 3
    // presets, where preset 2 covers 128..255, selects row 3 - 1 - 2 = 0 and narrows the fader to
    // 128..255.
    if (level != 0)
    {
        CGTPreset* preset = pChannel->GetPresetFromDmx(uchar(level));
        const int n = int(pChannel->presetArray.size());
        const int index = preset ? int(pChannel->presetArray.indexOf(preset)) : -1;
        if (index >= 0 && pList)
        {
            // The row is set again only when it differs or is not selected.
            if (pList->currentRow() != n - 1 - index || !pList->currentItem()->isSelected())
                pList->setCurrentRow(n - 1 - index);
            pCurItem = pList->currentItem();
            SetFaderRange(pSlider, preset->ucDmxStart, preset->ucDmxEnd);
        }
        // When no preset holds the level, the fader keeps its previous range and just takes the
        // level.
        SetFaderValue(pSlider, level);
    }
    else
    {
        pCurItem = nullptr;
        if (pList)
        {
            pList->clearSelection();
            // Level 0 scrolls to the bottom, where preset 0 sits.
            pList->scrollToBottom();
        }
        SetFaderRange(pSlider, 0, 255);
        SetFaderValue(pSlider, 0);
    }
    // The fine byte has a level of its own, also under a coarse 0.
    if (pChannel->bMSB && pMSlider)
        SetFaderValue(pMSlider, FixtureLevel(fixture, pChannel->p16BitsChannel));
    bNoSignal = false;
}

void CSelPresetWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(160, 160, 160));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
