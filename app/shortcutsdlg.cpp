/*
 * Fills a read-only two-column table with key and action texts, grouped under tinted title rows.
 * AddShortCut writes one row and advances the shared counter, so the rows appear in call order.
 * The fixed keys are written here as literals. Only the six live-board keys come from the
 * settings, and they are read once here, so a later change shows only in a newly opened dialog.
 */
#include "app/shortcutsdlg.h"

#include "app/gtproject.h"
#include "files/gttranslate.h"
#include "files/inifile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CShortCutsDlg::CShortCutsDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(Word(TxtShortcuts));
    setAutoFillBackground(true);
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);
    setFixedSize(700, 400);

    pTable = new QTableWidget(0, 2, this);
    pTable->verticalHeader()->hide();
    pTable->verticalHeader()->setDefaultSectionSize(20);
    pTable->verticalHeader()->setMinimumSectionSize(20);
    pTable->horizontalHeader()->setHighlightSections(false);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->horizontalHeader()->setDefaultSectionSize(100);
    pTable->horizontalHeader()->setMinimumSectionSize(20);
    pTable->setHorizontalHeaderLabels({Word(TxtShortcut), Word(TxtAction)});
    // Exactly the rows filled below: 7 general, 6 steps, 11 presets and 8 live-board rows make 32.
    pTable->setRowCount(32);

    // The live-board keys: black-out, beam-on, next, pause, dimmer, speed.
    QString live[6];
    // Without settings the six live keys stay empty, and their rows show only the action.
    if (pIniFile)
        for (int i = 0; i < 6; ++i)
            live[i] = pIniFile->liveShortCuts[i].strName;

    int row = 0;
    AddShortCut(row, Word(TxtGeneral), QString(), true);
    AddShortCut(row, QStringLiteral("CTRL + N"), Word(TxtNew), false);
    AddShortCut(row, QStringLiteral("CTRL + O"), Word(TxtOpen), false);
    AddShortCut(row, QStringLiteral("CTRL + S"), Word(TxtSave), false);
    AddShortCut(row, QStringLiteral("CTRL + P"), Word(TxtPrint), false);
    AddShortCut(row, QStringLiteral("CTRL + W"), Word(TxtClose), false);
    AddShortCut(row, QStringLiteral("F1-F12"), Word(TxtSelectFixtureGroup), false);
    AddShortCut(row, Word(TxtSteps), QString(), true);
    AddShortCut(row, QStringLiteral("CTRL + M"), Word(TxtAddNewStep), false);
    AddShortCut(row, QStringLiteral("CTRL + X"), Word(TxtCut), false);
    AddShortCut(row, QStringLiteral("CTRL + C"), Word(TxtCopy), false);
    AddShortCut(row, QStringLiteral("CTRL + V"), Word(TxtPaste), false);
    AddShortCut(row, QStringLiteral("Delete"), Word(TxtRemoveCurrentSteps), false);
    // This title row carries a hint in its action cell, unlike the other title rows.
    AddShortCut(row, Word(TxtPresets), Word(TxtArrowKeysHint), true);
    static const int sliders[10] = {TxtSelectZoomSlider,         TxtSelectPanSlider,
                                    TxtSelectTiltSlider,         TxtSelectDimmerSlider,
                                    TxtSelectShutterSlider,      TxtSelectGoboWheelSlider,
                                    TxtSelectGoboRotationSlider, TxtSelectColorWheelSlider,
                                    TxtSelectRgbCmySlider,       TxtSelectFocusSlider};
    // Digit n is paired with sliders[n], so key 0 selects the zoom slider.
    for (int digit = 0; digit < 10; ++digit)
        AddShortCut(row, QString::number(digit), Word(sliders[digit]), false);
    AddShortCut(row, Word(TxtLiveBoardTitle), QString(), true);
    AddShortCut(row, QStringLiteral("CTRL + Exit"), Word(TxtCtrlExitToQuit), false);
    static const int liveActions[6] = {TxtBlackout, TxtFullWhite,  TxtNext,
                                       TxtPause,    TxtLiveDimmer, TxtLiveSpeed};
    // The order of liveActions matches the order of the settings' shortcuts, black-out first and
    // speed last.
    for (int i = 0; i < 6; ++i)
        AddShortCut(row, live[i], Word(liveActions[i]), false);

    auto* closeButton = new QPushButton(Word(TxtClose), this);
    // Close only accepts; the dialog changes nothing.
    connect(closeButton, &QPushButton::pressed, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(pTable);
    layout->addLayout(buttons);
}

void CShortCutsDlg::AddShortCut(int& row, const QString& key, const QString& action, bool title)
{
    // Built once, on the first call, and shared by every title row.
    static const QBrush brTitle(QColor(210, 218, 238), Qt::SolidPattern);
    auto* keyItem = new QTableWidgetItem(key);
    auto* actionItem = new QTableWidgetItem(action);
    for (QTableWidgetItem* item : {keyItem, actionItem})
    {
        // Enabled only: the cells can be neither selected nor edited.
        item->setFlags(Qt::ItemIsEnabled);
        if (title)
            item->setBackground(brTitle);
    }
    // The table takes ownership of both items.
    pTable->setItem(row, 0, keyItem);
    pTable->setItem(row, 1, actionItem);
    ++row;
}
