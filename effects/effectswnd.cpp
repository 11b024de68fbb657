/*
 * Runs the effects panel: a scroll area that shows either the list of effect kinds or, after a
 * click, the chosen kind's editor, with Generate, Ok and Close below it. Opening an editor takes
 * the list out of the scroll area without deleting it, copies the work DMX levels, puts the show
 * in effect mode and disables the main window. pMainWnd->pEffectWnd being set is what marks an
 * editor as open. Generate and Ok render through AddEffect, and RestoreUnheldLevels then puts back
 * the copied levels of fixtures that no new step holds. ShowEffectsListWnd deletes the editor and
 * undoes every effect-mode change, including the presets-panel changes recorded in bPickerShown
 * and bPadHidden.
 */
#include "effects/effectswnd.h"

#include "base/picturenames.h"
#include "effects/effecteditors.h"
#include "effects/effectwnd.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "model/dmxbuffer.h"
#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/matrix.h"
#include "model/show.h"
#include "model/showlistener.h"
#include "model/step.h"
#include "profiles/dmxpresetswnd.h"
#include "profiles/presetswnd.h"
#include "widgets/panelhost.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// One entry of kKinds: the eEffect value stored in the item, the icon resource path and the
// translation index of its label. kKinds must stay in the same order as the item pointers in the
// constructor and in Items(), because both are matched to it by position.
struct CKindItem
{
    int nKind;
    const char* pIcon;
    int nText;
};

// The kinds in list order, with their icons and texts.
const CKindItem kKinds[] = {
    {eEffectGradient, GTPictures::EffectGradient, TxtGradient},
    {eEffectSequencer, GTPictures::EffectSequencer, TxtSequencer},
    {eEffectCurve, GTPictures::EffectCurve, TxtCurve},
    {eEffectPanTilt, GTPictures::EffectPanTilt, TxtPanTilt},
    {eEffectMatrixAnim, GTPictures::EffectMatrix, TxtMatrix},
    {eEffectMatrixGif, GTPictures::EffectGif, TxtAnimated},
    {eEffectMedia, GTPictures::EffectMedia, TxtMedia},
    {eEffectText, GTPictures::EffectText, TxtText},
};

CDmxPresetsWnd* DmxPresetsWnd()
{
    // Returns null when there is no main window or no presets panel; every caller checks for null.
    return pMainWnd && pMainWnd->pPresetsWnd ? pMainWnd->pPresetsWnd->pDmxPresetsWnd : nullptr;
}

bool IsProgramsMode()
{
    // Returns false when no show is loaded.
    return pShow && pShow->Listener()->IsProgramsMode();
}
} // namespace

// Large icons laid out again on every resize. Static movement, disabled dragging and the ignored
// drag and drop events keep the items from being moved or receiving drops.
CEffectsList::CEffectsList(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(49, 49));
    setResizeMode(QListView::Adjust);
    setSpacing(10);
    setDragEnabled(false);
    setMovement(QListView::Static);
}

void CEffectsList::dragEnterEvent(QDragEnterEvent* event)
{
    event->ignore();
}

void CEffectsList::dropEvent(QDropEvent* event)
{
    event->ignore();
}

