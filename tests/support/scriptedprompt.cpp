/*
 * Stands in for the prompt service during a test. Each call is recorded as an Asked entry and then
 * takes the next queued answer, first in first out, whatever kind of question that answer was
 * queued for. With the queue empty, each method falls back to a default: the default button, the
 * proposed text or value, the current item, or a cancel. Progress notes are recorded but take no
 * answer, and questions() and progress() split the record by kind.
 */
#include "tests/support/scriptedprompt.h"

#include <QColor>

CScriptedPrompt::CScriptedPrompt()
{
    // The destructor installs null, not whatever was installed before, so a second scripted prompt
    // made inside the life of a first leaves no service behind when it goes.
    CPromptService::Install(this);
}

CScriptedPrompt::~CScriptedPrompt()
{
    CPromptService::Install(nullptr);
}

QList<CScriptedPrompt::Asked> CScriptedPrompt::questions() const
{
    QList<Asked> result;
    for (const Asked& a : m_asked)
        if (a.kind != "progress")
            result.append(a);
    return result;
}

QStringList CScriptedPrompt::progress() const
{
    QStringList result;
    for (const Asked& a : m_asked)
        if (a.kind == "progress")
            result.append(a.text);
    return result;
}

void CScriptedPrompt::Record(Asked asked)
{
    // The probe runs at the moment of the question, so state holds what was true then, not when
    // the test reads the record.
    if (probe)
        asked.state = probe();
    m_asked.append(asked);
}

bool CScriptedPrompt::Next(QVariant& answer)
{
    if (m_answers.isEmpty())
        return false;
    // Answers come off the front: after Answer(1) and Answer("x"), the first question asked gets 1
    // and the second gets "x", whatever their kinds.
    answer = m_answers.takeFirst();
    return true;
}

int CScriptedPrompt::Message(Icon icon, const QString& title, const QString& text, int buttons,
                             int defaultButton)
{
    Record({"message", icon, title, text, QString(), QString()});
    QVariant a;
    if (Next(a))
        return a.toInt();
    // With the script empty, the answer is the one CSilentPrompt gives for the same buttons and
    // default.
    return CSilentPrompt::DefaultAnswer(buttons, defaultButton);
}

QString CScriptedPrompt::GetText(const QString& title, const QString& label, const QString& text, bool* ok)
{
    Record({"text", IconNone, title, label, QString(), QString()});
    QVariant a;
    // A queued null QVariant is used up and counts as a cancel: ok is false and the caller's
    // proposed text comes back unchanged.
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    return has ? a.toString() : text;
}

QString CScriptedPrompt::GetPassword(const QString& title, const QString& label, bool* ok)
{
    Record({"password", IconNone, title, label, QString(), QString()});
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    return has ? a.toString() : QString();
}

int CScriptedPrompt::GetInt(const QString& title, const QString& label, int value, int min, int max, int step,
                            bool* ok)
{
    Record({"int", IconNone, title, label, QString(), QString()});
    // Kept even when the answer is scripted, so a test can check what was offered: lastInt[0] is
    // the value, then min, max and step.
    lastInt = {value, min, max, step};
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    return has ? a.toInt() : value;
}

QString CScriptedPrompt::GetItem(const QString& title, const QString& label, const QStringList& items,
                                 int current, bool, bool* ok)
{
    Record({"item", IconNone, title, label, QString(), QString()});
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    if (has)
        return a.toString();
    // With no answer, the current entry comes back when it is in range; a current of -1 or past
    // the end gives an empty string.
    return current >= 0 && current < items.size() ? items[current] : QString();
}

bool CScriptedPrompt::GetColor(QColor& color, const QString& title)
{
    Record({"color", IconNone, title, QString(), QString(), QString()});
    QVariant a;
    // A queued invalid QColor is used up and cancels, leaving color as the caller set it.
    if (!Next(a) || !a.value<QColor>().isValid())
        return false;
    color = a.value<QColor>();
    return true;
}

bool CScriptedPrompt::GetFont(QString& font, const QString& title)
{
    // The font asked about goes in the record's text.
    Record({"font", IconNone, title, font, QString(), QString()});
    QVariant a;
    if (!Next(a) || a.isNull())
        return false;
    font = a.toString();
    return true;
}

QString CScriptedPrompt::OpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    // For file dialogs, the filter goes in text and the start folder in dir; an empty script
    // answers an empty name.
    Record({"open", IconNone, caption, filter, dir, QString()});
    QVariant a;
    return Next(a) ? a.toString() : QString();
}

QStringList CScriptedPrompt::OpenFileNames(const QString& caption, const QString& dir, const QString& filter)
{
    Record({"opens", IconNone, caption, filter, dir, QString()});
    QVariant a;
    return Next(a) ? a.toStringList() : QStringList();
}

QString CScriptedPrompt::SaveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    Record({"save", IconNone, caption, filter, dir, QString()});
    QVariant a;
    return Next(a) ? a.toString() : QString();
}

QString CScriptedPrompt::ExistingDirectory(const QString& caption, const QString& dir)
{
    // With no filter to record, the start folder fills both text and dir.
    Record({"dir", IconNone, caption, dir, dir, QString()});
    QVariant a;
    return Next(a) ? a.toString() : QString();
}

void CScriptedPrompt::Progress(const QString& text)
{
    // Progress records but never takes an answer, so progress notes between questions do not shift
    // the script.
    Record({"progress", IconNone, QString(), text, QString(), QString()});
}

bool CScriptedPrompt::OpenDocument(const QString& path)
{
    Record({"document", IconNone, QString(), path, QString(), QString()});
    QVariant a;
    // With nothing queued, the document counts as opened.
    return Next(a) ? a.toBool() : true;
}
