/*
 * Builds the live board page of the options dialog: groups of check boxes, radio buttons, shortcut
 * combos and two picture panes, filled from the settings object when one exists. The page reads
 * the settings in its constructor and writes them back in Apply, which the main window calls when
 * the options dialog is accepted; until then the widgets hold the edits, except that a set lock
 * forces the stored always-on-top flag at construction. Slots keep the widgets consistent: the
 * lock drives always-on-top and the password field, the image boxes enable their panes, and each
 * shortcut change is checked against the other combos and the show. UpdateLanguage sets the
 * translated texts and runs at the end of construction.
 */
#include "app/livepage.h"

#include "base/picturenames.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "files/keymap.h"
#include "model/scene.h"
#include "model/show.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
const int kStartTexts[3] = {TxtDefault, TxtStartWithFirstScene, TxtStartWithLastScene};
const int kSizeTexts[3] = {TxtSmallSize, TxtDefaultSize, TxtBigSize};
// Index i of kSizeTexts and kSizes belongs to size radio i: 0 small, 1 default, 2 big. The stored
// nButtonSize numbers them differently: 1 small, 0 default, 2 big.
const QSize kSizes[3] = {QSize(160, 40), QSize(160, 80), QSize(200, 100)};
// Order of the six shortcut combos, their labels and the setters Apply calls: entry i labels
// listScLive[i].
const int kShortCutTexts[6] = {TxtBlackout, TxtFullWhite, TxtNext, TxtPause, TxtLiveDimmer, TxtLiveSpeed};

QString Labelled(int text)
{
    return CGTTranslate::GetGTWord(text) + QStringLiteral(" :");
}

QString SizeText(int button)
{
    // Example: button 2 reads the big-size text followed by " (200 x 100)".
    return CGTTranslate::GetGTWord(kSizeTexts[button]) +
           QStringLiteral(" (%1 x %2)").arg(kSizes[button].width()).arg(kSizes[button].height());
}

QCheckBox* CheckBox(bool checked)
{
    auto* box = new QCheckBox;
    box->setChecked(checked);
    return box;
}

// Whether a scene or program of the show answers to that shortcut name.
bool UsedByShow(const QString& name)
{
    // With no show loaded, no name counts as in use.
    if (!pShow)
        return false;
    // Scenes and programs are both searched; OnScLiveChanged returns before calling this with an
    // empty name.
    for (const QList<CScene*>* list : {&pShow->sceneArray, &pShow->programArray})
        for (const CScene* scene : *list)
            if (scene->strShortCut == name)
                return true;
    return false;
}
} // namespace

QString CLivePage::PasswordSetMark()
{
    // Eight U+25CF characters, shown as placeholder text when a password is stored: the field
    // itself stays empty, so the stored value is never put in it.
    return QString(8, QChar(0x25CF));
}

