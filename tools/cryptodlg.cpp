#include "tools/cryptodlg.h"

#include "base/prompt.h"
#include "files/gtfile.h"
#include "tools/engine/profilelibrary.h"
#include "widgets/panelhost.h"

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>

namespace
{
// The conversion and the search block the window; it keeps painting meanwhile, but takes no input.
void KeepPainting(const QString&)
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// "Done !!", and what went wrong when something did.
QString DoneText(const QString& report)
{
    const QString done = QStringLiteral("Done !!");
    return report.isEmpty() ? done : done + QStringLiteral("\n\n") + report;
}

// Asks for one file and writes the tool's output beside it; a cancelled question does nothing.
void RunFileTool(const QString& caption, bool (*tool)(const QString&))
{
    const QString file = Prompt()->OpenFileName(caption, QString(), QString());
    if (!file.isEmpty())
        tool(file);
}

class CWaitCursor
{
public:
    CWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
} // namespace

// A plain window rather than a tool window: a window manager keeps a parentless tool window above
// everything, and the folder dialogs it opens then fight it for the top and never come up.
CCryptoDlg::CCryptoDlg(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setWindowTitle(tr("GT Decode !!"));
    if (pMainWnd)
        setPalette(pMainWnd->themePalette);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 10, 10, 10);
    // A window manager may maximise the window: the buttons keep their size, in the middle.
    grid->setAlignment(Qt::AlignCenter);
    const auto add = [this, grid](const QString& text, int row, int column, void (CCryptoDlg::*slot)())
    {
        auto* button = new QPushButton(text, this);
        connect(button, &QPushButton::pressed, this, slot);
        grid->addWidget(button, row, column);
    };
    add(tr("Encode"), 0, 0, &CCryptoDlg::OnEncode);
    add(tr("Copy"), 0, 1, &CCryptoDlg::OnCopy);
    add(tr("Decode"), 1, 0, &CCryptoDlg::OnDecode);
    add(tr("AraCrypt"), 1, 1, &CCryptoDlg::OnAraCrypt);
    add(tr("    Convert Profiles    "), 2, 0, &CCryptoDlg::OnConvertProfiles);
    add(tr("    Search missing presets    "), 2, 1, &CCryptoDlg::OnSearchPresets);
}

CCryptoDlg::~CCryptoDlg() = default;

void CCryptoDlg::ReplaceMissingPreset(QString& path)
{
    CProfileLibrary::ReplaceMissingPreset(path);
}

void CCryptoDlg::OnEncode()
{
    RunFileTool(tr("Select a file to encode"), &CGTFile::EncodeFile);
}

void CCryptoDlg::OnDecode()
{
    RunFileTool(tr("Select a file to decode"), &CGTFile::DecodeFile);
}

void CCryptoDlg::OnCopy()
{
    RunFileTool(tr("Select a file to copy"), &CGTFile::Copy);
}

void CCryptoDlg::OnAraCrypt()
{
    RunFileTool(tr("Select a file to crypt"), &CGTFile::AraCrypt);
}

void CCryptoDlg::OnConvertProfiles()
{
    const QString folder = Prompt()->ExistingDirectory(tr("Select a Directory to convert"), QString());
    if (folder.isEmpty())
        return;
    CProfileLibrary library(KeepPainting);
    {
        CWaitCursor wait;
        library.ConvertProfilesDirectory(folder, folder + QStringLiteral("_conv"));
    }
    Prompt()->Information(QStringLiteral("Convert Profiles"), DoneText(library.ConvertReport()));
}

void CCryptoDlg::OnSearchPresets()
{
    const QString folder = Prompt()->ExistingDirectory(tr("Select a Directory"), QString());
    if (folder.isEmpty())
        return;
    CProfileLibrary library(KeepPainting);
    const QString file = CProfileLibrary::MissingPresetsListFile();
    bool written = false;
    {
        CWaitCursor wait;
        QStringList list;
        library.SearchMissingPresetsDirectory(folder, list);
        written = CProfileLibrary::WriteMissingPresetsList(list, file);
    }
    Prompt()->Information(
        QStringLiteral("Search missing presets"),
        DoneText(written ? QString() : QStringLiteral("The list could not be written to %1.").arg(file)));
}
