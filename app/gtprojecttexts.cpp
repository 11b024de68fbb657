// The main window: texts, theme and tool bar position, manuals and the shell's dialogs.
#include "app/gtproject.h"

#include "app/aboutdlg.h"
#include "app/devicepage.h"
#include "app/generalpage.h"
#include "app/livepage.h"
#include "app/midipage.h"
#include "app/optionsdlg.h"
#include "app/scenestabwidget.h"
#include "app/shortcutsdlg.h"
#include "base/gtpaths.h"
#include "base/prompt.h"
#include "effects/effectswnd.h"
#include "files/gttranslate.h"
#include "fixtures/fixtureswnd.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "interfaces/standalone/standalonewnd.h"
#include "profiles/channelswnd.h"
#include "profiles/dmxchannelswnd.h"
#include "profiles/dmxlevelsdlg.h"
#include "profiles/presetswnd.h"
#include "scenes/livewnd.h"
#include "scenes/programswnd.h"
#include "scenes/sceneswnd.h"
#include "scenes/stepswnd.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>

void GTProject::UpdateLanguage()
{
    pFileMenu->setTitle(CGTTranslate::GetGTWord(TxtFile));
    pToolsMenu->setTitle(CGTTranslate::GetGTWord(TxtTools));
    pHelpMenu->setTitle(CGTTranslate::GetGTWord(TxtHelp));

    // Each action gets the same translated string as its text and its tooltip.
    const auto label = [](QAction* action, int index)
    {
        const QString text = CGTTranslate::GetGTWord(index);
        action->setText(text);
        action->setToolTip(text);
    };
    label(newAct, TxtNew);
    label(openAct, TxtOpen);
    label(saveAct, TxtSave);
    label(saveAsAct, TxtSaveAs);
    label(printAct, TxtPrint);
    label(printPreviewAct, TxtPrintPreview);
    label(savePatchAct, TxtSavePatchAsText);
    label(closeAct, TxtClose);
    label(dmxLevelsAct, TxtDmxLevels);
    label(liveAct, TxtLiveBoard);
    label(standAloneAct, TxtStandAloneMode);
    // The phone server action's text follows bSmartPhoneServer at the time of the call: the stop
    // text while the server runs, the start text otherwise.
    label(smartPhoneAct, bSmartPhoneServer ? TxtStopPhoneServer : TxtStartPhoneServer);
    label(showIpAct, TxtShowIpAddress);
    label(optionsAct, TxtOptions);
    label(aboutAct, TxtAbout);
    label(shortCutsAct, TxtShortcuts);
    // Manual action k takes text TxtManualInstall + k, the same title index ManualName uses for
    // manual k when k is 1 to 9; manual 0 also takes TxtManualInstall.
    for (int k = 0; k < kManualCount; ++k)
        label(manualAct[k], TxtManualInstall + k);

    // In stand-alone mode only the stand-alone window is translated and the editing panels and
    // tabs are left as they are; the live window follows in either mode.
    if (bStandAloneMode)
    {
        if (pScrollSaWnd && pScrollSaWnd->pStandAloneWnd)
            pScrollSaWnd->pStandAloneWnd->UpdateLanguage();
    }
    else
    {
        if (pFixturesWnd)
            pFixturesWnd->UpdateLanguage();
        if (pScenesWnd)
            pScenesWnd->UpdateLanguage();
        if (pSceneStepsWnd)
            pSceneStepsWnd->UpdateLanguage();
        if (pProgramsWnd)
            pProgramsWnd->UpdateLanguage();
        if (pProgramStepsWnd)
            pProgramStepsWnd->UpdateLanguage();
        if (pEffectsWnd)
            pEffectsWnd->UpdateLanguage();
        if (pPresetsWnd)
            pPresetsWnd->UpdateLanguage();
        if (pChannelsWnd && pChannelsWnd->pChannelsWnd)
            pChannelsWnd->pChannelsWnd->UpdateLanguage();
        if (pSceneTabWidget)
        {
            // Tab 0 is the scenes list and tab 1 the programs list, the order StopPlaying relies
            // on when it derives bProgramsMode from the current index.
            pSceneTabWidget->setTabText(0, CGTTranslate::GetGTWord(TxtScenes));
            pSceneTabWidget->setTabText(1, CGTTranslate::GetGTWord(TxtPrograms));
        }
        if (pPresetTabWidget)
        {
            pPresetTabWidget->setTabText(0, CGTTranslate::GetGTWord(TxtPresets));
            pPresetTabWidget->setTabText(1, CGTTranslate::GetGTWord(TxtChannels));
        }
    }
    if (pLiveWnd)
        pLiveWnd->UpdateLanguage();
}

void GTProject::UpdateThemeColor()
{
    // The theme palette is rebuilt from the saved colour first, so every widget below receives the
    // new one.
    SetThemeColor(iniFile.themeColor);

    setPalette(themePalette);
    if (bStandAloneMode)
    {
        if (pScrollSaWnd)
            pScrollSaWnd->setPalette(themePalette);
    }
    else
    {
        // The panel pointers convert to plain QWidget pointers so one loop can cover them; null
        // ones are skipped.
        const QList<QWidget*> panels = {pFixturesWnd,     pScenesWnd,  pSceneStepsWnd, pProgramsWnd,
                                        pProgramStepsWnd, pEffectsWnd, pPresetsWnd,    pChannelsWnd};
        for (QWidget* panel : panels)
            if (panel)
                panel->setPalette(themePalette);
    }
    if (pDmxLevelsDlg)
        pDmxLevelsDlg->setPalette(themePalette);
    if (pLiveWnd)
        pLiveWnd->setPalette(themePalette);
}

