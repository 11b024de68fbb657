/*
 * Edits one scene's keyboard shortcut, MIDI trigger, button picture and, for a scene that is not a
 * program, its sound. The constructor builds the controls and fills them from the scene. The radio
 * slots all lead to ShowMidiKind, which records the chosen kind in nMidiType and fills or disables
 * the channel, value, min and max lists. A key press picks a shortcut and an incoming MIDI message
 * (MidiEvent) picks the trigger. Nothing is written to the scene until OnOk, which turns an
 * incomplete trigger into none and then copies every field back; with a null scene, OK just
 * rejects.
 */
#include "scenes/scenekeydlg.h"

#include "base/prompt.h"
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "files/keymap.h"
#include "widgets/panelhost.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
QString Label(int text)
{
    return CGTTranslate::GetGTWord(text) + QStringLiteral(" :");
}

// Item i reads i, so an item's index equals its number, and a stored byte maps straight to
// setCurrentIndex and back; for example, channel 5 is index 5 of the 16 channel items.
QComboBox* NumberCombo(int count, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    for (int i = 0; i < count; ++i)
        combo->addItem(QStringLiteral("%1").arg(i));
    return combo;
}

// A "..." button and the path beside it, in a row without margins.
QHBoxLayout* PathRow(QPushButton*& browse, QLineEdit*& edit, const QString& path, QWidget* parent)
{
    browse = new QPushButton(QStringLiteral("..."), parent);
    browse->setFixedSize(26, 22);
    edit = new QLineEdit(path, parent);
    edit->setFixedHeight(20);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(browse);
    row->addWidget(edit);
    return row;
}

// An index of -1 clears the selection, which ShowMidiKind uses for lists the current kind does not
// use.
void Show(QComboBox* combo, int index, bool enabled)
{
    combo->setCurrentIndex(index);
    combo->setEnabled(enabled);
}
} // namespace

