/*
 * Builds small in-memory shows for tests. CTestShow installs its show as the global pShow and
 * restores the previous one when destroyed, while Own and Patch add profiles and fixtures to it.
 * MakeTestProfile turns a line of channel codes into a one-mode profile. SaveRgbShow combines
 * these pieces to write a show file.
 */
#include "tests/support/testshow.h"

#include "model/fixture.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtmode.h"
#include "model/scene.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

// m_previous is captured in the initializer, before pShow is replaced, so nested test shows
// destroyed in reverse order put each earlier show back in turn.
CTestShow::CTestShow(int universes) : m_previous(pShow)
{
    show.InitDmxArrays(universes);
    show.SetListener(&listener);
    pShow = &show;
}

CTestShow::~CTestShow()
{
    // The show is released while it is still pShow; only after that is the previous one put back.
    show.Release();
    pShow = m_previous;
}

CFixtureProfile* CTestShow::Own(CFixtureProfile* profile)
{
    show.profileArray.append(profile);
    return profile;
}

CFixture* CTestShow::Patch(CFixtureProfile* profile, int address, int universe, int id)
{
    // An id of -2 means the next number of this test show: the first Patch gets 1, the second 2.
    // Any other id, -1 included, goes to AddFixture as given.
    CFixture* fixture = show.AddFixture(address, universe, id == -2 ? m_nextId++ : id, -1, QString(), profile,
                                        false, false, nullptr);
    fixture->selBeamArray.fill(true);
    show.UpdateShow(true);
    return fixture;
}

CFixtureProfile* MakeTestProfile(const QString& channels, int beams, bool classify)
{
    // A token is a type letter, an optional "~", an optional "@" beam list and an optional
    // "=min-max". For example, "D~@0,1=10-200" is a 16-bit dimmer on beams 0 and 1 with a 10..200
    // preset.
    static const QRegularExpression token(
        QStringLiteral("^([RGBCMYWPTDdKSX])(~?)(?:@([0-9,]*))?(?:=(\\d+)-(\\d+))?$"));
    CFixtureProfile* profile = new CFixtureProfile;
    CGTMode* mode = profile->modeArray[0];
    for (const QString& code : channels.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    {
        const QRegularExpressionMatch m = token.match(code);
        // A code the pattern rejects fails this assertion, which names the code.
        Q_ASSERT_X(m.hasMatch(), "MakeTestProfile", qPrintable(code));
        gtChannelType type = gtChannelUndef;
        switch (m.captured(1).at(0).toLatin1())
        {
        case 'R':
            type = gtChannelRed;
            break;
        case 'G':
            type = gtChannelGreen;
            break;
        case 'B':
            type = gtChannelBlue;
            break;
        case 'C':
            type = gtChannelCyan;
            break;
        case 'M':
            type = gtChannelMagenta;
            break;
        case 'Y':
            type = gtChannelYellow;
            break;
        case 'W':
            type = gtChannelWhite;
            break;
        case 'P':
            type = gtChannelPan;
            break;
        case 'T':
            type = gtChannelTilt;
            break;
        case 'D':
        case 'd':
            type = gtChannelDimmer;
            break;
        case 'K':
            type = gtChannelColorDimmer;
            break;
        case 'S':
            type = gtChannelShutter;
            break;
        // Only X reaches this branch, since the pattern admits no other letter.
        default:
            type = gtChannelGoboWheel;
            break;
        }
        CGTChannel* channel = new CGTChannel;
        channel->nType = type;
        channel->strName = code;
        // nIndex is the position in the mode, so a fine channel shifts later channels by one: "R~
        // G" gives R at 0, R fine at 1 and G at 2.
        channel->nIndex = mode->channelArray.size();
        for (const QString& beam : m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
            channel->beamArray.append(char(beam.toInt()));
        // Only capital D gets a Dimmer preset; d has the same type without one, and any range
        // given to d is ignored. With no range, the preset spans 0..255.
        if (m.captured(1) == QLatin1String("D"))
        {
            const bool range = !m.captured(4).isEmpty();
            channel->AddDimmerPreset(uchar(range ? m.captured(4).toInt() : 0),
                                     uchar(range ? m.captured(5).toInt() : 255), true);
        }
        mode->channelArray.append(channel);
        if (!m.captured(2).isEmpty())
        {
            CGTChannel* fine = new CGTChannel;
            fine->nType = type;
            fine->strName = code + QStringLiteral(" fine");
            fine->nIndex = mode->channelArray.size();
            fine->bLSB = true;
            // The pair point at each other: the coarse channel is marked MSB and holds the fine
            // channel's index, and the fine one is LSB and holds the coarse one's index.
            fine->n16BitsIndex = channel->nIndex;
            channel->bMSB = true;
            channel->n16BitsIndex = fine->nIndex;
            mode->channelArray.append(fine);
        }
    }
    // A beams value of 0 or 1 adds no positions; 2 adds (0,0) and (1,0).
    for (int b = 0; b < beams && beams >= 2; ++b)
        profile->beamPosArray.append(CGTProfile::gtBeamPos{float(b), 0.0f});
    // These run once, after every channel and beam position is in place, and classification comes
    // last, only when asked for.
    profile->UpdateChannelsPtrs();
    profile->UpdateBeamPosMax();
    if (classify)
        profile->InitChannels();
    return profile;
}

bool SaveRgbShow(const QString& path, int fixtures, const QString& sceneName)
{
    CTestShow test(4);
    CFixtureProfile* profile = test.Own(MakeTestProfile("R G B"));
    QList<CFixture*> patched;
    // Each fixture is three channels wide, so addresses run 0, 3, 6: three fixtures take channels
    // 0..8 of universe 0.
    for (int i = 0; i < fixtures; ++i)
        patched << test.Patch(profile, i * 3);
    test.show.selFixtArray = patched;
    CScene* scene = test.show.AddScene(0, sceneName);
    scene->AddStep(0, nullptr);
    // The folder is made first, so a path in a folder that does not exist yet can still be saved;
    // the result is Save's own.
    QDir().mkpath(QFileInfo(path).path());
    return test.show.Save(path);
}
