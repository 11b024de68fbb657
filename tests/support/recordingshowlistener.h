#pragma once

#include "model/showlistener.h"

#include <QStringList>

// A show listener for tests: records every report, in order, as a short text such as
// "StartPlaying(1,300)" or "LiveJump(0,Intro,Finale)" (scene names, "null" for none), and answers
// the questions from its fields.
class CRecordingShowListener : public CShowListener
{
public:
    void StartPlaying(bool program, int ms) override;
    void StopPlaying() override;
    void UpdatePlayTime(int ms) override;
    void UpdateCurStep() override;
    void UpdateCurScene() override;
    void LiveJump(bool programs, CScene* from, CScene* to) override;
    void LiveStopPlaying(bool programs, CScene* scene) override;
    void UpdateShow() override;
    void UpdateSelection() override;
    void UpdateDmxLevels() override;
    void UpdateActivChannels() override;
    void UpdateViewLevels() override;
    void StartViewPlaying() override;
    void StopViewPlaying() override;
    void SetModified() override;
    void RestoreSplashScreen() override;
    bool IsProgramsMode() const override { return bProgramsMode; }
    bool GetFixtViewParams(CFixtViewParams& params) const override;

    // The reports whose text starts with prefix.
    QStringList Calls(const QString& prefix) const;
    void Clear() { calls.clear(); }

    QStringList calls;
    bool bProgramsMode = false;
    bool bHasView = false; // GetFixtViewParams answers viewParams when set
    CFixtViewParams viewParams;
};