CEffectsWnd::CEffectsWnd(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(645);
    setMinimumHeight(100);
    pMainLayout = new QVBoxLayout(this);
    pMainLayout->setContentsMargins(0, 0, 0, 0);
    pMainLayout->setSpacing(6);
    pScrollArea = new QScrollArea(this);
    pScrollArea->setWidgetResizable(true);
    pMainLayout->addWidget(pScrollArea);
    pButtonLayout = new QHBoxLayout;
    pButtonLayout->setContentsMargins(0, 0, 0, 0);
    // The leading stretch right-aligns the buttons that ShowButtons appends later.
    pButtonLayout->addStretch();
    pMainLayout->addLayout(pButtonLayout);

    // The list is created without a parent. It is owned through the scroll area only while
    // setWidget holds it, which is why the destructor deletes it when an editor has taken its
    // place.
    pEffectsList = new CEffectsList;
    QListWidgetItem** items[] = {&pGradientItem, &pSequencerItem, &pCurveItem, &pPanTiltItem,
                                 &pMatrixItem,   &pGifItem,       &pMediaItem, &pTextItem};
    // The loop covers all 8 kinds. Each item stores its kind in UserRole so that handlers never
    // depend on its position. Items start hidden and enabled but not selectable, and
    // UpdateSelection decides which ones show.
    for (int i = 0; i < 8; ++i)
    {
        auto* item =
            new QListWidgetItem(QIcon(QString::fromLatin1(kKinds[i].pIcon)), QString(), pEffectsList);
        item->setData(Qt::UserRole, kKinds[i].nKind);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsEnabled);
        item->setHidden(true);
        *items[i] = item;
    }
    pScrollArea->setWidget(pEffectsList);
    connect(pEffectsList, &QListWidget::itemClicked, this, &CEffectsWnd::OnSelChanged);

    pGenerateButton = new QPushButton(this);
    pOkButton = new QPushButton(this);
    pCloseButton = new QPushButton(this);
    connect(pGenerateButton, &QPushButton::pressed, this, &CEffectsWnd::OnGenerate);
    connect(pOkButton, &QPushButton::pressed, this, &CEffectsWnd::OnOk);
    connect(pCloseButton, &QPushButton::pressed, this, &CEffectsWnd::OnClose);
    // The buttons start hidden and outside the layout; they appear only while an editor is open.
    ShowButtons(false);
    UpdateLanguage();
}

CEffectsWnd::~CEffectsWnd()
{
    // An open editor goes before the generator it points to (the generator then deletes its
    // effect); the list is not a child while the editor stands in its place.
    if (pScrollArea->widget() != pEffectsList)
    {
        delete pScrollArea->takeWidget();
        delete pEffectsList;
    }
}

QList<QListWidgetItem*> CEffectsWnd::Items() const
{
    return {pGradientItem, pSequencerItem, pCurveItem, pPanTiltItem,
            pMatrixItem,   pGifItem,       pMediaItem, pTextItem};
}

void CEffectsWnd::ShowButtons(bool show)
{
    // Adding after the stretch keeps the order Generate, Ok, Close.
    for (QPushButton* button : {pGenerateButton, pOkButton, pCloseButton})
    {
        if (show)
            pButtonLayout->addWidget(button);
        else
            pButtonLayout->removeWidget(button);
        button->setVisible(show);
    }
}

void CEffectsWnd::UpdateLanguage()
{
    const QList<QListWidgetItem*> items = Items();
    // Labels are matched to kKinds by position, relying on Items() keeping the same order.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setText(CGTTranslate::GetGTWord(kKinds[i].nText));
    pGenerateButton->setText(CGTTranslate::GetGTWord(TxtGenerate));
    pOkButton->setText(CGTTranslate::GetGTWord(TxtOk));
    pCloseButton->setText(CGTTranslate::GetGTWord(TxtClose));
}

void CEffectsWnd::UpdateShow()
{
    UpdateSelection();
}

void CEffectsWnd::ReleaseShow()
{
    // Any open editor is deleted first, so no editor is left pointing at the effect that Release
    // drops.
    if (pMainWnd && pMainWnd->pEffectWnd)
        ShowEffectsListWnd();
    generator.Release();
    generator.fixtArray.clear();
    generator.beamArray.clear();
    generator.nEntries = 0;
    generator.nSteps = 0;
    pMatrix = nullptr;
}

void CEffectsWnd::StartPlaying()
{
    // While playing, the list or editor and every button take no input.
    pScrollArea->setEnabled(false);
    for (QPushButton* button : {pGenerateButton, pOkButton, pCloseButton})
        button->setEnabled(false);
}

void CEffectsWnd::StopPlaying()
{
    pScrollArea->setEnabled(true);
    for (QPushButton* button : {pGenerateButton, pOkButton, pCloseButton})
        button->setEnabled(true);
}

