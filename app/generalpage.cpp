/*
 * Builds the General page of the options from the settings file object and writes the choices back
 * when Apply is called. The constructor reads each setting into a control, using a local default
 * CIniFile when pIniFile is null. Apply does the reverse but skips any control that shows no
 * choice, so a stored value that fits no item is kept. Language goes through CGTTranslate rather
 * than the settings. Language and theme reach the main window only when they change, while the
 * fixtures window rereads the 2-D rate on every Apply.
 */
#include "app/generalpage.h"

#include "app/gtproject.h"
#include "app/version.h"
#include "base/picturenames.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "fixtures/fixtureswnd.h"
#include "model/show.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// The order matches ThemeColor: radio i is labelled with kThemeTexts[i] and stands for
// ThemeColor(i).
const int kThemeTexts[3] = {TxtDefault, TxtMedium, TxtDark};

// A group holding one widget at its left.
QGroupBox* SingleGroup(QWidget* widget)
{
    auto* group = new QGroupBox;
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(widget);
    layout->addStretch(1);
    return group;
}
} // namespace

// Maps a theme index to its background colour; 0 and 1 have their own colours, and every other
// index gives the darkest.
QColor CGeneralPage::ThemeColor(int theme)
{
    switch (theme)
    {
    case 0:
        return QColor(240, 240, 255);
    case 1:
        return QColor(200, 200, 215);
    default:
        return QColor(160, 160, 175);
    }
}

CGeneralPage::CGeneralPage(QWidget* parent) : QWidget(parent)
{
    // The program always has its settings; a page built without them shows the defaults.
    CIniFile fallback;
    // settings is only read within the constructor, so pointing it at the local fallback holds
    // only while the constructor runs.
    const CIniFile* settings = pIniFile ? pIniFile : &fallback;

    // Version.
    pVersionGroup = new QGroupBox;
    pVersionGroup->setFixedHeight(200);
    auto* logo = new QLabel;
    logo->setPixmap(QPixmap(QString::fromLatin1(GTPictures::ProgramIcon)));
    auto* title = new QLabel(tr("<b>%1</b><br>").arg(GTProductName()) + GTVersionText());
    title->setTextFormat(Qt::RichText);
    title->setAlignment(Qt::AlignCenter);
    auto* versionLayout = new QHBoxLayout(pVersionGroup);
    versionLayout->addStretch(1);
    versionLayout->addWidget(logo);
    versionLayout->addSpacing(20);
    versionLayout->addWidget(title);
    versionLayout->addStretch(1);

    // Language: the names in language index order.
    pLanguageCombo = new QComboBox;
    pLanguageCombo->setFixedWidth(160);
    // Twelve languages; item i is language index i, so the combo's current index is the language
    // itself.
    for (int i = 0; i < 12; ++i)
        pLanguageCombo->addItem(CGTTranslate::GetTitle(i));
    pLanguageCombo->setCurrentIndex(CGTTranslate::GetLanguage());
    pLanguageGroup = SingleGroup(pLanguageCombo);

    // Universes: no fewer than the show uses.
    nFirstUniverse = pShow ? pShow->GetNbUniversesUsed() : 4;
    pUniverseCombo = new QComboBox;
    pUniverseCombo->setFixedWidth(160);
    for (int n = nFirstUniverse; n <= CIniFile::MAX_UNIVERSES; ++n)
        pUniverseCombo->addItem(QStringLiteral("%1 %2").arg(n).arg(CGTTranslate::GetGTWord(TxtDmxUniverse)));
    // Example: the show uses 3 and the settings hold 8, giving item 5; settings holding 2 give -1
    // and no selection. If nFirstUniverse is above MAX_UNIVERSES, the box has no items.
    const int universeItem = settings->nNbUniverses - nFirstUniverse;
    pUniverseCombo->setCurrentIndex(universeItem >= 0 && universeItem < pUniverseCombo->count() ? universeItem
                                                                                                : -1);
    pUniverseGroup = SingleGroup(pUniverseCombo);

    // Theme: none checked for a colour that is none of the three.
    pThemeGroup = new QGroupBox;
    auto* themeButtons = new QButtonGroup(this);
    auto* themeLayout = new QHBoxLayout(pThemeGroup);
    for (int i = 0; i < 3; ++i)
    {
        pThemeRadio[i] = new QRadioButton;
        themeButtons->addButton(pThemeRadio[i]);
        themeLayout->addWidget(pThemeRadio[i]);
        // Checks a radio only on an exact colour match, so a stored colour unlike all three leaves
        // every radio unchecked.
        if (settings->themeColor == ThemeColor(i))
            pThemeRadio[i]->setChecked(true);
    }
    themeLayout->addStretch(1);

    // Start options.
    pOptionsGroup = new QGroupBox;
    pLastShowCheck = new QCheckBox;
    pLastShowCheck->setChecked(settings->bLastShow);
    pPlayStepsCheck = new QCheckBox;
    pPlayStepsCheck->setChecked(settings->bPlaySteps);
    auto* optionsLayout = new QVBoxLayout(pOptionsGroup);
    optionsLayout->addWidget(pLastShowCheck);
    optionsLayout->addWidget(pPlayStepsCheck);

    // Refresh of the 2-D view.
    pRateGroup = new QGroupBox;
    auto* rateButtons = new QButtonGroup(this);
    auto* rateLayout = new QHBoxLayout(pRateGroup);
    for (int i = 0; i < 4; ++i)
    {
        // Radio i shows 40 × (i + 1) ms and stands for n2DViewRate i + 1; for example, rate 2 is
        // 80 ms. A rate outside 1 to 4 checks none.
        pRateRadio[i] = new QRadioButton(QStringLiteral("%1 ms").arg(40 * (i + 1)));
        rateButtons->addButton(pRateRadio[i]);
        rateLayout->addWidget(pRateRadio[i]);
        if (settings->n2DViewRate == i + 1)
            pRateRadio[i]->setChecked(true);
    }
    rateLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* group :
         {pVersionGroup, pLanguageGroup, pUniverseGroup, pThemeGroup, pOptionsGroup, pRateGroup})
        layout->addWidget(group);
    layout->addStretch(1);
    UpdateLanguage();
}

