/*
 * Lists a folder's GIF files by name and places one CGifViewerCtrl per file in a five-column grid.
 * Each viewer's selChanged goes to OnSelChanged, which clears the old selection and emits the
 * chosen file's path. Advance passes the caller's clock on to every viewer.
 */
#include "effects/gifeffectswnd.h"

#include "effects/gifviewerctrl.h"

#include <QDir>
#include <QGridLayout>

CGifEffectsWnd::CGifEffectsWnd(const QString& folder, QWidget* parent) : QWidget(parent)
{
    LoadGifs(folder);
    QGridLayout* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    for (int k = 0; k < fileArray.size(); ++k)
    {
        CGifViewerCtrl* viewer = new CGifViewerCtrl(k, fileArray[k], this);
        layout->addWidget(viewer, k / 5, k % 5);
        connect(viewer, &CGifViewerCtrl::selChanged, this, &CGifEffectsWnd::OnSelChanged);
        viewerArray.append(viewer);
    }
    // Short rows and few rows keep to the top left.
    layout->setRowStretch(int(fileArray.size() + 4) / 5, 1);
    layout->setColumnStretch(5, 1);
}

void CGifEffectsWnd::LoadGifs(const QString& folder)
{
    // The name filter ignores case: "X.GIF" is listed too.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*.gif")}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
        fileArray.append(entry.absoluteFilePath());
}

bool CGifEffectsWnd::Advance(int ms)
{
    bool changed = false;
    for (CGifViewerCtrl* viewer : viewerArray)
        changed |= viewer->Advance(ms);
    return changed;
}

void CGifEffectsWnd::OnSelChanged(int iSel)
{
    // The former viewer repaints at once so that its highlight goes.
    if (pSelViewer && pSelViewer->bSelected)
    {
        pSelViewer->bSelected = false;
        pSelViewer->repaint();
    }
    pSelViewer = nullptr;
    // An index outside the viewers leaves nothing selected and emits nothing.
    if (iSel < 0 || iSel >= viewerArray.size())
        return;
    pSelViewer = viewerArray[iSel];
    emit selChanged(fileArray[iSel]);
}