CLivePage::CLivePage(QWidget* parent) : QWidget(parent)
{
    // The program always has its settings; a page built without them shows the defaults.
    CIniFile fallback;
    // Without the program's settings, reads and the forced always-on-top write below go to a local
    // default object that is discarded.
    CIniFile* settings = pIniFile ? pIniFile : &fallback;

    // Options: the lock implies "Always on top", in the settings too, as soon as the page exists.
    pOptionsGroup = new QGroupBox;
    pOnTopCheck = new QCheckBox;
    pLaunchCheck = CheckBox(settings->bLiveLaunch);
    pLockCheck = CheckBox(settings->bLiveLock);
    pPasswordLabel = new QLabel;
    pPasswordEdit = new QLineEdit;
    pPasswordEdit->setEchoMode(QLineEdit::Password);
    if (settings->HasLivePassword())
        pPasswordEdit->setPlaceholderText(PasswordSetMark());
    // textEdited fires only on user edits, so Apply writes the password only when the user typed
    // in the field.
    connect(pPasswordEdit, &QLineEdit::textEdited, this, [this] { bPasswordEdited = true; });
    // Locked: the password field is usable, always-on-top is forced on, stored at once, and cannot
    // be unchecked.
    if (settings->bLiveLock)
    {
        pPasswordEdit->setEnabled(true);
        settings->bLiveOnTop = true;
        pOnTopCheck->setChecked(true);
        pOnTopCheck->setEnabled(false);
    }
    else
    {
        pOnTopCheck->setChecked(settings->bLiveOnTop);
        pPasswordEdit->setEnabled(false);
    }
    connect(pLockCheck, &QCheckBox::stateChanged, this, &CLivePage::OnCheckLockBoard);
    auto* password = new QHBoxLayout;
    password->addWidget(pPasswordLabel);
    password->addWidget(pPasswordEdit);
    auto* optionsLayout = new QVBoxLayout(pOptionsGroup);
    optionsLayout->addWidget(pOnTopCheck);
    optionsLayout->addWidget(pLaunchCheck);
    optionsLayout->addWidget(pLockCheck);
    optionsLayout->addLayout(password);

    // Starting.
    pStartGroup = new QGroupBox;
    auto* startLayout = new QVBoxLayout(pStartGroup);
    for (QRadioButton*& radio : pStartRadio)
    {
        radio = new QRadioButton;
        startLayout->addWidget(radio);
    }
    // Any stored value other than 1 or 2 selects start radio 0.
    const int start = settings->nLiveStart == 1 || settings->nLiveStart == 2 ? settings->nLiveStart : 0;
    pStartRadio[start]->setChecked(true);

    // Display.
    pDisplayGroup = new QGroupBox;
    pColorCheck = CheckBox(settings->bLiveColor);
    pBarCheck = CheckBox(settings->bLiveBar);
    pDimmerCheck = CheckBox(settings->bLiveDimmer);
    pSpeedCheck = CheckBox(settings->bLiveSpeed);
    auto* displayLayout = new QVBoxLayout(pDisplayGroup);
    for (QCheckBox* box : {pColorCheck, pBarCheck, pDimmerCheck, pSpeedCheck})
        displayLayout->addWidget(box);

    // Buttons: small, default and big size buttons for sizes 1, 0 and 2.
    pButtonsGroup = new QGroupBox(CGTTranslate::GetGTWord(TxtButtons));
    pInfosCheck = CheckBox(settings->bLiveInfos);
    auto* buttonsLayout = new QVBoxLayout(pButtonsGroup);
    buttonsLayout->addWidget(pInfosCheck);
    for (QRadioButton*& radio : pSizeRadio)
    {
        radio = new QRadioButton;
        buttonsLayout->addWidget(radio);
    }
    // Example: nButtonSize 1 checks radio 0 (small), 2 checks radio 2, and anything else, 0
    // included, checks radio 1 (default).
    pSizeRadio[settings->nButtonSize == 1 ? 0 : settings->nButtonSize == 2 ? 2 : 1]->setChecked(true);

    // Shortcuts: connected before the stored keys are selected, so that a stored key a scene or a
    // program now uses is caught at once.
    pShortCutGroup = new QGroupBox;
    QStringList names = GTKeyNames();
    names << QStringLiteral("Space");
    auto* shortCutLayout = new QGridLayout(pShortCutGroup);
    shortCutLayout->setContentsMargins(4, 4, 4, 4);
    for (int i = 0; i < 6; ++i)
    {
        auto* combo = new QComboBox;
        combo->addItems(names);
        listScLive.append(combo);
        connect(combo, &QComboBox::currentIndexChanged, this, &CLivePage::OnScLiveChanged);
        pScLabels[i] = new QLabel;
        pScLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Two pairs per row: i = 3 goes to row 1, label in column 2 and combo in column 3.
        shortCutLayout->addWidget(pScLabels[i], i / 2, (i % 2) * 2);
        shortCutLayout->addWidget(combo, i / 2, (i % 2) * 2 + 1);
    }
    for (int i = 0; i < 6; ++i)
        listScLive[i]->setCurrentIndex(names.indexOf(settings->liveShortCuts[i].strName));

    // Pictures of the panes.
    pSceneGroup = MakeImagePane(pSceneImageCheck, pSceneModeCombo, pSceneBrowseButton, pSceneImageEdit,
                                settings->bSceneImage, settings->nSceneImageMode, settings->strSceneImage);
    connect(pSceneImageCheck, &QCheckBox::stateChanged, this, &CLivePage::OnCheckImageScene);
    connect(pSceneBrowseButton, &QPushButton::pressed, this, &CLivePage::OnBrowseImageScene);
    pProgGroup = MakeImagePane(pProgImageCheck, pProgModeCombo, pProgBrowseButton, pProgImageEdit,
                               settings->bProgImage, settings->nProgImageMode, settings->strProgImage);
    connect(pProgImageCheck, &QCheckBox::stateChanged, this, &CLivePage::OnCheckImageProg);
    connect(pProgBrowseButton, &QPushButton::pressed, this, &CLivePage::OnBrowseImageProg);

    const auto row = [](QWidget* left, QWidget* right)
    {
        auto* layout = new QHBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(left);
        layout->addWidget(right);
        return layout;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row(pOptionsGroup, pStartGroup));
    layout->addLayout(row(pDisplayGroup, pButtonsGroup));
    layout->addWidget(pShortCutGroup);
    layout->addLayout(row(pSceneGroup, pProgGroup));
    layout->addStretch(1);
    UpdateLanguage();
}