CSceneKeyDlg::CSceneKeyDlg(CScene* scene, QWidget* parent)
    : QDialog(parent, Qt::Tool), pScene(scene), nMidiType(scene ? scene->nMidiType : eMidiNone)
{
    setWindowTitle(CGTTranslate::GetGTWord(TxtKey));
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);
    setAutoFillBackground(true);
    const bool program = scene && scene->bProgram;
    // A program gets no sound box, so its dialog is 80 pixels shorter: 360 instead of 440.
    setFixedSize(440, program ? 360 : 440);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* shortcutBox = new QGroupBox(CGTTranslate::GetGTWord(TxtShortcut), this);
    auto* shortcutRow = new QHBoxLayout(shortcutBox);
    shortcutRow->setContentsMargins(4, 4, 4, 4);
    shortcutRow->addWidget(new QLabel(Label(TxtSelectShortcut), shortcutBox));
    pShortCutCombo = new QComboBox(shortcutBox);
    pShortCutCombo->addItems(GTKeyNames());
    shortcutRow->addWidget(pShortCutCombo);
    layout->addWidget(shortcutBox);

    auto* midiBox = new QGroupBox(CGTTranslate::GetGTWord(TxtMidiTrigger), this);
    auto* grid = new QGridLayout(midiBox);
    grid->setContentsMargins(4, 4, 4, 4);
    pRadioNone = new QRadioButton(CGTTranslate::GetGTWord(TxtNoMidiTrigger), midiBox);
    pRadioNote = new QRadioButton(CGTTranslate::GetGTWord(TxtMidiNote), midiBox);
    pRadioCtrl = new QRadioButton(CGTTranslate::GetGTWord(TxtMidiCtrlChange), midiBox);
    pRadioProg = new QRadioButton(CGTTranslate::GetGTWord(TxtMidiProgChange), midiBox);
    pChannelLabel = new QLabel(Label(TxtChannel), midiBox);
    pValueLabel = new QLabel(Label(TxtValue), midiBox);
    pMinLabel = new QLabel(Label(TxtMin), midiBox);
    pMaxLabel = new QLabel(Label(TxtMax), midiBox);
    pChannelCombo = NumberCombo(16, midiBox);
    pValueCombo = NumberCombo(128, midiBox);
    pMinCombo = NumberCombo(128, midiBox);
    pMaxCombo = NumberCombo(128, midiBox);
    // The three arrays are parallel, so row r of the grid holds radio r, label r and list r. The
    // radio order also matches the MIDI kind values, with none at 0 and note, control change and
    // program change at 1 to 3, which MidiEvent relies on.
    QRadioButton* radios[4] = {pRadioNone, pRadioNote, pRadioCtrl, pRadioProg};
    QLabel* labels[4] = {pChannelLabel, pValueLabel, pMinLabel, pMaxLabel};
    QComboBox* combos[4] = {pChannelCombo, pValueCombo, pMinCombo, pMaxCombo};
    // The group makes the four radios exclusive, so checking one in code unchecks the others.
    auto* group = new QButtonGroup(this);
    for (int row = 0; row < 4; ++row)
    {
        group->addButton(radios[row]);
        labels[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(radios[row], row, 0);
        grid->addWidget(labels[row], row, 1);
        grid->addWidget(combos[row], row, 2);
    }
    pAutoReleaseCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtAutoRelease), midiBox);
    grid->addWidget(pAutoReleaseCheck, 4, 2);
    connect(pRadioNone, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioNone);
    connect(pRadioNote, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioNote);
    connect(pRadioCtrl, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioCtrl);
    connect(pRadioProg, &QRadioButton::pressed, this, &CSceneKeyDlg::OnRadioProg);
    layout->addWidget(midiBox);

    auto* pictureBox = new QGroupBox(CGTTranslate::GetGTWord(TxtButtonPicture), this);
    auto* pictureColumn = new QVBoxLayout(pictureBox);
    pictureColumn->setContentsMargins(4, 4, 4, 4);
    pDefaultButPicCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtDefaultButtonPicture), pictureBox);
    pictureColumn->addWidget(pDefaultButPicCheck);
    pictureColumn->addLayout(
        PathRow(pButPicBrowse, pButPicEdit, scene ? scene->strButPic : QString(), pictureBox));
    connect(pDefaultButPicCheck, &QCheckBox::stateChanged, this, &CSceneKeyDlg::OnCheckDefaultButPic);
    connect(pButPicBrowse, &QPushButton::clicked, this, &CSceneKeyDlg::OnBrowseButtonPic);
    // setChecked emits stateChanged only on a change, and an unchecked box stays unchecked, so the
    // slot is called directly to set the enabled state.
    pDefaultButPicCheck->setChecked(scene && scene->bDefaultButPic);
    OnCheckDefaultButPic(pDefaultButPicCheck->checkState());
    layout->addWidget(pictureBox);

    if (!program)
    {
        auto* soundBox = new QGroupBox(CGTTranslate::GetGTWord(TxtSound), this);
        auto* soundColumn = new QVBoxLayout(soundBox);
        soundColumn->setContentsMargins(4, 4, 4, 4);
        pPlaySoundCheck = new QCheckBox(CGTTranslate::GetGTWord(TxtPlay), soundBox);
        soundColumn->addWidget(pPlaySoundCheck);
        soundColumn->addLayout(
            PathRow(pSoundBrowse, pSoundEdit, scene ? scene->strSound : QString(), soundBox));
        connect(pPlaySoundCheck, &QCheckBox::stateChanged, this, &CSceneKeyDlg::OnCheckPlaySound);
        connect(pSoundBrowse, &QPushButton::clicked, this, &CSceneKeyDlg::OnBrowseSound);
        // Same reason as for the picture check: an unchanged state emits no signal, so the slot is
        // called by hand.
        pPlaySoundCheck->setChecked(scene && scene->bPlaySound);
        OnCheckPlaySound(pPlaySoundCheck->checkState());
        layout->addWidget(soundBox);
    }

    layout->addStretch();
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSceneKeyDlg::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Selecting the stored shortcut runs the clash check at once.
    connect(pShortCutCombo, &QComboBox::currentIndexChanged, this, &CSceneKeyDlg::OnShortCutChanged);
    // findText gives -1 when the stored shortcut name is not in the list, which leaves no shortcut
    // selected.
    pShortCutCombo->setCurrentIndex(
        scene ? pShortCutCombo->findText(scene->GetStrShortcut(), Qt::MatchExactly | Qt::MatchCaseSensitive)
              : -1);
    // Runs last, after all the lists exist, because the radio slot fills them from the scene.
    CheckRadio(nMidiType);
}

