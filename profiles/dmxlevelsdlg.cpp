/*
 * Hosts the DMX levels monitor as a Qt::Tool dialog: a levels view, started on universe 0, sits
 * beside a universe picker that switches the view. The main window's tick calls OnTimer to refresh
 * the view. Closing the dialog reports to the main window from closeEvent.
 */
#include "profiles/dmxlevelsdlg.h"

#include "files/gttranslate.h"
#include "model/show.h"
#include "profiles/dmxlevelswnd.h"
#include "widgets/panelhost.h"
#include "widgets/seluniversectrl.h"
#include "widgets/selunivscrollarea.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>

CDMXLevelsDlg::CDMXLevelsDlg(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setWindowTitle(CGTTranslate::GetGTWord(TxtDmxLevels));
    setMinimumSize(450, 300);
    // Windows do not inherit their parent's palette: the theme is taken over explicitly.
    if (parent)
        setPalette(parent->window()->palette());
    setAutoFillBackground(true);

    pLevelsWnd = new CDMXLevelsWnd(0, this);
    // Without a show, the picker offers a single universe.
    pSelUniv = new CSelUnivScrollArea(pShow ? pShow->nNbUniverses : 1, this);
    connect(pSelUniv->pSelUniverse, &CSelUniverseCtrl::universeChanged, this,
            &CDMXLevelsDlg::OnUniverseChanged);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pLevelsWnd, 1);
    layout->addWidget(pSelUniv, 0);
}

void CDMXLevelsDlg::OnTimer()
{
    pLevelsWnd->UpdateLevels();
}

void CDMXLevelsDlg::Close()
{
    close();
}

void CDMXLevelsDlg::OnUniverseChanged(int nIndex)
{
    pLevelsWnd->SetUniverse(nIndex);
}

void CDMXLevelsDlg::keyPressEvent(QKeyEvent* event)
{
    // Any other key is ignored, so Qt hands it on to the parent widget.
    if (event->key() == Qt::Key_Escape)
        Close();
    else
        event->ignore();
}

void CDMXLevelsDlg::closeEvent(QCloseEvent* event)
{
    // pMainWnd may be null, and then nothing is told.
    if (pMainWnd)
        pMainWnd->CloseDmxLevelsWnd();
    QDialog::closeEvent(event);
}