QGroupBox* CLivePage::MakeImagePane(QCheckBox*& check, QComboBox*& mode, QPushButton*& browse,
                                    QLineEdit*& path, bool enabled, int fitMode, const QString& picture)
{
    auto* group = new QGroupBox;
    // Out-parameters: the caller's member pointers are set to the new widgets, which the caller
    // then connects.
    check = CheckBox(enabled);
    mode = new QComboBox;
    static const char* const icons[3] = {GTPictures::ImageStretch, GTPictures::ImageAdjust,
                                         GTPictures::ImageCenter};
    for (int i = 0; i < 3; ++i)
        mode->addItem(QIcon(QString::fromLatin1(icons[i])), CGTTranslate::GetGTWord(TxtStretch + i));
    // A mode outside the three shows none.
    mode->setCurrentIndex(fitMode >= 0 && fitMode < 3 ? fitMode : -1);
    browse = new QPushButton(QStringLiteral("..."));
    browse->setFixedSize(26, 22);
    path = new QLineEdit(picture);
    path->setFixedHeight(20);
    // The mode, browse and path widgets start enabled only when the pane's picture is on.
    EnableImagePane(mode, browse, path, enabled);

    auto* top = new QHBoxLayout;
    top->addWidget(check);
    top->addStretch(1);
    top->addWidget(mode);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addWidget(browse);
    bottom->addWidget(path);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(bottom);
    return group;
}

void CLivePage::OnCheckLockBoard(int state)
{
    const bool locked = state == Qt::Checked;
    pPasswordEdit->setEnabled(locked);
    // Mirrors the constructor's rule on the widgets only; the settings change in Apply.
    if (locked)
        pOnTopCheck->setChecked(true);
    pOnTopCheck->setEnabled(!locked);
}

void CLivePage::OnScLiveChanged(int)
{
    auto* changed = qobject_cast<QComboBox*>(sender());
    if (!changed)
        return;
    const QString name = changed->currentText();
    if (name.isEmpty())
        return;
    bool used = false;
    // Compares against the other five combos, not against itself.
    for (const QComboBox* other : listScLive)
        if (other != changed && other->currentText() == name)
            used = true;
    if (!used && !UsedByShow(name))
        return;
    Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning), CGTTranslate::GetGTWord(TxtShortcutsUsed));
    // A name already in use, by another combo or by a scene or program, is refused and the combo
    // returns to its first entry; if that changes the index, the handler runs again for the new
    // entry.
    changed->setCurrentIndex(0);
}

void CLivePage::OnCheckImageScene(int state)
{
    EnableImagePane(pSceneModeCombo, pSceneBrowseButton, pSceneImageEdit, state == Qt::Checked);
}

void CLivePage::OnCheckImageProg(int state)
{
    EnableImagePane(pProgModeCombo, pProgBrowseButton, pProgImageEdit, state == Qt::Checked);
}

void CLivePage::OnBrowseImageScene()
{
    BrowseImage(pSceneImageEdit);
}

void CLivePage::OnBrowseImageProg()
{
    BrowseImage(pProgImageEdit);
}

void CLivePage::EnableImagePane(QComboBox* mode, QPushButton* browse, QLineEdit* path, bool enabled)
{
    // An explicit initializer list is needed because the three pointers have different types.
    for (QWidget* widget : std::initializer_list<QWidget*>{mode, browse, path})
        widget->setEnabled(enabled);
}

void CLivePage::BrowseImage(QLineEdit* path)
{
    const QString name = Prompt()->OpenFileName(QStringLiteral("Images"), QString(),
                                                QStringLiteral("Images (*.jpg *.bmp *.png)"));
    // A cancelled dialog keeps the path.
    if (!name.isEmpty())
        path->setText(name);
}