bool CEffectsWnd::IsKindAllowed(int kind) const
{
    // Without a current scene there is nowhere to render, so no kind is allowed.
    if (!pShow || !pShow->pCurScene)
        return false;
    switch (kind)
    {
    case eEffectGradient:
    case eEffectSequencer:
        return bColorAllowed;
    case eEffectCurve:
        return bCurveAllowed;
    case eEffectPanTilt:
        return bPanTiltAllowed;
    case eEffectMatrixAnim:
    case eEffectMatrixGif:
    case eEffectMedia:
    case eEffectText:
        return bMatrixAllowed;
    default:
        return false;
    }
}

void CEffectsWnd::UpdateSelection()
{
    // While an editor is open the selection summary is ignored, so the entries the editor works on
    // stay as they were.
    if (pMainWnd && pMainWnd->pEffectWnd)
        return;
    if (!pShow)
        return;
    bColorAllowed = pShow->bSelColor;
    bPanTiltAllowed = pShow->bSelPanTilt;
    bCurveAllowed = pShow->bSelColor || pShow->bSelPanTilt || pShow->bSelSameProfile || pShow->bSelDimmer ||
                    pShow->bSelMasterDimmer;
    // Dimmer mode means the selection has dimmers but no colour. In that case the colour kinds are
    // still offered and render an averaged dimmer level; a dimmer-only selection therefore allows
    // the colour and curve kinds but not pan/tilt.
    bDimmerMode = !pShow->bSelColor && pShow->bSelDimmer;
    if (bDimmerMode)
        bColorAllowed = true;
    // The picture kinds need colour to be allowed and exactly one matrix selected on its own;
    // pMatrix is set only in that case.
    bMatrixAllowed = bColorAllowed && pShow->OnlyMatrixIsSelected() && pShow->selMatrixArray.size() == 1;
    pMatrix = bMatrixAllowed ? pShow->selMatrixArray.first() : nullptr;
    for (QListWidgetItem* item : Items())
    {
        const int kind = item->data(Qt::UserRole).toInt();
        // A kind shows only if the selection allows it and its editor is built.
        item->setHidden(!IsKindAllowed(kind) || !GetEffectEditorMaker(kind));
    }
}

void CEffectsWnd::UpdateSelectedFixtures(bool perBeam)
{
    generator.fixtArray.clear();
    generator.beamArray.clear();
    if (pMatrix)
    {
        // On a matrix there is one entry per grid cell, in grid order: pixel cells when perBeam is
        // set, fixture cells otherwise. Cells with no fixture keep a null fixture, with beam -1
        // when perBeam is set and 0 otherwise. qMax guards against negative sizes.
        const int cells = perBeam ? pMatrix->nPixelsY * pMatrix->nPixelsX : pMatrix->nSizeY * pMatrix->nSizeX;
        generator.fixtArray = QVector<CFixture*>(qMax(0, cells), nullptr);
        generator.beamArray = QVector<int>(qMax(0, cells), perBeam ? -1 : 0);
        const CFixtureProfile* profile = pMatrix->pProfile;
        for (int m = 0; m < pMatrix->matrixFixtArray.size(); ++m)
        {
            CFixture* fixture = pMatrix->matrixFixtArray[m];
            if (!perBeam)
            {
                const int cell = pMatrix->GetFixtIndex(m);
                if (cell >= 0 && cell < cells)
                    generator.fixtArray[cell] = fixture;
                continue;
            }
            if (!profile)
                continue;
            const int beams = profile->GetNbBeams();
            const QList<CGTChannel*>& channels = bDimmerMode ? profile->dimmerArray : profile->redArray;
            // Beams are bounded by both the profile's beam count and its channel list.
            for (int b = 0; b < beams && b < channels.size(); ++b)
            {
                const int cell = pMatrix->GetBeamIndex(m, channels[b]);
                if (cell < 0 || cell >= cells)
                    continue;
                generator.fixtArray[cell] = fixture;
                generator.beamArray[cell] = b;
            }
        }
    }
    else if (pShow)
    {
        // Off a matrix, fixtures without a profile are skipped. Take fixture A with beams {1, 0,
        // 1} selected and fixture B with {0, 1}. perBeam gives the entries (A,0), (A,2), (B,1);
        // otherwise it gives (A,0), (B,0).
        for (CFixture* fixture : pShow->selFixtArray)
        {
            if (!fixture || !fixture->pProfile)
                continue;
            if (!perBeam)
            {
                if (fixture->selBeamArray.contains(true))
                {
                    generator.fixtArray.append(fixture);
                    generator.beamArray.append(0);
                }
                continue;
            }
            const int beams = fixture->pProfile->GetNbBeams();
            for (int b = 0; b < beams && b < fixture->selBeamArray.size(); ++b)
                if (fixture->selBeamArray[b])
                {
                    generator.fixtArray.append(fixture);
                    generator.beamArray.append(b);
                }
        }
    }
    // nEntries always equals the number of entries, null cells included.
    generator.nEntries = int(generator.fixtArray.size());
}

