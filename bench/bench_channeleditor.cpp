// The profile tab's channel row and the channel editor's presets column: building the row of a
// 128-channel mode (budget 200 ms), and one insertion into a column of 255 presets, the new row laid
// out with the others (budget 30 ms, so that a drop answers at once).
#include "bench/benchmain.h"
#include "fixtures/addfixturesdlg.h"
#include "fixtures/profilechannelswnd.h"
#include "fixtures/profilepresetswnd.h"
#include "model/fixtureprofile.h"
#include "model/gtchannel.h"
#include "model/gtpreset.h"
#include "tests/support/testshow.h"

#include <QLayout>

#include <memory>

namespace
{
// 255 presets: 254 of one value and a last one over 254..255, so that an append halves it.
CGTChannel* MakeFullChannel()
{
    auto* channel = new CGTChannel;
    channel->nType = gtChannelGoboWheel;
    for (int p = 0; p < 255; ++p)
    {
        auto* preset = new CGTPreset;
        preset->nType = gtPresetGobo;
        preset->strName = QStringLiteral("Gobo %1").arg(p + 1);
        preset->ucDmxStart = uchar(p);
        preset->ucDmxEnd = uchar(p == 254 ? 255 : p);
        preset->SetDefaultValue();
        channel->presetArray.append(preset);
    }
    return channel;
}

void BM_PresetColumnInsert(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::unique_ptr<CGTChannel> channel(MakeFullChannel());
        auto column = std::make_unique<CProfilePresetsWnd>(channel.get(), nullptr);
        column->resize(300, 60 * 256);
        column->show();
        column->layout()->activate();
        state.ResumeTiming();
        column->InsertDropPreset(-1, gtPresetGobo, QStringLiteral("New"), QString(), 0, 0, 0, QPixmap());
        column->layout()->activate();
        state.PauseTiming();
        if (channel->presetArray.size() != 256)
            state.SkipWithError("insertion refused");
        column.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PresetColumnInsert)->Unit(benchmark::kMillisecond)->Iterations(10);
void BM_ChannelRowBuild(benchmark::State& state)
{
    // 128 channels of every kind in turn, as a large moving head's mode.
    QStringList codes;
    for (int c = 0; c < 128; ++c)
        codes << QStringLiteral("X");
    std::unique_ptr<CFixtureProfile> profile(MakeTestProfile(codes.join(QLatin1Char(' ')), 0, false));
    for (int c = 0; c < 128; ++c)
        profile->GetChannel(c)->nType = gtChannelType(c % gtChannelTypeCount);
    pEditProfile = profile.get();
    QWidget tab;
    auto* row = new CProfileChannelsWnd(&tab);
    tab.resize(1400, 300);
    tab.show();
    for (auto _ : state)
    {
        row->UpdateProfile();
        row->layout()->activate();
        row->repaint();
        state.PauseTiming();
        row->ResetProfile();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    pEditProfile = nullptr;
}
BENCHMARK(BM_ChannelRowBuild)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

GT_BENCHMARK_MAIN();
