#pragma once

#include "base/prompt.h"

#include <QList>
#include <QVariant>

#include <functional>

// A prompt service for tests: answers come from a script, in order, and every question is recorded.
// When the script is empty a question gets its default answer (as CSilentPrompt gives it).
// Installed for the life of the object.
class CScriptedPrompt : public CPromptService
{
public:
    struct Asked
    {
        QString kind; // "message", "text", "password", "int", "item", "color", "font", "open", "opens",
                      // "save", "dir", "progress", "document"
        int icon = IconNone;
        QString title;
        QString text;
        QString dir;   // the folder or name a file dialog starts with
        QString state; // what the probe told when it was asked
    };

    // Called at every question and message, its answer kept with it: a test tells what it needs to
    // know of the moment (whether a splash screen was up, say).
    std::function<QString()> probe;

    CScriptedPrompt();
    ~CScriptedPrompt() override;

    // Queue the answer of the next question: a button for Message, a QString for GetText, GetItem and the
    // file dialogs, an int for GetInt, a QColor for GetColor (an invalid one cancels), a QStringList for
    // OpenFileNames. A null QVariant cancels a text, int or item question.
    void Answer(const QVariant& answer) { m_answers.append(answer); }

    const QList<Asked>& asked() const { return m_asked; }
    // The recorded questions and messages, progress excluded.
    QList<Asked> questions() const;
    QStringList progress() const;
    int pending() const { return m_answers.size(); }
    void clear() { m_asked.clear(); }
    // The last int question: the value it proposed, its lowest, its highest and its step.
    QList<int> lastInt;

    int Message(Icon icon, const QString& title, const QString& text, int buttons,
                int defaultButton) override;
    QString GetText(const QString& title, const QString& label, const QString& text, bool* ok) override;
    // Answered like GetText (a QString, or a null QVariant to cancel).
    QString GetPassword(const QString& title, const QString& label, bool* ok) override;
    int GetInt(const QString& title, const QString& label, int value, int min, int max, int step,
               bool* ok) override;
    QString GetItem(const QString& title, const QString& label, const QStringList& items, int current,
                    bool editable, bool* ok) override;
    bool GetColor(QColor& color, const QString& title) override;
    // Answered with a font's description text (a QString); a null QVariant or none cancels.
    bool GetFont(QString& font, const QString& title) override;
    QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList OpenFileNames(const QString& caption, const QString& dir, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString ExistingDirectory(const QString& caption, const QString& dir) override;
    void Progress(const QString& text) override;
    // Records the path and answers the next scripted bool, else true.
    bool OpenDocument(const QString& path) override;

private:
    void Record(Asked asked);
    bool Next(QVariant& answer);

    QList<QVariant> m_answers;
    QList<Asked> m_asked;
};