void GTProject::SetToolBarPosition(int position)
{
    // The position is kept even in stand-alone mode, where no panel is updated.
    nToolBarPosition = position;
    if (bStandAloneMode)
        return;
    // Only the fixtures, list and steps panels take a position; effects, presets and channels do
    // not.
    if (pFixturesWnd)
        pFixturesWnd->SetToolBarPosition(position);
    if (pScenesWnd)
        pScenesWnd->SetToolBarPosition(position);
    if (pSceneStepsWnd)
        pSceneStepsWnd->SetToolBarPosition(position);
    if (pProgramsWnd)
        pProgramsWnd->SetToolBarPosition(position);
    if (pProgramStepsWnd)
        pProgramStepsWnd->SetToolBarPosition(position);
}

void GTProject::About()
{
    // Modal: the call returns when the dialog closes, and the dialog is destroyed with the stack
    // frame.
    CAboutDlg dialog(this);
    dialog.exec();
}

void GTProject::OnShortCuts()
{
    CShortCutsDlg dialog(this);
    dialog.exec();
}

void GTProject::OnOptions()
{
    // The pages may rebuild what a show being written or the stand-alone page's writing still uses.
    if (IsBusy())
        return;
    // DMX output is switched off for the whole dialog and restored afterwards to the value it had,
    // whether the dialog was accepted or cancelled.
    const bool output = bDmxOutput;
    bDmxOutput = false;
    {
        // The dialog lives in its own block so it is destroyed before the active list is
        // reselected.
        COptionsDlg dialog(&usbManager, &midiManager, this);
        if (dialog.exec() == QDialog::Accepted)
        {
            // Pages apply only on acceptance, in this order: general, live, device, MIDI.
            dialog.pGeneralPage->Apply();
            dialog.pLivePage->Apply();
            dialog.pDevicePage->Apply();
            dialog.pMidiPage->Apply();
            // The plan's repaint interval follows the General page.
            if (pFixturesWnd)
                pFixturesWnd->UpdateFrameRate();
        }
    }
    // The levels and views follow settings that may have changed.
    if (!bStandAloneMode)
        ReselectActiveList();
    bDmxOutput = output;
}

namespace
{
// The file name of manual n in a language: its title (the ten texts from TxtManualInstall), in English
// with a language mark for the languages whose manuals carry English titles.
QString ManualName(int n, int language)
{
    // Manual numbers 1 to 9 give their own title; any other number, 0 included, gives the first
    // title. Example: n = 3 with language 10 gives title TxtManualInstall + 3 in language 0
    // followed by " kr.pdf".
    const int index = n >= 1 && n <= 9 ? TxtManualInstall + n : TxtManualInstall;
    QString name;
    switch (language)
    {
    // Languages 8 and 9 share one mark here and, in StartManual, one folder.
    case 8:
    case 9:
        name = CGTTranslate::GetGTWord(index, 0) + QStringLiteral(" cn");
        break;
    case 10:
        name = CGTTranslate::GetGTWord(index, 0) + QStringLiteral(" kr");
        break;
    case 11:
        name = CGTTranslate::GetGTWord(index, 0) + QStringLiteral(" jp");
        break;
    default:
        // Other languages use the title in that language with no mark.
        name = CGTTranslate::GetGTWord(index, language);
        break;
    }
    return name + QStringLiteral(".pdf");
}
} // namespace

QString GTProject::GetManual(int n) const
{
    return ManualName(n, CGTTranslate::GetLanguage());
}

void GTProject::StartManual(int n)
{
    static const char* const folders[] = {"En/", "Fr/", "De/", "Du/", "Es/", "It/",
                                          "Br/", "Cz/", "Cn/", "Cn/", "Kr/", "Jp/"};
    // Languages outside 1 to 11 count as English and use folder entry 0, which also keeps the
    // index inside the twelve-entry folders table.
    const int language = CGTTranslate::GetLanguage();
    const bool english = language < 1 || language > 11;
    // Example: language 5 looks in folder entry 5 for the language-5 file name of manual n.
    QString path = CGTPaths::ManualsFolder() + QLatin1String(folders[english ? 0 : language]) + GetManual(n);
    // A language without this manual gets the English one.
    if (!QFileInfo::exists(path) && !english)
        path = CGTPaths::ManualsFolder() + QLatin1String(folders[0]) + ManualName(n, 0);
    // Reached when neither the language's file nor the English one exists.
    if (!QFileInfo::exists(path))
        Prompt()->Information(QStringLiteral("Info"), QStringLiteral("There is no manual..."));
    // Without a PDF viewer the user can still open the manual by hand, given where it is.
    else if (!Prompt()->OpenDocument(path))
        Prompt()->Information(QStringLiteral("Info"),
                              QStringLiteral("The manual could not be opened. It is here:\n%1")
                                  .arg(QDir::toNativeSeparators(path)));
}

// Each OnManualN handler opens manual N - 1.
void GTProject::OnManual1()
{
    StartManual(0);
}

void GTProject::OnManual2()
{
    StartManual(1);
}

void GTProject::OnManual3()
{
    StartManual(2);
}

void GTProject::OnManual4()
{
    StartManual(3);
}

void GTProject::OnManual5()
{
    StartManual(4);
}

void GTProject::OnManual6()
{
    StartManual(5);
}

void GTProject::OnManual7()
{
    StartManual(6);
}

void GTProject::OnManual8()
{
    StartManual(7);
}

void GTProject::OnManual9()
{
    StartManual(8);
}

void GTProject::OnManual10()
{
    StartManual(9);
}