void CGeneralPage::Apply()
{
    CIniFile* settings = pIniFile;
    if (!settings)
        return;
    GTProject* window = GetMainWnd();

    const int language = pLanguageCombo->currentIndex();
    // Sets the language, and retranslates the main window, only when the choice differs from the
    // current language.
    if (language >= 0 && language != CGTTranslate::GetLanguage())
    {
        CGTTranslate::SetLanguage(language);
        if (window)
            window->UpdateLanguage();
    }

    // No item chosen (a count from a hand-edited file below what the show uses): the count stays.
    if (pUniverseCombo->currentIndex() >= 0)
        settings->nNbUniverses = pUniverseCombo->currentIndex() + nFirstUniverse;

    // No theme button checked (a colour from a hand-edited file): the theme stays.
    for (int i = 0; i < 3; ++i)
    {
        if (!pThemeRadio[i]->isChecked())
            continue;
        // The main window updates its theme only when the colour changes; the break stops at the
        // one checked radio the button group allows.
        if (settings->themeColor != ThemeColor(i))
        {
            settings->themeColor = ThemeColor(i);
            if (window)
                window->UpdateThemeColor();
        }
        break;
    }

    settings->bLastShow = pLastShowCheck->isChecked();
    settings->bPlaySteps = pPlayStepsCheck->isChecked();

    // With no rate radio checked, the stored rate stays as it was.
    for (int i = 0; i < 4; ++i)
        if (pRateRadio[i]->isChecked())
            settings->n2DViewRate = i + 1;
    // When the fixtures window exists, it rereads the rate whether or not the rate changed.
    if (window && window->pFixturesWnd)
        window->pFixturesWnd->UpdateFrameRate();
}

void CGeneralPage::UpdateLanguage()
{
    pVersionGroup->setTitle(CGTTranslate::GetGTWord(TxtVersion));
    pLanguageGroup->setTitle(CGTTranslate::GetGTWord(TxtLanguage));
    pUniverseGroup->setTitle(CGTTranslate::GetGTWord(TxtDmxUniverse));
    pThemeGroup->setTitle(CGTTranslate::GetGTWord(TxtTheme));
    pOptionsGroup->setTitle(CGTTranslate::GetGTWord(TxtOptions));
    pRateGroup->setTitle(CGTTranslate::GetGTWord(TxtRefresh2DViewEvery));
    // The theme radio captions come from kThemeTexts, in the same order as ThemeColor.
    for (int i = 0; i < 3; ++i)
        pThemeRadio[i]->setText(CGTTranslate::GetGTWord(kThemeTexts[i]));
    pLastShowCheck->setText(CGTTranslate::GetGTWord(TxtStartWithLastProject));
    pPlayStepsCheck->setText(CGTTranslate::GetGTWord(TxtDisplayStepsWhilePlaying));
}