void CEffectsWnd::OnSelChanged(QListWidgetItem* item)
{
    if (item)
        OpenEffect(item->data(Qt::UserRole).toInt());
}

void CEffectsWnd::OpenEffect(int kind)
{
    // A second editor is never opened while one is open.
    if (!pShow || !pMainWnd || pMainWnd->pEffectWnd)
        return;
    // The levels are copied per universe, DMX_UNIVERSE_SIZE bytes each. A universe without a work
    // array gets an empty array, which RestoreUnheldLevels then skips.
    m_openLevels.clear();
    for (int u = 0; u < pShow->nNbUniverses; ++u)
    {
        const uchar* levels = pShow->workDmxArray ? pShow->workDmxArray[u] : nullptr;
        m_openLevels << (levels ? QByteArray(reinterpret_cast<const char*>(levels), DMX_UNIVERSE_SIZE)
                                : QByteArray());
    }
    pShow->bEffectMode = true;
    pMainWnd->EnableWindow(false);
    // The curve and the picture kinds start with the master dimmers at their defaults. The picture
    // kinds go by their numbers: a kind numbered past eEffectText is not one until it is named here.
    if (!IsProgramsMode())
        pShow->SetDefaultDmxLevels(false, kind != eEffectCurve,
                                   kind == eEffectCurve || (kind >= eEffectMatrixGif && kind <= eEffectText));
    if (pScrollArea->widget() == pEffectsList)
    {
        pEffectsList->hide();
        // takeWidget hands the list back without deleting it, so ShowEffectsListWnd can put it
        // back.
        pScrollArea->takeWidget();
    }
    // Gradient and curve entries are one per fixture; every other kind gets one per beam.
    UpdateSelectedFixtures(kind != eEffectGradient && kind != eEffectCurve);
    CDmxPresetsWnd* presets = DmxPresetsWnd();
    if (kind == eEffectPanTilt && presets)
    {
        // Each flag records a presets-panel change so that ShowEffectsListWnd undoes exactly that
        // change.
        bPadHidden = true;
        presets->HidePanTiltWnd();
    }
    if (bDimmerMode && kind != eEffectCurve && kind != eEffectPanTilt && presets)
    {
        bPickerShown = true;
        presets->ShowColorPicker();
    }
    const EffectEditorMaker maker = GetEffectEditorMaker(kind);
    if (!maker)
    {
        // With no editor built, this undoes effect mode, the disabled main window and the presets
        // changes made just above.
        ShowEffectsListWnd();
        return;
    }
    if (kind == eEffectPanTilt)
        pShow->bEffectPanTilt = true;
    else if (kind != eEffectCurve)
    {
        pShow->bEffectColor = true;
        pShow->bEffectDimmer = bDimmerMode;
    }
    CEffectEditorArgs args;
    args.pGenerator = &generator;
    args.pMatrix = pMatrix;
    args.pPicker = presets ? presets->pCurColorPicker : nullptr;
    args.bDimmerMode = bDimmerMode;
    args.pParent = this;
    CEffectWnd* editor = maker(args);
    // Setting pEffectWnd marks the editor as open for UpdateSelection, OpenEffect and ReleaseShow.
    pMainWnd->pEffectWnd = editor;
    pScrollArea->setWidget(editor);
    ShowButtons(true);
}

