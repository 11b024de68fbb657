// The profile library tool on its own: the program's working folder, settings and text tables,
// without the main window.
#include "files/gttranslate.h"
#include "files/inifile.h"
#include "tools/cryptodlg.h"
#include "widgets/panelhost.h"
#include "widgets/widgetprompt.h"

#include <QApplication>

namespace
{
// The tool has no panels for the host to tell: it only lends its theme palette.
class CToolHost : public CPanelHost
{
public:
    void SetModified() override {}
    void UpdateActivChannels() override {}
    void CloseDmxLevelsWnd() override {}
    void CloseLiveWnd() override {}
    void CloseMainWnd() override {}
    QRect AvailableGeometry() const override { return QRect(); }
    // No splash screen either: the tool shows its own progress.
    void ShowSplashScreen(const QString&) override {}
    void RestoreSplashScreen() override {}
    void PatchChanged() override {}
    void EnableWindow(bool) override {}
    void EffectStepsAdded(int) override {}
    void RestoreStepsLevels() override {}
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GlowTamer"));
    CWidgetPrompt prompt;
    CPromptService::Install(&prompt);

    CGTTranslate::SetResFolder(QStringLiteral(":/GTProject/Resources/"));
    // Read only: the tool changes no setting, so the file is never written back.
    CIniFile iniFile;
    pIniFile = &iniFile;
    iniFile.Read();

    CToolHost host;
    host.SetThemeColor(iniFile.themeColor);
    pMainWnd = &host;

    {
        CCryptoDlg dialog;
        prompt.SetParentWidget(&dialog);
        dialog.exec();
    }
    pMainWnd = nullptr;
    pIniFile = nullptr;
    return 0;
}
