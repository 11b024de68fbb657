#include "app/gtproject.h"
#include "widgets/widgetprompt.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GlowTamer"));
    CWidgetPrompt prompt;
    CPromptService::Install(&prompt);

    // The one optional argument: the show to open.
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QPointer<GTProject> window = new GTProject(file);
    // When the start-up opened the live board, the main window stays hidden until it closes.
    if (!window->bLiveMode)
        window->showMaximized();
    const int result = app.exec();
    // Closing the window deletes it; this covers an event loop ended otherwise.
    delete window.data();
    return result;
}