void CEffectsWnd::ShowEffectsListWnd()
{
    // The editor is taken out of the scroll area and the pointer is cleared before deleting it, so
    // the scroll area never holds a deleted widget.
    if (pMainWnd && pMainWnd->pEffectWnd)
    {
        CEffectWnd* editor = pMainWnd->pEffectWnd;
        if (pScrollArea->widget() == editor)
            pScrollArea->takeWidget();
        pMainWnd->pEffectWnd = nullptr;
        delete editor;
    }
    // With no editor open this still resets every effect-mode flag, stops effect playing and
    // re-enables the main window.
    if (pGenerateButton->isVisible() || pButtonLayout->indexOf(pGenerateButton) >= 0)
        ShowButtons(false);
    if (pScrollArea->widget() != pEffectsList)
    {
        pScrollArea->setWidget(pEffectsList);
        pEffectsList->show();
    }
    CDmxPresetsWnd* presets = DmxPresetsWnd();
    if (bPickerShown)
    {
        if (presets)
            presets->HideColorPicker();
        bPickerShown = false;
    }
    if (bPadHidden)
    {
        if (presets)
            presets->ShowPanTiltWnd();
        bPadHidden = false;
    }
    if (pMainWnd)
        pMainWnd->EnableWindow(true);
    if (pShow)
    {
        pShow->bEffectMode = false;
        pShow->bEffectColor = false;
        pShow->bEffectDimmer = false;
        pShow->bEffectPanTilt = false;
        pShow->StopEffectPlaying();
    }
}

void CEffectsWnd::RestoreUnheldLevels(const QList<CStep*>& newSteps)
{
    // This needs the open editor, so callers run it before ShowEffectsListWnd.
    if (!pShow || !pMainWnd || !pMainWnd->pEffectWnd)
        return;
    QSet<const CFixture*> written = pMainWnd->pEffectWnd->writtenFixtSet;
    // The fixtures written by the editor are combined with those written by every preview window
    // inside it.
    for (const CTrichroPreviewWnd* preview : pMainWnd->pEffectWnd->findChildren<CTrichroPreviewWnd*>())
        written.unite(preview->writtenFixtSet);
    bool restored = false;
    for (const CFixture* fixture : written)
    {
        if (std::any_of(newSteps.begin(), newSteps.end(),
                        [fixture](const CStep* step) { return step->GetFixtureLevels(fixture); }))
            continue;
        const int u = fixture->nUniverse;
        const QByteArray levels = u >= 0 && u < m_openLevels.size() ? m_openLevels[u] : QByteArray();
        for (int c = 0; c < fixture->GetNbChannels(); ++c)
        {
            // For example, a fixture at address 10 with 4 channels gets back bytes 10 to 13 of its
            // universe's copy. Addresses outside that copy are skipped.
            const int address = fixture->nAddress + c;
            if (address >= 0 && address < levels.size())
                GTDmxWrite(pShow->workDmxArray, pShow->nNbUniverses, u, address, uchar(levels[address]));
        }
        restored = true;
    }
    // DMX levels are pushed to the show only if something was written back.
    if (restored)
        pShow->UpdateDmxLevels(false);
}

void CEffectsWnd::OnGenerate()
{
    // Generate leaves the editor open for further renders.
    RestoreUnheldLevels(AddEffect());
}

void CEffectsWnd::OnOk()
{
    // This order matters, because the restore reads the editor's written fixtures before
    // ShowEffectsListWnd deletes it.
    RestoreUnheldLevels(AddEffect());
    ShowEffectsListWnd();
}

void CEffectsWnd::OnClose()
{
    // Close adds no steps, so every fixture the editor lit gets its copied levels back before the
    // steps' levels are restored.
    RestoreUnheldLevels({});
    ShowEffectsListWnd();
    if (pMainWnd)
        pMainWnd->RestoreStepsLevels();
}
