#include "tests/support/scriptedprompt.h"

#include <QColor>

CScriptedPrompt::CScriptedPrompt()
{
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

bool CScriptedPrompt::Next(QVariant& answer)
{
    if (m_answers.isEmpty())
        return false;
    answer = m_answers.takeFirst();
    return true;
}

int CScriptedPrompt::Message(Icon icon, const QString& title, const QString& text, int buttons,
                             int defaultButton)
{
    m_asked.append({"message", icon, title, text, QString()});
    QVariant a;
    if (Next(a))
        return a.toInt();
    return CSilentPrompt::DefaultAnswer(buttons, defaultButton);
}

QString CScriptedPrompt::GetText(const QString& title, const QString& label, const QString& text, bool* ok)
{
    m_asked.append({"text", IconNone, title, label, QString()});
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    return has ? a.toString() : text;
}

QString CScriptedPrompt::GetPassword(const QString& title, const QString& label, bool* ok)
{
    m_asked.append({"password", IconNone, title, label, QString()});
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    return has ? a.toString() : QString();
}

int CScriptedPrompt::GetInt(const QString& title, const QString& label, int value, int, int, int, bool* ok)
{
    m_asked.append({"int", IconNone, title, label, QString()});
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    return has ? a.toInt() : value;
}

QString CScriptedPrompt::GetItem(const QString& title, const QString& label, const QStringList& items,
                                 int current, bool, bool* ok)
{
    m_asked.append({"item", IconNone, title, label, QString()});
    QVariant a;
    const bool has = Next(a) && !a.isNull();
    if (ok)
        *ok = has;
    if (has)
        return a.toString();
    return current >= 0 && current < items.size() ? items[current] : QString();
}

bool CScriptedPrompt::GetColor(QColor& color, const QString& title)
{
    m_asked.append({"color", IconNone, title, QString(), QString()});
    QVariant a;
    if (!Next(a) || !a.value<QColor>().isValid())
        return false;
    color = a.value<QColor>();
    return true;
}

QString CScriptedPrompt::OpenFileName(const QString& caption, const QString& dir, const QString& filter)
{
    m_asked.append({"open", IconNone, caption, filter, dir});
    QVariant a;
    return Next(a) ? a.toString() : QString();
}

QStringList CScriptedPrompt::OpenFileNames(const QString& caption, const QString& dir, const QString& filter)
{
    m_asked.append({"opens", IconNone, caption, filter, dir});
    QVariant a;
    return Next(a) ? a.toStringList() : QStringList();
}

QString CScriptedPrompt::SaveFileName(const QString& caption, const QString& dir, const QString& filter)
{
    m_asked.append({"save", IconNone, caption, filter, dir});
    QVariant a;
    return Next(a) ? a.toString() : QString();
}

QString CScriptedPrompt::ExistingDirectory(const QString& caption, const QString& dir)
{
    m_asked.append({"dir", IconNone, caption, dir, dir});
    QVariant a;
    return Next(a) ? a.toString() : QString();
}

void CScriptedPrompt::Progress(const QString& text)
{
    m_asked.append({"progress", IconNone, QString(), text, QString()});
}

bool CScriptedPrompt::OpenDocument(const QString& path)
{
    m_asked.append({"document", IconNone, QString(), path, QString()});
    QVariant a;
    return Next(a) ? a.toBool() : true;
}
