#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class CGifViewerCtrl;

// The thumbnails of one folder of the GIF library, five to a row; one of them is selected.
class CGifEffectsWnd : public QWidget
{
    Q_OBJECT

public:
    CGifEffectsWnd(const QString& folder, QWidget* parent = nullptr);

    void LoadGifs(const QString& folder);
    // Moves every thumbnail's animation on; true when one of them changed.
    bool Advance(int ms);

    CGifViewerCtrl* pSelViewer = nullptr;
    QList<CGifViewerCtrl*> viewerArray;
    QStringList fileArray;

signals:
    void selChanged(QString sFile);

public slots:
    void OnSelChanged(int iSel);
};
