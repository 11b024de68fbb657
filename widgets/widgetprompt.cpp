/*
 * Implements the prompt service with standard Qt dialogs, shown modally over the given parent or
 * over the active window when that parent is null. The service's button flags are translated to
 * and from Qt's standard buttons through one table. A message box closed without a button falls
 * back on the silent prompt's default answer. Text, number, item, colour, font, file and folder
 * questions go to the matching static Qt dialogs. Progress goes to an optional callback, and
 * documents open through the desktop services.
 */
#include "widgets/widgetprompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <utility>

namespace
{
// Our buttons and Qt's, in the order a box lays them out.
const std::pair<int, QMessageBox::StandardButton> kButtons[] = {
    {CPromptService::Ok, QMessageBox::Ok},           {CPromptService::Save, QMessageBox::Save},
    {CPromptService::Yes, QMessageBox::Yes},         {CPromptService::YesToAll, QMessageBox::YesToAll},
    {CPromptService::No, QMessageBox::No},           {CPromptService::NoToAll, QMessageBox::NoToAll},
    {CPromptService::Discard, QMessageBox::Discard}, {CPromptService::Retry, QMessageBox::Retry},
    {CPromptService::Ignore, QMessageBox::Ignore},   {CPromptService::Abort, QMessageBox::Abort},
    {CPromptService::Cancel, QMessageBox::Cancel},
};

// Searches the table linearly. A value with several bits set, or with none, matches no entry and
// gives NoButton.
QMessageBox::StandardButton ToQt(int button)
{
    for (const auto& [ours, qt] : kButtons)
        if (ours == button)
            return qt;
    return QMessageBox::NoButton;
}

// Any Qt button that is not in the table maps to the service's NoButton.
int FromQt(QMessageBox::StandardButton button)
{
    for (const auto& [ours, qt] : kButtons)
        if (qt == button)
            return ours;
    return CPromptService::NoButton;
}

QMessageBox::Icon ToQtIcon(CPromptService::Icon icon)
{
    switch (icon)
    {
    case CPromptService::IconInformation:
        return QMessageBox::Information;
    case CPromptService::IconWarning:
        return QMessageBox::Warning;
    case CPromptService::IconCritical:
        return QMessageBox::Critical;
    case CPromptService::IconQuestion:
        return QMessageBox::Question;
    case CPromptService::IconNone:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

CWidgetPrompt::CWidgetPrompt(QWidget* parent) : m_pParent(parent) {}

CWidgetPrompt::~CWidgetPrompt()
{
    // Only the installed instance uninstalls, so destroying any other instance leaves the current
    // prompt in place.
    if (CPromptService::Current() == this)
        CPromptService::Install(nullptr);
}

QWidget* CWidgetPrompt::Parent() const
{
    return m_pParent ? m_pParent.data() : QApplication::activeWindow();
}

int CWidgetPrompt::Message(Icon icon, const QString& title, const QString& text, int buttons,
                           int defaultButton)
{
    QMessageBox box(ToQtIcon(icon), title, text, QMessageBox::NoButton, Parent());
    // Messages carry file names, parse errors and other outside text: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    // An empty button set still shows Ok, so the box always has an answer to give.
    if (buttons == NoButton)
        buttons = Ok;
    // One button is added per bit set in buttons, in table order; bits that are not in the table
    // are ignored.
    for (const auto& [ours, qt] : kButtons)
        if (buttons & ours)
            box.addButton(qt);
    // A default that is not among the shown buttons is ignored, and Qt picks the default itself.
    if (defaultButton != NoButton && (buttons & defaultButton))
        box.setDefaultButton(ToQt(defaultButton));
    box.exec();
    const int answer = FromQt(box.standardButton(box.clickedButton()));
    // A box closed without any of its buttons gets the answer of a box nobody saw.
    return answer != NoButton ? answer : CSilentPrompt::DefaultAnswer(buttons, defaultButton);
}

QString CWidgetPrompt::GetText(const QString& title, const QString& label, const QString& text, bool* ok)
{
    return QInputDialog::getText(Parent(), title, label, QLineEdit::Normal, text, ok);
}

QString CWidgetPrompt::GetPassword(const QString& title, const QString& label, bool* ok)
{
    return QInputDialog::getText(Parent(), title, label, QLineEdit::Password, QString(), ok);
}

int CWidgetPrompt::GetInt(const QString& title, const QString& label, int value, int min, int max, int step,
                          bool* ok)
{
    return QInputDialog::getInt(Parent(), title, label, value, min, max, step, ok);
}

QString CWidgetPrompt::GetItem(const QString& title, const QString& label, const QStringList& items,
                               int current, bool editable, bool* ok)
{
    return QInputDialog::getItem(Parent(), title, label, items, current, editable, ok);
}

bool CWidgetPrompt::GetColor(QColor& color, const QString& title)
{
    const QColor chosen = QColorDialog::getColor(color, Parent(), title);
    // An invalid colour means the dialog was cancelled. The caller's colour is then left unchanged
    // and false is returned.
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool CWidgetPrompt::GetFont(QString& font, const QString& title)
{
    QFont initial;
    // A string that does not parse opens the dialog on the default font.
    if (!initial.fromString(font))
        initial = QFont();
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, Parent(), title);
    if (!ok)
        return false;
    // The chosen font is returned in QFont's string form, the same form parsed above, so the value
    // round-trips.
    font = chosen.toString();
    return true;
}

QString CWidgetPrompt::OpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileName(Parent(), caption, dir, filter);
}

QStringList CWidgetPrompt::OpenFileNames(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getOpenFileNames(Parent(), caption, dir, filter);
}

QString CWidgetPrompt::SaveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    return QFileDialog::getSaveFileName(Parent(), caption, dir, filter);
}

QString CWidgetPrompt::ExistingDirectory(const QString& caption, const QString& dir)
{
    return QFileDialog::getExistingDirectory(Parent(), caption, dir);
}

void CWidgetPrompt::Progress(const QString& text)
{
    // Without a progress callback the text is dropped.
    if (m_progress)
        m_progress(text);
}

bool CWidgetPrompt::OpenDocument(const QString& path)
{
    // Returns whether the desktop could open the local file with its associated application.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
