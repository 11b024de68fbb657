/*
 * Each report the show sends becomes one text line appended to calls, so a test can compare the
 * sequence it expects with what happened. The question methods answer from the public fields
 * instead and record nothing. Booleans are written as 0 or 1 and scenes by name, which keeps the
 * texts short and easy to compare.
 */
#include "tests/support/recordingshowlistener.h"

#include "model/scene.h"

namespace
{
// A null scene prints as "null", so a report about no scene still gives a visible, comparable
// field instead of an empty one.
QString Name(const CScene* scene)
{
    return scene ? scene->strName : QStringLiteral("null");
}
} // namespace

void CRecordingShowListener::StartPlaying(bool program, int ms)
{
    calls << QStringLiteral("StartPlaying(%1,%2)").arg(int(program)).arg(ms);
}

void CRecordingShowListener::StopPlaying()
{
    calls << QStringLiteral("StopPlaying()");
}

void CRecordingShowListener::UpdatePlayTime(int ms)
{
    calls << QStringLiteral("UpdatePlayTime(%1)").arg(ms);
}

void CRecordingShowListener::UpdateCurStep()
{
    calls << QStringLiteral("UpdateCurStep()");
}

void CRecordingShowListener::UpdateCurScene()
{
    calls << QStringLiteral("UpdateCurScene()");
}

void CRecordingShowListener::LiveJump(bool programs, CScene* from, CScene* to)
{
    // The two-string arg fills %2 and %3 in one pass, so a scene name that itself holds "%3" is
    // not substituted a second time.
    calls << QStringLiteral("LiveJump(%1,%2,%3)").arg(int(programs)).arg(Name(from), Name(to));
}

void CRecordingShowListener::LiveStopPlaying(bool programs, CScene* scene)
{
    calls << QStringLiteral("LiveStopPlaying(%1,%2)").arg(int(programs)).arg(Name(scene));
}

void CRecordingShowListener::UpdateShow()
{
    calls << QStringLiteral("UpdateShow()");
}

void CRecordingShowListener::UpdateSelection()
{
    calls << QStringLiteral("UpdateSelection()");
}

void CRecordingShowListener::UpdateDmxLevels()
{
    calls << QStringLiteral("UpdateDmxLevels()");
}

void CRecordingShowListener::UpdateActivChannels()
{
    calls << QStringLiteral("UpdateActivChannels()");
}

void CRecordingShowListener::UpdateViewLevels()
{
    calls << QStringLiteral("UpdateViewLevels()");
}

void CRecordingShowListener::StartViewPlaying()
{
    calls << QStringLiteral("StartViewPlaying()");
}

void CRecordingShowListener::StopViewPlaying()
{
    calls << QStringLiteral("StopViewPlaying()");
}

void CRecordingShowListener::SetModified()
{
    calls << QStringLiteral("SetModified()");
}

void CRecordingShowListener::RestoreSplashScreen()
{
    calls << QStringLiteral("RestoreSplashScreen()");
}

bool CRecordingShowListener::GetFixtViewParams(CFixtViewParams& params) const
{
    // When no view is set, params is left untouched and the caller's own values survive the false
    // answer.
    if (bHasView)
        params = viewParams;
    return bHasView;
}

QStringList CRecordingShowListener::Calls(const QString& prefix) const
{
    QStringList found;
    // The match is on the start of the text, so Calls("StartPlaying(1") picks only program starts
    // and Calls("Update") picks every Update report, each in recorded order.
    for (const QString& call : calls)
    {
        if (call.startsWith(prefix))
            found << call;
    }
    return found;
}
