#pragma once

#include <QColor>
#include <QRect>
#include <QSplashScreen>
#include <QString>

// The splash screen that tells what the program is doing while it starts, loads or saves a show,
// opens the interfaces or writes their memory. While it is shown it also takes the progress
// messages of the widget prompt service.
class CGTSplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    // Null or inverted rectangles take the defaults: the message in the whole picture less a
    // 5-pixel margin, the version in the 80 x 40 box at (190, 235).
    CGTSplashScreen(const QPixmap& pixmap, int align, const QColor& color, const QRect& rectMessage,
                    const QRect& rectVersion);
    ~CGTSplashScreen() override;

    // Replaces the message, draws it at once and lets pending events (not user input) through, so
    // that it shows during long blocking work.
    void ShowMessage(const QString& text);

    int nAlign;
    QColor color;
    QRect rectMessage;
    QRect rectVersion;
    QString strMessage;
    QString strVersion;

protected:
    void drawContents(QPainter* painter) override;
};
