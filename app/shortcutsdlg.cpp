#include "app/shortcutsdlg.h"

#include "app/gtproject.h"
#include "files/gttranslate.h"
#include "files/inifile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
QString Word(int index)
{
    return CGTTranslate::GetGTWord(index);
}
} // namespace

CShortCutsDlg::CShortCutsDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(Word(348));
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
    pTable->setHorizontalHeaderLabels({Word(312), Word(349)});
    pTable->setRowCount(32);

    // The live-board keys: black-out, beam-on, next, pause, dimmer, speed.
    QString live[6];
    if (pIniFile)
        for (int i = 0; i < 6; ++i)
            live[i] = pIniFile->liveShortCuts[i].strName;

    int row = 0;
    AddShortCut(row, Word(253), QString(), true);
    AddShortCut(row, QStringLiteral("CTRL + N"), Word(5), false);
    AddShortCut(row, QStringLiteral("CTRL + O"), Word(6), false);
    AddShortCut(row, QStringLiteral("CTRL + S"), Word(7), false);
    AddShortCut(row, QStringLiteral("CTRL + P"), Word(265), false);
    AddShortCut(row, QStringLiteral("CTRL + W"), Word(9), false);
    AddShortCut(row, QStringLiteral("F1-F12"), Word(350), false);
    AddShortCut(row, Word(28), QString(), true);
    AddShortCut(row, QStringLiteral("CTRL + M"), Word(40), false);
    AddShortCut(row, QStringLiteral("CTRL + X"), Word(52), false);
    AddShortCut(row, QStringLiteral("CTRL + C"), Word(53), false);
    AddShortCut(row, QStringLiteral("CTRL + V"), Word(54), false);
    AddShortCut(row, QStringLiteral("Delete"), Word(44), false);
    AddShortCut(row, Word(35), Word(364), true);
    static const int sliders[10] = {351, 352, 353, 354, 355, 356, 357, 358, 359, 360};
    for (int digit = 0; digit < 10; ++digit)
        AddShortCut(row, QString::number(digit), Word(sliders[digit]), false);
    AddShortCut(row, Word(254), QString(), true);
    AddShortCut(row, QStringLiteral("CTRL + Exit"), Word(187), false);
    static const int liveActions[6] = {361, 362, 2, 363, 245, 246};
    for (int i = 0; i < 6; ++i)
        AddShortCut(row, live[i], Word(liveActions[i]), false);

    auto* closeButton = new QPushButton(Word(9), this);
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
    static const QBrush brTitle(QColor(210, 218, 238), Qt::SolidPattern);
    auto* keyItem = new QTableWidgetItem(key);
    auto* actionItem = new QTableWidgetItem(action);
    for (QTableWidgetItem* item : {keyItem, actionItem})
    {
        item->setFlags(Qt::ItemIsEnabled);
        if (title)
            item->setBackground(brTitle);
    }
    pTable->setItem(row, 0, keyItem);
    pTable->setItem(row, 1, actionItem);
    ++row;
}
