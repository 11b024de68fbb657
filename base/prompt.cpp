/*
 * Keeps the installed prompt service in an atomic pointer and provides the silent fallback used
 * when none is installed. Current returns the installed service or a function-local CSilentPrompt.
 * The silent one logs messages and progress with qInfo, and reports every input as cancelled
 * through ok. Its box answers come from DefaultAnswer.
 */
#include "base/prompt.h"

#include <QDebug>
#include <atomic>

namespace
{
// Not owned; Install stores whatever it is given, nullptr included.
std::atomic<CPromptService*> g_pPrompt{nullptr};
} // namespace

int CSilentPrompt::DefaultAnswer(int buttons, int defaultButton)
{
    if (defaultButton != CPromptService::NoButton)
        return defaultButton;
    // Checked in this order. For example, Yes|No (0x4|0x8) with no default gives No, while Yes
    // alone gives NoButton.
    for (int b : {CPromptService::Cancel, CPromptService::No, CPromptService::Abort, CPromptService::Ok})
        if (buttons & b)
            return b;
    return CPromptService::NoButton;
}

CPromptService* CPromptService::Current()
{
    // Built on first use, so Current never returns null.
    static CSilentPrompt silent;
    CPromptService* p = g_pPrompt.load();
    return p ? p : &silent;
}

void CPromptService::Install(CPromptService* service)
{
    g_pPrompt.store(service);
}

int CSilentPrompt::Message(Icon, const QString& title, const QString& text, int buttons, int defaultButton)
{
    qInfo().noquote() << title << ":" << text;
    return DefaultAnswer(buttons, defaultButton);
}

QString CSilentPrompt::GetText(const QString&, const QString&, const QString&, bool* ok)
{
    if (ok)
        *ok = false;
    return QString();
}

QString CSilentPrompt::GetPassword(const QString&, const QString&, bool* ok)
{
    if (ok)
        *ok = false;
    return QString();
}

int CSilentPrompt::GetInt(const QString&, const QString&, int value, int, int, int, bool* ok)
{
    if (ok)
        *ok = false;
    // The starting value comes back unchanged, with ok false.
    return value;
}

QString CSilentPrompt::GetItem(const QString&, const QString&, const QStringList&, int, bool, bool* ok)
{
    if (ok)
        *ok = false;
    return QString();
}

void CSilentPrompt::Progress(const QString& text)
{
    qInfo().noquote() << text;
}

bool CSilentPrompt::OpenDocument(const QString& path)
{
    qInfo().noquote() << "Document not opened:" << path;
    return false;
}
