// The media effect editor with no video back end, with a scripted one and with the real decoder:
// defaults, the kind by suffix, playing, pausing, seeking by the slider and recording a video into
// frames.
#include "base/picturenames.h"
#include "effects/mediaeffectwnd.h"
#include "effects/pictureviewer.h"
#include "effects/trichropreviewwnd.h"
#include "effects/videosource.h"
#include "tests/effects/mediarig.h"
#include "tests/effects/videoclips.h"
#include "tests/support/scriptedprompt.h"
#include "tests/support/testfiles.h"
#include "widgets/sliderctrl.h"
#include "widgets/timewidget.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <csignal>

namespace
{
// A picture's time in its colour (red the high byte, green the low), and back.
QRgb TimeColour(qint64 ms)
{
    return qRgb(int(ms >> 8) & 0xff, int(ms) & 0xff, 90);
}

qint64 TimeOfColour(int red, int green)
{
    return qint64(red) * 256 + green;
}

// A video that plays whatever it is told and shows pictures of 192 x 108 whose colour says their
// time; its position is the test's, and each seek is answered when the test says where it landed.
class CScriptedVideo : public CVideoSource
{
public:
    bool IsAvailable() const override { return !bFailed; }
    void Load(const QString& path) override
    {
        loaded << path;
        bFailed = false;
    }
    void Play() override
    {
        calls << "play";
        bRunning = true;
    }
    void Pause() override
    {
        calls << "pause";
        bRunning = false;
    }
    void Stop() override
    {
        calls << "stop";
        bRunning = false;
    }
    qint64 Position() const override { return position; }
    qint64 Duration() const override { return 40000; }
    void SetPosition(qint64 ms) override { seeks << ms; }
    QImage CurrentFrame() const override
    {
        if (pictureMs < 0)
            return QImage();
        QImage image(192, 108, QImage::Format_RGB32);
        image.fill(TimeColour(pictureMs));
        return image;
    }

    // The picture at `ms` on view: one met on a seek's way, or played on. As from the decoder, the
    // picture comes first, then its position.
    void Show(qint64 ms)
    {
        pictureMs = ms;
        emit frameChanged();
        position = ms;
        emit positionChanged(ms);
    }
    // The oldest seek not answered yet landed on the picture at `ms`: its position comes first.
    void Land(qint64 ms)
    {
        Show(ms);
        emit seekAnswered();
    }
    // The clock alone moves, with no new picture: the video's end.
    void MoveClock(qint64 ms)
    {
        position = ms;
        emit positionChanged(ms);
    }

    QStringList loaded;
    QStringList calls;
    QList<qint64> seeks;
    qint64 position = 1234;
    qint64 pictureMs = 1234; // -1: no picture yet
    bool bFailed = false;
    bool bRunning = false; // played, and not paused or stopped since
};

// The scripted video played as the decoder plays a clip whose n-th picture lies at n x `frameUs`
// microseconds (in whole ms), up to `endMs` (0: no end in sight): at each tick the clock moves on
// while the video runs, and every picture that fell due shows in turn before the editor's tick,
// also after a late tick, whose pictures wait in the pipe meanwhile.
struct CPlayedClip
{
    CScriptedVideo* video = nullptr;
    CMediaEffectWnd* editor = nullptr;
    qint64 frameUs = 40000;
    qint64 endMs = 0;
    qint64 clock = 0;
    int answered = 0; // the seeks answered so far

    qint64 PictureMs(qint64 n) const { return n * frameUs / 1000; }
    // The picture on view at `ms`: the last one at or before it.
    qint64 PictureAt(qint64 ms) const
    {
        qint64 n = ms * 1000 / frameUs;
        while (PictureMs(n + 1) <= ms)
            ++n;
        while (n > 0 && PictureMs(n) > ms)
            --n;
        return PictureMs(n);
    }
    void Tick(int ms)
    {
        if (video->bRunning)
        {
            for (qint64 n = clock * 1000 / frameUs; PictureMs(n) <= clock + ms; ++n)
                if (PictureMs(n) > clock && (endMs == 0 || PictureMs(n) < endMs))
                    video->Show(PictureMs(n));
            clock += ms;
        }
        editor->OnTimer(ms);
    }
    // Each seek asked lands, in turn, on the picture at or before its time; the clock goes on from
    // the last.
    void LandSeeks()
    {
        for (; answered < video->seeks.size(); ++answered)
        {
            clock = PictureAt(video->seeks[answered]);
            video->Land(clock);
        }
    }
};

// The times of the frames a recording made, read from their colours.
QList<qint64> RecordedTimes(const CEffectGenerator& generator)
{
    QList<qint64> times;
    const CColorEffectFixture* pixel = generator.colorFixtArray.value(0);
    for (int step = 0; pixel && step < generator.nSteps; ++step)
        times << TimeOfColour(uchar(pixel->outRedArray[step]), uchar(pixel->outGreenArray[step]));
    return times;
}

// "0-120,400,33" is 0, 40, 80, 120, 400, 33: a span goes in steps of 40 ms.
QList<qint64> Times(const QString& list)
{
    QList<qint64> times;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
    {
        const QStringList span = item.split(QLatin1Char('-'));
        for (qint64 ms = span.first().toLongLong(); ms <= span.last().toLongLong(); ms += 40)
            times << ms;
    }
    return times;
}

bool SameIcon(const QIcon& icon, const char* path)
{
    return icon.pixmap(24, 24).toImage() == QIcon(QString::fromLatin1(path)).pixmap(24, 24).toImage();
}
} // namespace

class TestMediaEffectWnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<CMediaRig> rig;
    std::unique_ptr<CScriptedPrompt> prompt;
    CScriptedVideo* video = nullptr; // owned by the editor
    bool decoder = false;            // the real decoder in place of the scripted video

    std::unique_ptr<CMediaEffectWnd> Editor(bool scripted)
    {
        if (decoder)
            CVideoSource::SetFactory(
                [] {
                    return std::make_unique<CDecoderVideoSource>(CDecoderVideoSource::DefaultProgram(),
                                                                 20000);
                });
        else if (scripted)
            CVideoSource::SetFactory(
                [this]
                {
                    auto source = std::make_unique<CScriptedVideo>();
                    video = source.get();
                    return std::unique_ptr<CVideoSource>(std::move(source));
                });
        else
            CVideoSource::SetFactory([] { return std::unique_ptr<CVideoSource>(new CNoVideoSource); });
        return std::make_unique<CMediaEffectWnd>(&rig->generator, rig->pMatrix, false);
    }

    void OpenFile(CMediaEffectWnd* editor, const QString& path)
    {
        prompt->Answer(path);
        editor->pOpenAction->trigger();
    }

    // The editor on the real decoder, shown at a size that holds the whole view; null when the
    // window does not show.
    std::unique_ptr<CMediaEffectWnd> ShownDecoderEditor()
    {
        decoder = true;
        auto editor = Editor(false);
        editor->resize(1000, 500);
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor.get()))
            return nullptr;
        return editor;
    }

    // The editor shown and active (its slider takes the keys once clicked), with a scripted video
    // of `duration` ms open; null when the window does not become active.
    std::unique_ptr<CMediaEffectWnd> ActiveEditorWithVideo(qint64 duration)
    {
        auto editor = Editor(true);
        editor->resize(1000, 500);
        editor->show();
        editor->activateWindow();
        if (!QTest::qWaitForWindowActive(editor.get()))
            return nullptr;
        OpenFile(editor.get(), rig->Write("Media/clip.avi", "x"));
        emit video->durationChanged(duration);
        return editor;
    }

    // The editor recording a scripted clip of 25 pictures a second from its first picture.
    std::unique_ptr<CMediaEffectWnd> RecordingFromTheStart(CPlayedClip& clip)
    {
        auto editor = Editor(true);
        OpenFile(editor.get(), rig->Write("Media/clip.avi", "x"));
        clip = CPlayedClip{video, editor.get(), 40000};
        video->Show(0);
        editor->pRecordAction->trigger();
        return editor;
    }

    // A click on the action's toolbar button.
    static void ClickAction(CMediaEffectWnd* editor, QAction* action)
    {
        QWidget* button = editor->pToolBar->widgetForAction(action);
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Where on the slider's groove the slider means `value`, and its handle now.
    static QPoint SliderPoint(QSlider* slider, qint64 value, QRect* handleRect = nullptr)
    {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        const QRect handle =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
        const QRect groove =
            slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider);
        const int span = groove.width() - handle.width();
        const int x = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), int(value), span);
        if (handleRect)
            *handleRect = handle;
        return QPoint(x, handle.center().y());
    }

    // The slider's handle pressed, dragged to where the slider means `value`, and released.
    static void DragSlider(QSlider* slider, qint64 value)
    {
        QRect handle;
        const int x = SliderPoint(slider, value, &handle).x();
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle.center());
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(slider, QPoint(handle.center().x() + (x - handle.center().x()) * step / 4,
                                            handle.center().y()));
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, QPoint(x, handle.center().y()));
    }

