#pragma once

#include "base/prompt.h"

#include <QPointer>
#include <QWidget>
#include <functional>

// The prompt service of the program: real message boxes, input boxes, colour and file dialogs,
// modal over the given parent (else over the active window). Progress messages go to a handler
// that the splash screen sets while it is shown; without one they are dropped.
class CWidgetPrompt : public CPromptService
{
public:
    using ProgressHandler = std::function<void(const QString&)>;

    explicit CWidgetPrompt(QWidget* parent = nullptr);
    // Uninstalls itself when it is the service in use.
    ~CWidgetPrompt() override;

    void SetParentWidget(QWidget* parent) { m_pParent = parent; }
    void SetProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }

    int Message(Icon icon, const QString& title, const QString& text, int buttons = Ok,
                int defaultButton = NoButton) override;
    QString GetText(const QString& title, const QString& label, const QString& text, bool* ok) override;
    QString GetPassword(const QString& title, const QString& label, bool* ok) override;
    int GetInt(const QString& title, const QString& label, int value, int min, int max, int step,
               bool* ok) override;
    QString GetItem(const QString& title, const QString& label, const QStringList& items, int current,
                    bool editable, bool* ok) override;
    bool GetColor(QColor& color, const QString& title) override;
    bool GetFont(QString& font, const QString& title) override;
    QString OpenFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QStringList OpenFileNames(const QString& caption, const QString& dir, const QString& filter) override;
    QString SaveFileName(const QString& caption, const QString& dir, const QString& filter) override;
    QString ExistingDirectory(const QString& caption, const QString& dir) override;
    void Progress(const QString& text) override;
    bool OpenDocument(const QString& path) override;

private:
    QWidget* Parent() const;

    QPointer<QWidget> m_pParent;
    ProgressHandler m_progress;
};
