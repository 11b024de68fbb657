#pragma once

#include "widgets/panelhost.h"

#include <QStringList>

// A panel host for tests of panels that do not mean to test the main window: it stands in as
// pMainWnd for its lifetime and records each service asked of it, in order, by name
// ("SetModified", "CloseDmxLevelsWnd", ...; a splash message as "ShowSplashScreen:" and the
// message). The panels a test builds are put in its pointers by the test.
class CFakePanelHost : public CPanelHost
{
public:
    CFakePanelHost() : m_pPrevious(pMainWnd) { pMainWnd = this; }
    ~CFakePanelHost() override { pMainWnd = m_pPrevious; }
    CFakePanelHost(const CFakePanelHost&) = delete;
    CFakePanelHost& operator=(const CFakePanelHost&) = delete;

    void SetModified() override { calls << QStringLiteral("SetModified"); }
    void UpdateActivChannels() override { calls << QStringLiteral("UpdateActivChannels"); }
    void CloseDmxLevelsWnd() override { calls << QStringLiteral("CloseDmxLevelsWnd"); }
    void CloseLiveWnd() override { calls << QStringLiteral("CloseLiveWnd"); }
    void CloseMainWnd() override { calls << QStringLiteral("CloseMainWnd"); }
    QRect AvailableGeometry() const override { return availableGeometry; }
    void ShowSplashScreen(const QString& message) override
    {
        calls << QStringLiteral("ShowSplashScreen:") + message;
    }
    void RestoreSplashScreen() override { calls << QStringLiteral("RestoreSplashScreen"); }
    void PatchChanged() override { calls << QStringLiteral("PatchChanged"); }
    void EnableWindow(bool enable) override
    {
        calls << (enable ? QStringLiteral("EnableWindow:1") : QStringLiteral("EnableWindow:0"));
    }
    void EffectStepsAdded(int row) override { calls << QStringLiteral("EffectStepsAdded:%1").arg(row); }
    void RestoreStepsLevels() override { calls << QStringLiteral("RestoreStepsLevels"); }

    int Count(const QString& call) const { return int(calls.count(call)); }

    QStringList calls;
    QRect availableGeometry{0, 0, 1440, 878};

private:
    CPanelHost* m_pPrevious;
};