void CLivePage::Apply()
{
    CIniFile* settings = pIniFile;
    // Without the program's settings nothing is written.
    if (!settings)
        return;
    if (bPasswordEdited)
    {
        // The entered text goes to SetLivePassword, then the field is emptied and the placeholder
        // shows the mark only if a password is now stored.
        settings->SetLivePassword(pPasswordEdit->text());
        bPasswordEdited = false;
        pPasswordEdit->clear();
        pPasswordEdit->setPlaceholderText(settings->HasLivePassword() ? PasswordSetMark() : QString());
    }
    // Radio 0 stores 0, radio 1 stores 1, otherwise 2.
    settings->nLiveStart = pStartRadio[0]->isChecked() ? 0 : pStartRadio[1]->isChecked() ? 1 : 2;
    settings->bLiveOnTop = pOnTopCheck->isChecked();
    settings->bLiveLaunch = pLaunchCheck->isChecked();
    settings->bLiveLock = pLockCheck->isChecked();
    settings->bLiveColor = pColorCheck->isChecked();
    settings->bLiveBar = pBarCheck->isChecked();
    settings->bLiveDimmer = pDimmerCheck->isChecked();
    settings->bLiveSpeed = pSpeedCheck->isChecked();
    settings->bLiveInfos = pInfosCheck->isChecked();
    // Inverse of the constructor's mapping: radio 1 stores 0, radio 0 stores 1, radio 2 stores 2.
    settings->nButtonSize = pSizeRadio[1]->isChecked() ? 0 : pSizeRadio[0]->isChecked() ? 1 : 2;
    settings->bSceneImage = pSceneImageCheck->isChecked();
    settings->strSceneImage = pSceneImageEdit->text();
    // A combo showing no mode stores -1.
    settings->nSceneImageMode = pSceneModeCombo->currentIndex();
    settings->bProgImage = pProgImageCheck->isChecked();
    settings->strProgImage = pProgImageEdit->text();
    settings->nProgImageMode = pProgModeCombo->currentIndex();
    // Entries follow kShortCutTexts: blackout, full white, next, pause, dimmer, speed.
    settings->SetBlackOutShortCut(listScLive[0]->currentText());
    settings->SetBeamOnShortCut(listScLive[1]->currentText());
    settings->SetNextShortCut(listScLive[2]->currentText());
    settings->SetPauseShortCut(listScLive[3]->currentText());
    settings->SetDimmerShortCut(listScLive[4]->currentText());
    settings->SetSpeedShortCut(listScLive[5]->currentText());
}

void CLivePage::UpdateLanguage()
{
    pOptionsGroup->setTitle(CGTTranslate::GetGTWord(TxtOptions));
    pStartGroup->setTitle(CGTTranslate::GetGTWord(TxtStarting));
    pDisplayGroup->setTitle(CGTTranslate::GetGTWord(TxtDisplay));
    pShortCutGroup->setTitle(CGTTranslate::GetGTWord(TxtShortcuts));
    pSceneGroup->setTitle(CGTTranslate::GetGTWord(TxtScenes));
    pProgGroup->setTitle(CGTTranslate::GetGTWord(TxtPrograms));
    pOnTopCheck->setText(CGTTranslate::GetGTWord(TxtAlwaysOnTop));
    pLaunchCheck->setText(CGTTranslate::GetGTWord(TxtLaunchLiveBoard));
    // The live board has no key that overrides the lock, so the box offers none.
    pLockCheck->setText(CGTTranslate::GetGTWord(TxtLockLiveBoard));
    pPasswordLabel->setText(Labelled(TxtPassword));
    // The start and size radios are three each, so one loop covers both.
    for (int i = 0; i < 3; ++i)
    {
        pStartRadio[i]->setText(CGTTranslate::GetGTWord(kStartTexts[i]));
        pSizeRadio[i]->setText(SizeText(i));
    }
    pColorCheck->setText(CGTTranslate::GetGTWord(TxtLiveColor));
    pBarCheck->setText(CGTTranslate::GetGTWord(TxtLiveBar));
    pDimmerCheck->setText(CGTTranslate::GetGTWord(TxtLiveDimmer));
    pSpeedCheck->setText(CGTTranslate::GetGTWord(TxtLiveSpeed));
    pInfosCheck->setText(CGTTranslate::GetGTWord(TxtDisplayInfosOnButtons));
    for (int i = 0; i < 6; ++i)
        pScLabels[i]->setText(Labelled(kShortCutTexts[i]));
    pSceneImageCheck->setText(CGTTranslate::GetGTWord(TxtImage));
    pProgImageCheck->setText(CGTTranslate::GetGTWord(TxtImage));
}
