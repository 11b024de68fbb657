/*
 * Builds the editor of the matrix GIF effect and relays its controls to that effect. The
 * constructor hands a new CMatrixGifEffect to the generator, then builds the preview, the five
 * library tabs and the faders, lays them out and connects them, in that order. A thumbnail picked
 * on any tab reaches OnSelChanged as a file path, which becomes the effect's path before the
 * generator recomputes and the preview restarts. The editor's timer tick drives both the visible
 * tab's thumbnails and the preview.
 */
#include "effects/gifeffectwnd.h"

#include "base/gtpaths.h"
#include "base/picturenames.h"
#include "effects/engine/effectgenerator.h"
#include "effects/gifeffectstab.h"
#include "effects/gifeffectswnd.h"
#include "effects/matrixfilefaders.h"
#include "effects/trichropreviewwnd.h"
#include "files/gttranslate.h"
#include "model/matrix.h"
#include "model/show.h"
#include "widgets/sliderctrl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

CGifEffectWnd::CGifEffectWnd(CEffectGenerator* generator, CMatrix* matrix, bool dimmerMode, QWidget* parent)
    : CEffectWnd(generator, parent), pMatrix(matrix)
{
    // The effect, handed to the generator; nothing is computed until a file is chosen.
    pEffect = new CMatrixGifEffect;
    // BuildCtrls reads the effect's step time and levels, so the effect must be set first;
    // ConnectCtrls needs the tabs and sliders that BuildCtrls creates.
    TakeMatrixFileEffect(generator, pEffect, matrix, dimmerMode);
    const CCtrlGroups groups = BuildCtrls(dimmerMode);
    LayOutCtrls(groups);
    ConnectCtrls();
    // Last, once the editor is whole.
    if (pShow)
        pShow->StartEffectPlaying();
}

CGifEffectWnd::CCtrlGroups CGifEffectWnd::BuildCtrls(bool dimmerMode)
{
    CCtrlGroups groups;

    // The preview.
    pPreviewWnd = new CMatrixPreviewWnd(pGenerator, dimmerMode);
    // The preview starts at the effect's step time; OnSpeedValueChanged keeps the two equal
    // afterwards.
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    groups.pPreview = MakeMatrixPreviewGroup(pPreviewWnd);

    // The library, one tab per folder of the working folder.
    pTabWidget = new QTabWidget;
    pTabWidget->setFixedWidth(398);
    // Three parallel tables: index t picks the field to fill, the tab title and the folder name,
    // so their orders must agree.
    CGifEffectsTab** tabs[5] = {&pParticlesTab, &pSpiralsTab, &pAnimTab, &pNeonTab, &pOthersTab};
    const int titles[5] = {TxtParticles, TxtSpirals, TxtAnim, TxtNeon, TxtOther};
    for (int t = 0; t < 5; ++t)
    {
        *tabs[t] = new CGifEffectsTab(CGTPaths::WorkFolder() + QLatin1Char('/') +
                                      QString::fromLatin1(GTPictures::GifEffectFolders[t]));
        pTabWidget->addTab(*tabs[t], CGTTranslate::GetGTWord(titles[t]));
    }

    // The faders.
    groups.pFaders =
        MakeSpeedIntSatGroup(pEffect, pEffect->nStepTime, &pSpeedCtrl, &pIntensityCtrl, &pSaturationCtrl);
    return groups;
}

void CGifEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    QVBoxLayout* right = new QVBoxLayout;
    right->setSpacing(4);
    right->addWidget(groups.pPreview, 1);
    right->addWidget(groups.pFaders, 0);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    // Stretch 0 keeps the tab widget at its fixed width; the right column takes any extra width.
    layout->addWidget(pTabWidget, 0);
    layout->addLayout(right, 1);
}

void CGifEffectWnd::ConnectCtrls()
{
    // Each tab's thumbnail window reports to the same slot, so a click on any tab changes the one
    // effect.
    for (CGifEffectsTab* tab : {pParticlesTab, pSpiralsTab, pAnimTab, pNeonTab, pOthersTab})
        connect(tab->pGifEffectsWnd, &CGifEffectsWnd::selChanged, this, &CGifEffectWnd::OnSelChanged);
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CGifEffectWnd::OnSpeedValueChanged);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CGifEffectWnd::OnIntensityChanged);
    connect(pSaturationCtrl, &CSliderCtrl::valueChanged, this, &CGifEffectWnd::OnSaturationChanged);
}

void CGifEffectWnd::OnTimer(int elapsedMs)
{
    // Only the shown tab animates: the others would cost time for nobody. Each viewer whose
    // picture changed schedules its own paint; the rest of the tab is not redrawn.
    auto* tab = qobject_cast<CGifEffectsTab*>(pTabWidget->currentWidget());
    if (tab)
        tab->pGifEffectsWnd->Advance(elapsedMs);
    pPreviewWnd->OnTimer(elapsedMs);
}

void CGifEffectWnd::OnSelChanged(QString sFile)
{
    // Stopping first keeps the preview from playing while the path changes and the effect is
    // recomputed.
    pPreviewWnd->StopPlaying();
    pEffect->strPath = sFile;
    pGenerator->ComputeEffect();
    pPreviewWnd->StartPlaying(false);
}

void CGifEffectWnd::OnSpeedValueChanged(int value)
{
    // Both get the same value, so the preview runs at the speed the effect will store.
    pEffect->nStepTime = StepTimeOfSpeed(value, 10);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CGifEffectWnd::OnIntensityChanged(int value)
{
    // Each fader passes its own new value with the other's stored one, so moving one keeps the
    // other's setting.
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CGifEffectWnd::OnSaturationChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, pEffect->nIntensity, value);
}