// setChecked does not emit pressed, which is the signal the radios are tied to, so each case calls
// its slot itself to fill the lists.
void CSceneKeyDlg::CheckRadio(int kind)
{
    switch (kind)
    {
    case eMidiControlChange:
        pRadioCtrl->setChecked(true);
        OnRadioCtrl();
        break;
    case eMidiProgramChange:
        pRadioProg->setChecked(true);
        OnRadioProg();
        break;
    case eMidiNote:
        pRadioNote->setChecked(true);
        OnRadioNote();
        break;
    default:
        pRadioNone->setChecked(true);
        OnRadioNone();
        break;
    }
}

// Each call refills the lists from the stored scene, so switching kinds drops values picked since.
// For example, a note on channel 3, number 60 shows 3 and 60, with min and max cleared and
// disabled. Auto-release is on when the stored ucMidiMin is non-zero, which is how OnOk stores it.
void CSceneKeyDlg::ShowMidiKind(int kind)
{
    nMidiType = kind;
    const bool any = kind != eMidiNone;
    const bool range = kind == eMidiControlChange;
    Show(pChannelCombo, any && pScene ? pScene->ucMidiChannel : -1, any);
    Show(pValueCombo, any && pScene ? pScene->ucMidiNumber : -1, any);
    Show(pMinCombo, range && pScene ? pScene->ucMidiMin : -1, range);
    Show(pMaxCombo, range && pScene ? pScene->ucMidiMax : -1, range);
    pAutoReleaseCheck->setChecked(kind == eMidiNote && pScene && pScene->ucMidiMin != 0);
    pAutoReleaseCheck->setEnabled(kind == eMidiNote);
}

void CSceneKeyDlg::OnRadioNone()
{
    ShowMidiKind(eMidiNone);
}

void CSceneKeyDlg::OnRadioNote()
{
    ShowMidiKind(eMidiNote);
}

void CSceneKeyDlg::OnRadioCtrl()
{
    ShowMidiKind(eMidiControlChange);
}

void CSceneKeyDlg::OnRadioProg()
{
    ShowMidiKind(eMidiProgramChange);
}

void CSceneKeyDlg::MidiEvent(eMidiCmdType kind, int channel, int number, int)
{
    // Any kind other than the three triggers is shown as none.
    const int shown =
        kind == eMidiNote || kind == eMidiControlChange || kind == eMidiProgramChange ? kind : eMidiNone;
    QRadioButton* radios[4] = {pRadioNone, pRadioNote, pRadioCtrl, pRadioProg};
    // The radio is checked again only on a change, because CheckRadio refills the channel and
    // value lists from the scene and would override the values set below.
    if (!radios[shown]->isChecked())
        CheckRadio(shown);
    nMidiType = shown;
    if (shown == eMidiNone)
        return;
    // Out-of-range numbers clear the selection; for example, channel 20 gives -1, since the list
    // has 16 items.
    pChannelCombo->setCurrentIndex(channel >= 0 && channel < pChannelCombo->count() ? channel : -1);
    pValueCombo->setCurrentIndex(number >= 0 && number < pValueCombo->count() ? number : -1);
}

