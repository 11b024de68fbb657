#pragma once

#include <QWidget>

class CGifEffectsWnd;

// One tab of the GIF library: the thumbnails of a folder in a scroll area.
class CGifEffectsTab : public QWidget
{
    Q_OBJECT

public:
    CGifEffectsTab(const QString& folder, QWidget* parent = nullptr);

    CGifEffectsWnd* pGifEffectsWnd = nullptr;
};
