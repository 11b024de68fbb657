#include "app/widgets/widgetprompt.h"
#include "files/gttranslate.h"
#include "files/inifile.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// Stand-in start-up until the main window exists: settings, text tables and the title.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("GlowTamer");
    CWidgetPrompt prompt;
    CPromptService::Install(&prompt);
    CGTTranslate::SetResFolder(":/GTProject/Resources/");
    CIniFile ini;
    pIniFile = &ini;
    ini.Read();

    QMainWindow window;
    window.setWindowTitle("Glow Tamer");
    auto* label = new QLabel(CGTTranslate::GetGTWord(12), &window); // "Create a new project"
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.showMaximized();
    const int result = app.exec();
    if (!ini.Write())
        prompt.Warning(CGTTranslate::GetGTWord(70),
                       "The settings could not be saved to " + ini.strPath + ".");
    pIniFile = nullptr;
    return result;
}