void CSceneKeyDlg::keyPressEvent(QKeyEvent* event)
{
    // Every key names a shortcut here; Escape too, so it does not close the dialog.
    const QString name = GTKeyMap().key(event->key());
    pShortCutCombo->setCurrentIndex(
        pShortCutCombo->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    event->accept();
}

void CSceneKeyDlg::OnShortCutChanged(int)
{
    const QString name = pShortCutCombo->currentText();
    // With an empty name or no settings there is nothing to clash with.
    if (name.isEmpty() || !pIniFile)
        return;
    // The name is compared with every live-board shortcut; any match is rejected.
    for (const LiveShortCut& live : pIniFile->liveShortCuts)
    {
        if (live.strName == name)
        {
            Prompt()->Warning(CGTTranslate::GetGTWord(TxtWarning), CGTTranslate::GetGTWord(TxtShortcutsUsed));
            // If this changes the index, currentIndexChanged fires again and item 0 is checked
            // too.
            pShortCutCombo->setCurrentIndex(0);
            return;
        }
    }
}

void CSceneKeyDlg::OnCheckDefaultButPic(int state)
{
    // Any state but checked, including partly checked, counts as using the scene's own picture.
    const bool own = state != Qt::Checked;
    pButPicBrowse->setEnabled(own);
    pButPicEdit->setEnabled(own);
}

void CSceneKeyDlg::OnCheckPlaySound(int state)
{
    // A program has no sound box, so these controls are null.
    if (!pSoundBrowse)
        return;
    const bool on = state == Qt::Checked;
    pSoundBrowse->setEnabled(on);
    pSoundEdit->setEnabled(on);
}

void CSceneKeyDlg::OnBrowseButtonPic()
{
    const QString path = Prompt()->OpenFileName(QStringLiteral("Images"), QString(),
                                                QStringLiteral("Images (*.jpg *.bmp *.png)"));
    // An empty path means the file dialog was cancelled, and the old text stays.
    if (!path.isEmpty())
        pButPicEdit->setText(path);
}

void CSceneKeyDlg::OnBrowseSound()
{
    const QString path = Prompt()->OpenFileName(QStringLiteral("Sound"), QString(),
                                                QStringLiteral("Sound file (*.wav *.mp3)"));
    if (!path.isEmpty() && pSoundEdit)
        pSoundEdit->setText(path);
}

void CSceneKeyDlg::OnOk()
{
    // With no scene there is nothing to store.
    if (!pScene)
    {
        reject();
        return;
    }
    pScene->SetShortCut(pShortCutCombo->currentText());
    // A list without a selection stores no trigger: an index of -1 never becomes a byte.
    const int channel = pChannelCombo->currentIndex();
    const int number = pValueCombo->currentIndex();
    const int min = pMinCombo->currentIndex();
    const int max = pMaxCombo->currentIndex();
    int kind = nMidiType;
    // For example, a control change with min 100 and max 20, or any kind without a channel, is
    // stored as no trigger, and all four bytes are cleared below.
    if (kind != eMidiNone && (channel < 0 || number < 0))
        kind = eMidiNone;
    if (kind == eMidiControlChange && (min < 0 || max < 0 || min > max))
        kind = eMidiNone;
    pScene->nMidiType = kind;
    switch (kind)
    {
    case eMidiControlChange:
        pScene->ucMidiChannel = uchar(channel);
        pScene->ucMidiNumber = uchar(number);
        pScene->ucMidiMin = uchar(min);
        pScene->ucMidiMax = uchar(max);
        break;
    case eMidiProgramChange:
        pScene->ucMidiChannel = uchar(channel);
        pScene->ucMidiNumber = uchar(number);
        pScene->ucMidiMin = pScene->ucMidiMax = 0;
        break;
    case eMidiNote:
        pScene->ucMidiChannel = uchar(channel);
        pScene->ucMidiNumber = uchar(number);
        // Auto-release is stored in the min byte as 1, which ShowMidiKind reads back as the check.
        pScene->ucMidiMin = pAutoReleaseCheck->isChecked() ? 1 : 0;
        pScene->ucMidiMax = 0;
        break;
    default:
        // Kind is reset here as well, so a stray value of nMidiType never reaches the scene.
        pScene->nMidiType = eMidiNone;
        pScene->ucMidiChannel = pScene->ucMidiNumber = pScene->ucMidiMin = pScene->ucMidiMax = 0;
        break;
    }
    // Called after the bytes are set, so the text it builds matches the stored trigger.
    pScene->UpdateStrMidiTrigger();
    pScene->bDefaultButPic = pDefaultButPicCheck->isChecked();
    pScene->strButPic = pButPicEdit->text();
    // Called after both picture fields are set, since it works from them.
    pScene->UpdateButtonPic();
    // Programs keep their sound settings unchanged, since the dialog has no sound controls for
    // them.
    if (!pScene->bProgram && pPlaySoundCheck)
    {
        pScene->bPlaySound = pPlaySoundCheck->isChecked();
        pScene->strSound = pSoundEdit->text();
    }
    accept();
}
