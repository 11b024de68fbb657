// The main window: show files and the file commands.
#include "app/gtproject.h"

#include "app/version.h"
#include "base/gtpaths.h"
#include "base/prompt.h"
#include "files/gttranslate.h"
#include "interfaces/standalone/scrollsawnd.h"
#include "interfaces/standalone/standalonewnd.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void GTProject::handleMessage(const QString& message)
{
    if (message.isEmpty() || !QFileInfo::exists(message) || !MaybeSave())
        return;
    LoadFile(message);
    activateWindow();
}

namespace
{
// The name a show is written under: the current format's suffix in place of an older one. With
// `keepOther` a name of any other suffix keeps it and gets ".vk2" after it, as a name typed into the
// save dialog does; otherwise every other suffix is replaced.
QString CurrentFormatName(const QString& name, bool keepOther)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("vk2"))
        return name;
    const bool older = suffix == QLatin1String("vk1") || suffix == QLatin1String("gts");
    QString result = name;
    if (older || !keepOther)
        result.chop(suffix.size());
    if (!result.endsWith(QLatin1Char('.')))
        result += QLatin1Char('.');
    return result + QLatin1String("vk2");
}
} // namespace

bool GTProject::IsBusy() const
{
    if (bFileBusy)
        return true;
    // The stand-alone page lets events through while it writes the interfaces' memory.
    return bStandAloneMode && pScrollSaWnd && pScrollSaWnd->pStandAloneWnd &&
           pScrollSaWnd->pStandAloneWnd->bUpdating;
}

bool GTProject::MaybeSave()
{
    if (!bModified)
        return true;
    const int answer =
        Prompt()->Message(CPromptService::IconWarning, GTProductName(),
                          QStringLiteral("%1 %2").arg(CGTTranslate::GetGTWord(TxtProjectModified),
                                                      CGTTranslate::GetGTWord(TxtSaveChangesQuestion)),
                          CPromptService::Save | CPromptService::Discard | CPromptService::Cancel);
    if (answer == CPromptService::Save)
        return Save();
    return answer == CPromptService::Discard;
}

void GTProject::New()
{
    if (bLiveMode || bStandAloneMode || IsBusy() || !MaybeSave())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    theShow.New();
    QApplication::restoreOverrideCursor();
    SetCurrentFile(QString());
}

void GTProject::Open()
{
    if (bLiveMode || bStandAloneMode || IsBusy())
        return;
    const QString name = Prompt()->OpenFileName(QStringLiteral("Open project"), CGTPaths::ProjectsFolder(),
                                                QStringLiteral("Projects (*.vk1 *.vk2 *.gts)"));
    if (name.isEmpty())
        return;
    if (GTProject* existing = FindMainWindow(name))
    {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return;
    }
    if (MaybeSave())
        LoadFile(name);
}

bool GTProject::Save()
{
    if (IsBusy())
        return false;
    if (bUntitled)
        return SaveAs();
    // Always written in the current format, beside a file of an older one.
    const QString name = CurrentFormatName(strCurrentFile, false);
    if (!ConfirmReplace(strCurrentFile, name))
        return false;
    return SaveFile(name);
}

bool GTProject::SaveAs()
{
    if (IsBusy())
        return false;
    const QString base =
        strCurrentFile.isEmpty() ? QStringLiteral("Project") : QFileInfo(strCurrentFile).baseName();
    const QString chosen = Prompt()->SaveFileName(QStringLiteral("Save project"),
                                                  CGTPaths::ProjectsFolder() + base + QStringLiteral(".vk2"),
                                                  QStringLiteral("Projects (*.vk2)"));
    if (chosen.isEmpty())
        return false;
    const QString name = CurrentFormatName(chosen, true);
    if (!ConfirmReplace(chosen, name))
        return false;
    return SaveFile(name);
}

bool GTProject::ConfirmReplace(const QString& chosen, const QString& name)
{
    // The dialog asked about the name chosen; a name changed after it was not asked about.
    if (name == chosen || !QFileInfo::exists(name))
        return true;
    const int answer = Prompt()->Ask(
        GTProductName(),
        QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(name)),
        CPromptService::Yes | CPromptService::No, CPromptService::No);
    return answer == CPromptService::Yes;
}

bool GTProject::SaveFile(const QString& name)
{
    if (bFileBusy)
        return false;
    bFileBusy = true;
    const bool splashShown = pSplashScreen != nullptr;
    ShowSplashScreen(QStringLiteral("Saving project '%1'...").arg(StrippedName(name)));
    // The interfaces' current configuration goes into the show with it.
    SaveDmxConfig();
    const bool saved = theShow.Save(name);
    if (!splashShown)
        RestoreSplashScreen();
    if (saved)
        SetCurrentFile(name);
    else
        Prompt()->Critical(
            CGTTranslate::GetGTWord(TxtError),
            QStringLiteral("The project could not be saved to %1.").arg(QDir::toNativeSeparators(name)));
    bFileBusy = false;
    return saved;
}

bool GTProject::LoadFile(const QString& name)
{
    if (bFileBusy)
        return false;
    // No tick plays or sends while the show is being replaced.
    bFileBusy = true;
    bool loaded = false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
    {
        // Nothing was read: the show and its file stay as they were. No box sits under the splash.
        RestoreSplashScreen();
        Prompt()->Critical(CGTTranslate::GetGTWord(TxtError),
                           QStringLiteral("The project %1 could not be opened:\n%2.")
                               .arg(QDir::toNativeSeparators(name), file.errorString()));
    }
    else
    {
        const bool splashShown = pSplashScreen != nullptr;
        ShowSplashScreen(QStringLiteral("Opening project '%1'...").arg(StrippedName(name)));
        QString path = name;
        loaded = theShow.Open(&file, path);
        file.close();
        if (!splashShown || !loaded)
            RestoreSplashScreen();
        if (loaded)
            SetCurrentFile(path);
        else
        {
            // The show was emptied on the way: it must not be saved over the file it failed to read.
            SetCurrentFile(QString());
            Prompt()->Critical(CGTTranslate::GetGTWord(TxtError),
                               QStringLiteral("The project %1 could not be opened.\n\n%2")
                                   .arg(QDir::toNativeSeparators(name), theShow.strOpenError));
        }
    }
    InitDmxConfig();
    bFileBusy = false;
    return loaded;
}

void GTProject::SetCurrentFile(const QString& name)
{
    // Untitled names count up for the life of the process.
    static int sequenceNumber = 1;
    bUntitled = name.isEmpty();
    if (!bUntitled)
        strCurrentFile = QFileInfo(name).canonicalFilePath();
    else
        strCurrentFile = QStringLiteral("project%1.vk2").arg(sequenceNumber++);
    bModified = false;
    setWindowTitle(QStringLiteral("%1 - %2[*]").arg(GTProductName(), StrippedName(strCurrentFile)));
}

QString GTProject::StrippedName(const QString& path)
{
    return QFileInfo(path).fileName();
}

GTProject* GTProject::FindMainWindow(const QString& name)
{
    const QString canonical = QFileInfo(name).canonicalFilePath();
    if (canonical.isEmpty())
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* window = qobject_cast<GTProject*>(widget);
        if (window && window->strCurrentFile == canonical)
            return window;
    }
    return nullptr;
}
