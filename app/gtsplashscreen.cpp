#include "app/gtsplashscreen.h"

#include "app/version.h"
#include "base/prompt.h"
#include "widgets/widgetprompt.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QPainter>

CGTSplashScreen::CGTSplashScreen(const QPixmap& pixmap, int align, const QColor& textColor,
                                 const QRect& message, const QRect& version)
    : QSplashScreen(pixmap, Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus), nAlign(align),
      color(textColor), rectMessage(message), rectVersion(version)
{
    // It stays up while the main window is already at work (the list of interfaces): the keyboard
    // belongs to the main window from the moment it shows.
    setAttribute(Qt::WA_ShowWithoutActivating);
    strVersion = tr("%1\n%2").arg(GTProductName(), GTVersionText());
    if (rectMessage.right() < rectMessage.left() || rectMessage.bottom() < rectMessage.top())
        rectMessage = QRect(QPoint(5, 5), QPoint(width() - 6, height() - 6));
    if (rectVersion.right() < rectVersion.left() || rectVersion.bottom() < rectVersion.top())
        rectVersion = QRect(QPoint(190, 235), QPoint(269, 274));
    // Transparent parts of the picture are cut out of the window.
    if (!pixmap.isNull())
        setMask(pixmap.mask());
    if (auto* prompt = dynamic_cast<CWidgetPrompt*>(Prompt()))
        prompt->SetProgressHandler([this](const QString& text) { ShowMessage(text); });
    m_linger.setSingleShot(true);
    connect(&m_linger, &QTimer::timeout, this, &CGTSplashScreen::lingerEnded);
}

CGTSplashScreen::~CGTSplashScreen()
{
    if (auto* prompt = dynamic_cast<CWidgetPrompt*>(Prompt()))
        prompt->SetProgressHandler(nullptr);
}

void CGTSplashScreen::ShowMessage(const QString& text)
{
    strMessage = text;
    repaint();
    // No user input: a command must not start in the middle of a load, a save or an opening.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CGTSplashScreen::AddLine(const QString& text)
{
    strMessage += QLatin1Char('\n') + text;
    if (IsLingering())
        m_lingerMessage += QLatin1Char('\n') + text;
    update();
}

void CGTSplashScreen::Linger(int ms)
{
    m_lingerMessage = strMessage;
    m_linger.start(ms);
}

void CGTSplashScreen::mousePressEvent(QMouseEvent* event)
{
    if (IsLingering())
    {
        m_linger.stop();
        emit lingerEnded();
        return;
    }
    QSplashScreen::mousePressEvent(event);
}

void CGTSplashScreen::drawContents(QPainter* painter)
{
    painter->drawPixmap(0, 0, pixmap());
    // The boxes of the picture are measured in pixels: 12-point text as a 72-dpi screen shows it.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rectMessage, nAlign, strMessage);
    painter->drawText(rectVersion, Qt::AlignCenter, strVersion);
}
