#pragma once

#include <QString>
#include <QStringList>

class QColor;

// Every message box, question, input box, file dialog and progress message of the program goes
// through the installed prompt service. The program installs the one that shows widgets; tests
// install a scripted one and check what was asked. With none installed, nothing is shown: every
// question gets its default answer and messages go to the debug output.
class CPromptService
{
public:
    enum Button
    {
        NoButton = 0x0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        Save = 0x10,
        Discard = 0x20,
        Retry = 0x40,
        Abort = 0x80,
        Ignore = 0x100,
        YesToAll = 0x200,
        NoToAll = 0x400,
    };
    enum Icon
    {
        IconNone,
        IconInformation,
        IconWarning,
        IconCritical,
        IconQuestion,
    };

    virtual ~CPromptService() = default;

    // A message box; returns the button pressed (one of the buttons given, or escape's answer).
    virtual int Message(Icon icon, const QString& title, const QString& text, int buttons = Ok,
                        int defaultButton = NoButton) = 0;
    virtual QString GetText(const QString& title, const QString& label, const QString& text, bool* ok) = 0;
    // A secret: the box starts empty and masks what is typed.
    virtual QString GetPassword(const QString& title, const QString& label, bool* ok) = 0;
    virtual int GetInt(const QString& title, const QString& label, int value, int min, int max, int step,
                       bool* ok) = 0;
    virtual QString GetItem(const QString& title, const QString& label, const QStringList& items, int current,
                            bool editable, bool* ok) = 0;
    // The colour dialog: `color` comes in as the initial colour and goes out as the one chosen;
    // false (and `color` unchanged) when cancelled. (By reference, so that this layer needs no
    // more than QtCore.)
    virtual bool GetColor(QColor& color, const QString& title) = 0;
    // The font dialog, the font given and returned as its description text (QFont::toString), so
    // that this layer needs no more than QtCore; false (and `font` unchanged) when cancelled.
    virtual bool GetFont(QString& font, const QString& title) = 0;
    virtual QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QStringList OpenFileNames(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString ExistingDirectory(const QString& caption, const QString& dir) = 0;
    // A progress message of a long operation (the splash screen in the program).
    virtual void Progress(const QString& text) = 0;
    // Opens a local document (a manual) with the desktop's viewer; false when it could not.
    virtual bool OpenDocument(const QString& path) = 0;

    // Shorthands for the common boxes.
    int Information(const QString& title, const QString& text)
    {
        return Message(IconInformation, title, text);
    }
    int Warning(const QString& title, const QString& text) { return Message(IconWarning, title, text); }
    int Critical(const QString& title, const QString& text) { return Message(IconCritical, title, text); }
    int Ask(const QString& title, const QString& text, int buttons = Yes | No, int defaultButton = NoButton)
    {
        return Message(IconQuestion, title, text, buttons, defaultButton);
    }

    static CPromptService* Current();
    // Installs a service (not owned); nullptr goes back to the silent one.
    static void Install(CPromptService* service);
};

// The prompt service in use.
inline CPromptService* Prompt()
{
    return CPromptService::Current();
}

// Answers every question with its default and shows nothing.
class CSilentPrompt : public CPromptService
{
public:
    // The answer of a box nobody can see: its default button, else the most cautious one it offers.
    static int DefaultAnswer(int buttons, int defaultButton);

    int Message(Icon icon, const QString& title, const QString& text, int buttons,
                int defaultButton) override;
    QString GetText(const QString&, const QString&, const QString&, bool* ok) override;
    QString GetPassword(const QString&, const QString&, bool* ok) override;
    int GetInt(const QString&, const QString&, int value, int, int, int, bool* ok) override;
    QString GetItem(const QString&, const QString&, const QStringList&, int, bool, bool* ok) override;
    bool GetColor(QColor&, const QString&) override { return false; }
    bool GetFont(QString&, const QString&) override { return false; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QStringList OpenFileNames(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return QString(); }
    QString ExistingDirectory(const QString&, const QString&) override { return QString(); }
    void Progress(const QString& text) override;
    bool OpenDocument(const QString& path) override;
};
