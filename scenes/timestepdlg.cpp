/*
 * Builds a small tool dialog holding a fade and a hold time editor, each opened on the given
 * step's times (zero for both without a step), and reads the chosen times back in milliseconds.
 * SetEditTime stores the time each editor opened with in a dynamic property, and EditTime compares
 * the editor against it, so Fade and Hold hand back the step's own value whenever an editor was
 * left as it opened.
 */
#include "scenes/timestepdlg.h"

#include "files/gttranslate.h"
#include "model/step.h"
#include "widgets/gttimeedit.h"
#include "widgets/panelhost.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{
constexpr int kDayMs = 24 * 3600 * 1000;
const char* const kInitialTime = "gtInitialTime";

void SetEditTime(CGTTimeEdit* edit, int ms)
{
    // QTime cannot hold a negative time or one of a day or more, so such a time opens as 0: for
    // instance, 90,000,000 ms is at least kDayMs (86,400,000) and shows 00:00.000.
    edit->setTime(QTime::fromMSecsSinceStartOfDay(ms >= 0 && ms < kDayMs ? ms : 0));
    // The property is read back from the editor after setTime, so it holds exactly what the editor
    // shows and a later comparison is like for like.
    edit->setProperty(kInitialTime, edit->time());
}

int EditTime(const CGTTimeEdit* edit, int original)
{
    const QTime time = edit->time();
    // An unchanged editor that opened on 0 in place of a time of a day or more returns that
    // original time, not the 0 it shows.
    if (!time.isValid() || time == edit->property(kInitialTime).toTime())
        return original;
    return time.msecsSinceStartOfDay();
}
} // namespace

CTimeStepDlg::CTimeStepDlg(CStep* step, QWidget* parent) : QDialog(parent, Qt::Tool)
{
    m_nFade = step ? step->nFade : 0;
    m_nHold = step ? step->nWait : 0;
    setWindowTitle(CGTTranslate::GetGTWord(TxtTime));
    setFixedSize(260, 100);
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);
    setAutoFillBackground(true);

    pFadeEdit = new CGTTimeEdit(nullptr, true);
    pHoldEdit = new CGTTimeEdit(nullptr, true);
    SetEditTime(pFadeEdit, m_nFade);
    SetEditTime(pHoldEdit, m_nHold);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    auto* fadeLabel = new QLabel(CGTTranslate::GetGTWord(TxtFadeTime) + QStringLiteral(":"));
    fadeLabel->setFixedWidth(80);
    auto* holdLabel = new QLabel(CGTTranslate::GetGTWord(TxtHoldTime) + QStringLiteral(":"));
    holdLabel->setFixedWidth(80);
    grid->addWidget(fadeLabel, 0, 0);
    grid->addWidget(pFadeEdit, 0, 1);
    grid->addWidget(holdLabel, 1, 0);
    grid->addWidget(pHoldEdit, 1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

int CTimeStepDlg::Fade() const
{
    return EditTime(pFadeEdit, m_nFade);
}

int CTimeStepDlg::Hold() const
{
    return EditTime(pHoldEdit, m_nHold);
}