private slots:
    void init()
    {
        rig = std::make_unique<CMediaRig>(4, 2);
        prompt = std::make_unique<CScriptedPrompt>();
    }
    void cleanup()
    {
        decoder = false;
        CVideoSource::SetFactory(nullptr);
        prompt.reset();
        rig.reset();
    }

    void startsEmpty()
    {
        auto editor = Editor(false);
        QVERIFY(editor->pOpenAction->isEnabled());
        QVERIFY(!editor->pPlayAction->isEnabled());
        QVERIFY(!editor->pRecordAction->isEnabled());
        QVERIFY(!editor->pStopAction->isEnabled());
        QCOMPARE(editor->pSpeedCtrl->pSpinBox->value(), 8);
        QCOMPARE(editor->pIntensityCtrl->pSpinBox->value(), 100);
        QCOMPARE(editor->pSaturationCtrl->pSpinBox->value(), 0);
        QCOMPARE(editor->pEffect->nMediaKind, 0);
        QVERIFY(editor->pPictureViewer->strPicture.isEmpty());
        QCOMPARE(rig->generator.nSteps, 0);

        // A cancelled dialog changes nothing.
        editor->pOpenAction->trigger();
        QCOMPARE(prompt->asked().size(), 1);
        QCOMPARE(prompt->asked().first().title, QStringLiteral("Open media"));
        QCOMPARE(prompt->asked().first().dir, rig->dir.path() + QStringLiteral("/Media"));
        QVERIFY(editor->pEffect->strPath.isEmpty());
    }

    void suffixDecidesTheKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("scripted");
        QTest::newRow("AVI") << "Media/clip.AVI" << 2 << true;
        QTest::newRow("avi without video") << "Media/clip.avi" << 2 << false;
        QTest::newRow("gif") << "Media/anim.gif" << 1 << false;
        QTest::newRow("jpeg") << "Media/photo.jpeg" << 0 << false;
        QTest::newRow("png") << "Media/photo.png" << 0 << true;
    }

    void suffixDecidesTheKind()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(bool, scripted);
        auto editor = Editor(scripted);
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(qRgb(1, 2, 3));
        QByteArray bytes = CMediaRig::Greys(3);
        if (kind == 0)
        {
            const QString path = rig->dir.filePath(name);
            QDir().mkpath(QFileInfo(path).path());
            QVERIFY(picture.save(path, "PNG"));
        }
        else
            rig->Write(name, bytes);
        OpenFile(editor.get(), rig->dir.filePath(name));
        QCOMPARE(editor->pEffect->nMediaKind, kind);
        const QWidget* viewers[3] = {editor->pPictureViewer, editor->pGifLabel, editor->pVideoPlayer};
        for (int k = 0; k < 3; ++k)
            QCOMPARE(viewers[k]->isVisibleTo(editor.get()), k == kind);
        QCOMPARE(editor->pPlayAction->isEnabled(), kind == 2 && scripted);
        QCOMPARE(editor->pRecordAction->isEnabled(), kind == 2 && scripted);
        QVERIFY(!editor->pStopAction->isEnabled());
        // A picture gives one frame, a GIF its frames but the last; a video none until recorded.
        QCOMPARE(rig->generator.nSteps, kind == 0 ? 1 : kind == 1 ? 2 : 0);
        if (kind == 2 && scripted)
            QCOMPARE(video->loaded, QStringList({rig->dir.filePath(name)}));
    }

    // A recording goes by the video's time: from where it starts, a picture for each 40 ms the
    // video advances, the one on view at that mark, as the pictures come, however the ticks fall.
    // While the picture does not move, nothing is taken; a seek starts the count again where it
    // lands; at the end, the last picture fills the marks it was shown through. The script: ticks
    // ("25x40" is forty of 25 ms), a click on Play ("pause", "play"), a key to the seek slider
    // ("pageup" 2 s, "left" 0.5 s) and the seeks answered ("land"), the video going back by itself
    // ("back:MS"), its end ("end:MS").
    void recordingKeepsTheVideosTime_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("frameUs");
        QTest::addColumn<qint64>("endMs");
        QTest::addColumn<QString>("taken");
        QTest::newRow("25 a second, steady ticks") << "25x40" << qint64(40000) << qint64(0) << "0-1000";
        QTest::newRow("25 a second, late ticks of 60 and 90 ms")
            << "25x4,60,25x3,90,25x4,60,90,25x17" << qint64(40000) << qint64(0) << "0-1000";
        QTest::newRow("50 a second") << "25x40" << qint64(20000) << qint64(0) << "0-1000";
        // Pictures at 0, 33, 66, 100 ... 600 (on a mark), 633 ... 967, 1001; the end lies 1 ms
        // after the mark 1000, which is not taken: its 40 ms run past the end.
        QTest::newRow("29.97 a second, to its end") << "25x41,end:1001" << qint64(33367) << qint64(1001)
                                                    << "0,33,66,100,133,200,233,266,300,333,400,433,467,500,"
                                                       "533,600,633,667,700,734,800,834,867,900,934";
        // The last picture (900) shows until the end at 1000: the marks 920 and 960 take it.
        QTest::newRow("10 a second, to its end") << "25x40,end:1000" << qint64(100000) << qint64(1000)
                                                 << "0,0,0,100,100,200,200,200,300,300,400,400,400,500,500,"
                                                    "600,600,600,700,700,800,800,800,900,900";
        QTest::newRow("paused for 2 s")
            << "25x20,pause,25x80,play,25x20" << qint64(40000) << qint64(0) << "0-1000";
        QTest::newRow("a jump forward of 2 s")
            << "25x16,pageup,land,25x24" << qint64(40000) << qint64(0) << "0-400,2400-3000";
        QTest::newRow("a jump back of 1 s")
            << "25x56,left,left,land,25x24" << qint64(40000) << qint64(0) << "0-1400,400-1000";
        QTest::newRow("the video back by itself")
            << "25x20,back:200,25x10" << qint64(40000) << qint64(0) << "0-480,200-440";
    }

    void recordingKeepsTheVideosTime()
    {
        QFETCH(QString, script);
        QFETCH(qint64, frameUs);
        QFETCH(qint64, endMs);
        QFETCH(QString, taken);
        auto editor = ActiveEditorWithVideo(20000);
        QVERIFY(editor);
        CPlayedClip clip{video, editor.get(), frameUs, endMs};
        video->Show(0);
        // The slider takes the keys once its handle is clicked, which seeks nowhere.
        QSlider* slider = editor->pSeekSlider;
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, SliderPoint(slider, 0));
        QCOMPARE(QApplication::focusWidget(), slider);
        QVERIFY(video->seeks.isEmpty());
        ClickAction(editor.get(), editor->pRecordAction);
        QVERIFY(editor->bRecording);
        for (const QString& word : script.split(QLatin1Char(',')))
        {
            const QStringList parts = word.split(QLatin1Char(':'));
            if (word == QLatin1String("pause") || word == QLatin1String("play"))
                ClickAction(editor.get(), editor->pPlayAction);
            else if (word == QLatin1String("pageup"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
            else if (word == QLatin1String("left"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
            else if (word == QLatin1String("land"))
                clip.LandSeeks();
            else if (parts.first() == QLatin1String("back"))
            {
                clip.clock = parts.last().toLongLong();
                video->Show(clip.PictureAt(clip.clock));
            }
            else if (parts.first() == QLatin1String("end"))
            {
                video->MoveClock(parts.last().toLongLong());
                emit video->finished();
            }
            else
            {
                const QStringList ticks = word.split(QLatin1Char('x'));
                for (int i = 0; i < ticks.value(1, QStringLiteral("1")).toInt(); ++i)
                    clip.Tick(ticks.first().toInt());
            }
        }
        QCOMPARE(editor->bRecording, endMs == 0);
        if (editor->bRecording)
            ClickAction(editor.get(), editor->pStopAction);
        QVERIFY(!editor->bRecording);
        QCOMPARE(RecordedTimes(rig->generator), Times(taken));
    }

    // Recording a second time right after a stop starts where the stop lands, at the start, not on
    // the picture the stop left: the video answers the stop first.
    void recordingAfterAStopStartsAtTheStart()
    {
        CPlayedClip clip;
        auto editor = RecordingFromTheStart(clip);
        for (int i = 0; i < 20; ++i)
            clip.Tick(25);
        editor->pStopAction->trigger();
        editor->pRecordAction->trigger();
        QCOMPARE(video->calls, QStringList({"play", "stop", "play"}));
        // The picture the stop left, then the start's.
        video->Show(520);
        clip.clock = 0;
        video->Land(0);
        for (int i = 0; i < 4; ++i)
            clip.Tick(25);
        editor->pStopAction->trigger();
        QCOMPARE(RecordedTimes(rig->generator), Times("0-80"));
    }

    void recordsEachPictureUntil750()
    {
        CPlayedClip clip;
        auto editor = RecordingFromTheStart(clip);
        QVERIFY(editor->bPlaying && editor->bRecording);
        QVERIFY(editor->pRecordAction->isChecked());
        QVERIFY(editor->pStopAction->isEnabled());
        QCOMPARE(video->calls, QStringList({"play"}));
        for (int i = 0; i < 4; ++i)
            clip.Tick(25);
        QCOMPARE(editor->pEffect->imageArray.size(), 3);
        QCOMPARE(editor->pEffect->imageArray.first().size(), QSize(4, 2));
        QCOMPARE(editor->pTimeWidget->nTime, 80);
        for (int i = 4; i < 1500 && editor->bRecording; ++i)
            clip.Tick(25);
        // Stopped by itself at the 750th picture, 30 s of video: 40 ms frames from the first one.
        QVERIFY(!editor->bRecording && !editor->bPlaying);
        QCOMPARE(rig->generator.nSteps, 750);
        QCOMPARE(RecordedTimes(rig->generator), Times("0-29960"));
        QVERIFY(editor->pEffect->imageArray.isEmpty());
        QCOMPARE(editor->pEffect->nStepTime, 40);
        QCOMPARE(editor->pSpeedCtrl->pSpinBox->value(), 10);
        QCOMPARE(editor->pPreviewWnd->nStepTime, 40);
        QCOMPARE(editor->pPreviewWnd->nCurFrame, 0);
        QVERIFY(editor->pPreviewWnd->bPlaying);
        QVERIFY(!editor->pRecordAction->isChecked());
        QVERIFY(!editor->pStopAction->isEnabled());
        // The clock shows the start once the stop is answered there.
        video->Land(0);
        editor->OnTimer(25);
        QCOMPARE(editor->pTimeWidget->nTime, 0);
    }

    // The seek slider as the user works it: a middle click jumps the handle and the video goes
    // there, and so does a drag. Until the video answers every seek asked, the pictures met on the
    // way and the one landed on leave the handle where the user put it; then the handle goes where
    // the picture is, near the time asked or, in a clip of few pictures a second, well before it,
    // and playing on moves it from there, without seeking. A video opened again answers none of
    // the seeks asked before.
    void seekSliderGoesWhereThePictureIs_data()
    {
        QTest::addColumn<int>("shortMs"); // how far before the time asked the seek lands
        QTest::newRow("25 pictures a second") << 20;
        QTest::newRow("2 pictures a second") << 250;
        QTest::newRow("a slide every 4 s") << 3000;
    }

    void seekSliderGoesWhereThePictureIs()
    {
        QFETCH(int, shortMs);
        auto editor = Editor(true);
        editor->resize(1000, 500);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        OpenFile(editor.get(), rig->Write("Media/clip.avi", "x"));
        emit video->durationChanged(40000);
        QSlider* slider = editor->pSeekSlider;
        QTest::mouseClick(slider, Qt::MiddleButton, Qt::NoModifier, SliderPoint(slider, 30000));
        const int asked = slider->value();
        QVERIFY2(qAbs(asked - 30000) < 1000, qPrintable(QString::number(asked)));
        QCOMPARE(video->seeks, QList<qint64>({asked}));
        const int landed = asked - shortMs;
        for (qint64 onTheWay : {2000, 11000, landed})
        {
            video->Show(onTheWay);
            QCOMPARE(slider->value(), asked);
        }
        emit video->seekAnswered();
        QCOMPARE(slider->value(), landed);
        video->Show(landed + 100);
        QCOMPARE(slider->value(), landed + 100);
        QCOMPARE(video->seeks.size(), 1);

        // A drag asks a seek at each move: the handle waits for the answer to the last.
        DragSlider(slider, 10000);
        const int dragged = slider->value();
        QVERIFY(qAbs(dragged - 10000) < 1000);
        QCOMPARE(video->seeks.last(), qint64(dragged));
        const int seeks = video->seeks.size();
        QVERIFY(seeks > 2);
        for (int seek = 2; seek < seeks; ++seek)
            video->Land(5000);
        QCOMPARE(slider->value(), dragged);
        video->Land(dragged - shortMs);
        QCOMPARE(slider->value(), dragged - shortMs);
        // A duration that comes later moves nothing.
        emit video->durationChanged(5000);
        QCOMPARE(video->seeks.size(), seeks);

        // Opened again while a seek waits: the pictures of the new video move the handle.
        QTest::mouseClick(slider, Qt::MiddleButton, Qt::NoModifier, SliderPoint(slider, 4000));
        QCOMPARE(video->seeks.size(), seeks + 1);
        OpenFile(editor.get(), rig->Write("Media/other.avi", "x"));
        emit video->durationChanged(40000);
        video->Show(700);
        QCOMPARE(slider->value(), 700);
    }

    // A click on the groove and the arrow keys move the video by a step that shows: a tenth of the
    // clip for a click (a second at least), a quarter of that for a key (a second at most).
    void seekSliderStepsShow_data()
    {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::newRow("a minute") << qint64(60000) << 6000 << 1000;
        QTest::newRow("four seconds") << qint64(4000) << 1000 << 250;
    }

    void seekSliderStepsShow()
    {
        QFETCH(qint64, duration);
        QFETCH(int, page);
        QFETCH(int, key);
        auto editor = ActiveEditorWithVideo(duration);
        QVERIFY(editor);
        QSlider* slider = editor->pSeekSlider;
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, SliderPoint(slider, duration * 3 / 4));
        QCOMPARE(video->seeks, QList<qint64>({page}));
        QCOMPARE(QApplication::focusWidget(), slider);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(video->seeks, QList<qint64>({page, page + key, page + 2 * key, page + key}));
        QCOMPARE(slider->value(), page + key);
    }

    // In a clip of two pictures a second a key's step lands on an earlier picture than asked, and the
    // handle goes there: the next step forward goes on from the time asked, so the keys still move
    // through the clip (from the handle, each would come back to the same picture); a step back goes
    // from the picture on view.
    void seekSliderStepsPastPicturesLandedShort()
    {
        auto editor = ActiveEditorWithVideo(2000);
        QVERIFY(editor);
        QSlider* slider = editor->pSeekSlider;
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, SliderPoint(slider, 1500));
        video->Land(1000);
        QCOMPARE(QApplication::focusWidget(), slider);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        video->Land(1000);
        QCOMPARE(slider->value(), 1000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        video->Land(1500);
        QCOMPARE(slider->value(), 1500);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        video->Land(1000);
        QCOMPARE(video->seeks, QList<qint64>({1000, 1250, 1500, 1250}));
        QCOMPARE(slider->value(), 1000);
    }

    void playPausesAndResumes()
    {
        auto editor = Editor(true);
        OpenFile(editor.get(), rig->Write("Media/clip.avi", "x"));
        editor->pPlayAction->trigger();
        QVERIFY(SameIcon(editor->pPlayAction->icon(), GTPictures::Pause));
        editor->pPlayAction->trigger();
        QVERIFY(editor->bPaused);
        QVERIFY(SameIcon(editor->pPlayAction->icon(), GTPictures::Play));
        editor->pPlayAction->trigger();
        QVERIFY(!editor->bPaused);
        QVERIFY(SameIcon(editor->pPlayAction->icon(), GTPictures::Pause));
        // Record keeps the running video running.
        editor->pRecordAction->trigger();
        QCOMPARE(video->calls, QStringList({"play", "pause", "play"}));
        QVERIFY(editor->bRecording && !editor->bPaused);
    }

    void recordWhileStoppedStartsAndClears()
    {
        auto editor = Editor(true);
        OpenFile(editor.get(), rig->Write("Media/clip.avi", "x"));
        editor->pEffect->imageArray << QImage(4, 2, QImage::Format_RGB32);
        editor->pRecordAction->trigger();
        QVERIFY(editor->bPlaying);
        // Only the picture on view, taken as the recording starts.
        QCOMPARE(editor->pEffect->imageArray.size(), 1);
        QCOMPARE(editor->pEffect->imageArray.first().pixel(0, 0), TimeColour(1234));
    }

    void stopWithNothingRecordedKeepsTheFrames()
    {
        auto editor = Editor(true);
        OpenFile(editor.get(), rig->Write("Media/anim.gif", CMediaRig::Greys(4)));
        QCOMPARE(rig->generator.nSteps, 3);
        OpenFile(editor.get(), rig->Write("Media/clip.avi", "x"));
        QCOMPARE(rig->generator.nSteps, 3);
        // Before the video's first picture, nothing is on view to take.
        video->pictureMs = -1;
        editor->pRecordAction->trigger();
        editor->pStopAction->trigger();
        QVERIFY(!editor->bRecording);
        QCOMPARE(rig->generator.nSteps, 3);
        QCOMPARE(uchar(rig->generator.colorFixtArray[0]->outRedArray[2]), uchar(60));
    }

    void unplayableVideoStopsAndDisables()
    {
        CPlayedClip clip;
        auto editor = RecordingFromTheStart(clip);
        for (int i = 0; i < 4; ++i)
            clip.Tick(25);
        video->bFailed = true;
        emit video->availabilityChanged();
        QVERIFY(!editor->bPlaying && !editor->bRecording);
        QCOMPARE(rig->generator.nSteps, 3);
        QVERIFY(!editor->pPlayAction->isEnabled());
        QVERIFY(!editor->pRecordAction->isEnabled());
        QVERIFY(!editor->pStopAction->isEnabled());
    }

    void goodVideoAfterAnUnplayableOnePlays()
    {
        auto editor = Editor(true);
        OpenFile(editor.get(), rig->Write("Media/bad.avi", "x"));
        video->bFailed = true;
        emit video->availabilityChanged();
        QVERIFY(!editor->pPlayAction->isEnabled());
        OpenFile(editor.get(), rig->Write("Media/good.avi", "x"));
        QVERIFY(editor->pPlayAction->isEnabled());
        QVERIFY(editor->pRecordAction->isEnabled());
    }

    // Whatever becomes of the decoder, the editor shows the video as unplayable, keeps what was
    // recorded up to then, and this process goes on. A damaged file says so as it opens.
    void decoderFailureMakesTheVideoUnplayable_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("damaged file opened") << true;
        QTest::newRow("decoder killed while recording") << false;
    }

    void decoderFailureMakesTheVideoUnplayable()
    {
        QFETCH(bool, damaged);
        decoder = true;
        auto editor = Editor(false);
        const QByteArray clip = ReadFileBytes(VideoClips::Path(damaged ? "damaged.avi" : "wide.avi"));
        QVERIFY(!clip.isEmpty());
        // Two frames from a GIF, kept until a recording ends.
        OpenFile(editor.get(), rig->Write("Media/anim.gif", CMediaRig::Greys(3)));
        if (damaged)
        {
            // A good video before: its duration does not stay on the slider.
            OpenFile(editor.get(), rig->Write("Media/good.avi", ReadFileBytes(VideoClips::Path("h264.avi"))));
            QTRY_VERIFY_WITH_TIMEOUT(editor->pSeekSlider->maximum() > 0, 20000);
        }
        // Twenty seconds of video: it does not end while it is recorded.
        OpenFile(editor.get(), rig->Write("Media/clip.avi", clip));
        auto* source = static_cast<CDecoderVideoSource*>(editor->pVideoSource.get());
        if (!damaged)
        {
            QTRY_VERIFY_WITH_TIMEOUT(!source->CurrentFrame().isNull(), 20000);
            editor->pRecordAction->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(editor->pEffect->imageArray.size() >= 3, 20000);
            QCOMPARE(::kill(pid_t(source->ProcessId()), SIGKILL), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!editor->pPlayAction->isEnabled(), 20000);
        QVERIFY(!source->IsAvailable());
        QVERIFY(!editor->pRecordAction->isEnabled());
        QVERIFY(!editor->pStopAction->isEnabled());
        QVERIFY(!editor->bPlaying && !editor->bRecording);
        // The GIF's frames stay; the pictures recorded replace them.
        if (damaged)
        {
            QCOMPARE(rig->generator.nSteps, 2);
            QCOMPARE(editor->pSeekSlider->maximum(), 0);
        }
        else
            QVERIFY(rig->generator.nSteps >= 3);
        // The view says so.
        editor->pVideoPlayer->resize(398, 300);
        const QImage view = editor->pVideoPlayer->grab().toImage();
        bool text = false;
        for (int y = 0; y < view.height() && !text; ++y)
            for (int x = 0; x < view.width() && !text; ++x)
                text = qGray(view.pixel(x, y)) > 100;
        QVERIFY(text);
    }

    // A clip in an accented folder, through the real decoder and the user's mouse: its first
    // picture shows at open, the slider seeks while paused and while playing, Play pauses, and the
    // video plays to its end, where the editor stops.
    void realVideoPlaysSeeksAndEnds()
    {
        using namespace VideoClips;
        auto editor = ShownDecoderEditor();
        QVERIFY(editor);
        OpenFile(editor.get(), rig->Write(QStringLiteral("Media/Vid\u00e9os/clip.avi"),
                                          ReadFileBytes(Path("mjpeg444.avi"))));
        CVideoSource* source = editor->pVideoSource.get();
        auto shows = [&](int segment)
        {
            const QImage view = editor->pVideoPlayer->grab().toImage();
            return Near(Centre(view), SegmentColour(segment));
        };

        // The first picture, before any Play.
        QTRY_VERIFY_WITH_TIMEOUT(!source->CurrentFrame().isNull(), 20000);
        QTRY_VERIFY(shows(0));
        QTRY_COMPARE(editor->pSeekSlider->maximum(), int(DurationMs));
        QVERIFY(editor->pPlayAction->isEnabled());

        // Paused: the slider dragged to the yellow part shows it.
        DragSlider(editor->pSeekSlider, SegmentMiddleMs(1));
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(source->Position() - SegmentMiddleMs(1)) < 80, 20000);
        QTRY_VERIFY(shows(1));
        QVERIFY(!editor->bPlaying);

        // Playing, then dragged to the red part: it plays on from there.
        ClickAction(editor.get(), editor->pPlayAction);
        QVERIFY(editor->bPlaying && !editor->bPaused);
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() > SegmentMiddleMs(1) + 100, 20000);
        DragSlider(editor->pSeekSlider, SegmentMiddleMs(5));
        QTRY_VERIFY_WITH_TIMEOUT(source->Position() >= SegmentMiddleMs(5) - 80, 20000);
        QVERIFY(source->Position() < SegmentMiddleMs(6));

        // Paused, it stays where it is.
        ClickAction(editor.get(), editor->pPlayAction);
        QVERIFY(editor->bPaused);
        QTest::qWait(300);
        const qint64 paused = source->Position();
        QTest::qWait(500);
        QCOMPARE(source->Position(), paused);
        QVERIFY(shows(paused / SegmentMs));

        // Played to its end, the editor stops, and the first picture is back.
        ClickAction(editor.get(), editor->pPlayAction);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->bPlaying, 20000);
        QVERIFY(!editor->pStopAction->isEnabled());
        QVERIFY(SameIcon(editor->pPlayAction->icon(), GTPictures::Play));
        QTRY_VERIFY_WITH_TIMEOUT(shows(0), 20000);
        QVERIFY(source->IsAvailable());
    }

    // A clip of 25 pictures a second whose pictures carry their number n in their colour (red
    // 10 x (n mod 25), green 30 x (n / 25)), recorded whole through the real decoder while the
    // editor gets the main window's tick of 25 ms: each picture once, in order, a frame of 40 ms
    // each, 2 s of frames for 2 s of video.
    void realVideoRecordsEachPictureOnce()
    {
        using namespace VideoClips;
        auto editor = ShownDecoderEditor();
        QVERIFY(editor);
        OpenFile(editor.get(), rig->Write("Media/numbered.avi", ReadFileBytes(Path("numbered.avi"))));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->pVideoSource->CurrentFrame().isNull(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(editor->pSeekSlider->maximum(), 2000, 20000);
        QElapsedTimer tickClock;
        tickClock.start();
        QTimer tick;
        connect(&tick, &QTimer::timeout, editor.get(), [&] { editor->OnTimer(int(tickClock.restart())); });
        tick.start(25);
        ClickAction(editor.get(), editor->pRecordAction);
        QVERIFY(editor->bRecording);
        QTRY_VERIFY_WITH_TIMEOUT(!editor->bRecording, 20000);
        tick.stop();
        QCOMPARE(rig->generator.nSteps, 50);
        QCOMPARE(editor->pEffect->nStepTime, 40);
        const CColorEffectFixture* pixel = rig->generator.colorFixtArray.value(0);
        for (int n = 0; n < 50; ++n)
        {
            const QRgb frame = qRgb(uchar(pixel->outRedArray[n]), uchar(pixel->outGreenArray[n]),
                                    uchar(pixel->outBlueArray[n]));
            QVERIFY2(Near(frame, qRgb(10 * (n % 25), 30 * (n / 25), 128), 4),
                     qPrintable(QStringLiteral("frame %1: %2").arg(n).arg(Describe(frame))));
        }
    }

    // Pixels 64:45 wide (a PAL clip flagged 16:9) show 16:9 in the view: 398 wide, 224 high,
    // between black bars, where stretched over the view or taken square it would be far higher.
    void videoKeepsItsShape()
    {
        auto editor = ShownDecoderEditor();
        QVERIFY(editor);
        OpenFile(editor.get(),
                 rig->Write("Media/pal.avi", ReadFileBytes(VideoClips::Path("anamorphic.avi"))));
        QTRY_VERIFY_WITH_TIMEOUT(!editor->pVideoSource->CurrentFrame().isNull(), 20000);
        const QImage view = editor->pVideoPlayer->grab().toImage();
        QVERIFY(view.height() > 300);
        int top = -1, bottom = -1;
        for (int y = 0; y < view.height(); ++y)
            if (qGray(view.pixel(view.width() / 2, y)) > 10)
            {
                top = top < 0 ? y : top;
                bottom = y;
            }
        QCOMPARE(view.width(), 398);
        QVERIFY2(qAbs(bottom - top + 1 - 224) <= 2,
                 qPrintable(QStringLiteral("%1 to %2").arg(top).arg(bottom)));
        QVERIFY(qAbs(top - (view.height() - 1 - bottom)) <= 1);
    }

    // The decoder goes, reaped, with its video: at the next file, at a picture, with the editor.
    void decoderEndsWithItsVideo()
    {
        decoder = true;
        auto editor = Editor(false);
        const QByteArray clip = ReadFileBytes(VideoClips::Path("h264.avi"));
        QVERIFY(!clip.isEmpty());
        QImage picture(4, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(rig->dir.filePath("photo.png")));
        auto pid = [&] { return static_cast<CDecoderVideoSource*>(editor->pVideoSource.get())->ProcessId(); };
        auto alive = [](qint64 id) { return id > 0 && ::kill(pid_t(id), 0) == 0; };

        // Reaped once it reports its end, never waited for: a zombie would stay.
        OpenFile(editor.get(), rig->Write("Media/one.avi", clip));
        const qint64 first = pid();
        QVERIFY(alive(first));
        OpenFile(editor.get(), rig->Write("Media/two.avi", clip));
        const qint64 second = pid();
        QTRY_VERIFY(!alive(first));
        QVERIFY(alive(second));
        OpenFile(editor.get(), rig->dir.filePath("photo.png"));
        QTRY_VERIFY(!alive(second));
        OpenFile(editor.get(), rig->Write("Media/three.avi", clip));
        const qint64 third = pid();
        QVERIFY(alive(third));
        editor.reset();
        QTRY_VERIFY(!alive(third));
    }

    // The toolbar keeps its fixed width; the seek slider gives the clock the room its text needs.
    void clockShowsItsWholeTime()
    {
        auto editor = Editor(true);
        editor->resize(1000, 500);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QCOMPARE(editor->pToolBar->width(), 398);
        const int text =
            QFontMetrics(editor->pTimeWidget->font).horizontalAdvance(CTimeWidget::FormatTime(0));
        QVERIFY2(editor->pTimeWidget->width() >= text,
                 qPrintable(QStringLiteral("%1 < %2").arg(editor->pTimeWidget->width()).arg(text)));
        QVERIFY(editor->pTimeWidget->minimumWidth() == 100);
        QVERIFY(editor->pSeekSlider->isVisible());
        QVERIFY(editor->pTimeWidget->geometry().right() < editor->pToolBar->width());
    }

    void recordWithoutVideoUnchecksItself()
    {
        auto editor = Editor(false);
        editor->Record();
        QVERIFY(!editor->bRecording);
        QVERIFY(!editor->pRecordAction->isChecked());
    }
};

QTEST_MAIN(TestMediaEffectWnd)
#include "tst_mediaeffectwnd.moc"
