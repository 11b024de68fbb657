#pragma once

#include <QColor>
#include <QRect>
#include <QSplashScreen>
#include <QString>
#include <QTimer>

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
    // Adds a line to the message (and to the one kept up by Linger), drawn with the next paint:
    // news that comes in the middle of other work, which must not run events.
    void AddLine(const QString& text);
    // Keeps the present message up for ms while the program goes on, then emits lingerEnded; a
    // click on the splash ends the wait at once.
    void Linger(int ms);
    bool IsLingering() const { return m_linger.isActive(); }
    const QString& LingerMessage() const { return m_lingerMessage; }
    // Ends the wait without a word.
    void StopLinger() { m_linger.stop(); }

    int nAlign;
    QColor color;
    QRect rectMessage;
    QRect rectVersion;
    QString strMessage;
    QString strVersion;

signals:
    void lingerEnded();

protected:
    void drawContents(QPainter* painter) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTimer m_linger;
    QString m_lingerMessage;
};
