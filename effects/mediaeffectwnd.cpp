#include "effects/mediaeffectwnd.h"

#include "base/gtpaths.h"
#include "base/picturenames.h"
#include "base/prompt.h"
#include "effects/engine/effectgenerator.h"
#include "effects/matrixfilefaders.h"
#include "effects/pictureviewer.h"
#include "effects/trichropreviewwnd.h"
#include "effects/videosource.h"
#include "files/gttranslate.h"
#include "model/matrix.h"
#include "model/show.h"
#include "widgets/sliderctrl.h"
#include "widgets/timewidget.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace
{
constexpr int ViewerWidth = 398;
constexpr int MaxRecordedPictures = 750;

int ClampMs(qint64 ms)
{
    return int(qBound(qint64(0), ms, qint64(INT_MAX)));
}

// The video's pictures in their shape, as large as the widget allows, on black; where no video can
// be played, it says so.
class CVideoView : public QWidget
{
public:
    explicit CVideoView(CVideoSource* source) : m_pSource(source)
    {
        connect(source, &CVideoSource::frameChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (!m_pSource->IsAvailable())
        {
            painter.setPen(QColor(200, 200, 200));
            painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                             CMediaEffectWnd::tr("This video cannot be played."));
            return;
        }
        const QImage frame = m_pSource->CurrentFrame();
        if (frame.isNull())
            return;
        QRect target(QPoint(0, 0), frame.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.drawImage(target, frame);
    }

private:
    CVideoSource* m_pSource;
};

// The clock of the toolbar asks for the width of its text in its font (a few pixels to spare), so
// that the seek slider, whose width is free, leaves it room.
class CMediaClock : public CTimeWidget
{
public:
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font);
        return QSize(metrics.horizontalAdvance(FormatTime(0)) + 6, metrics.height())
            .expandedTo(minimumSize());
    }
};
} // namespace

CMediaEffectWnd::CMediaEffectWnd(CEffectGenerator* generator, CMatrix* matrix, bool dimmerMode,
                                 QWidget* parent)
    : CEffectWnd(generator, parent), pMatrix(matrix)
{
    // The effect, handed to the generator; no frames yet.
    pEffect = new CMatrixMediaEffect;
    TakeMatrixFileEffect(generator, pEffect, matrix, dimmerMode);
    const CCtrlGroups groups = BuildCtrls(dimmerMode);
    LayOutCtrls(groups);
    ConnectCtrls();
    // Last, once the editor is whole.
    if (pShow)
        pShow->StartEffectPlaying();
}

CMediaEffectWnd::~CMediaEffectWnd()
{
    // The hidden viewers are not in the layout: they go with the editor.
    for (QWidget* viewer :
         {static_cast<QWidget*>(pPictureViewer), static_cast<QWidget*>(pGifLabel), pVideoPlayer})
        if (!viewer->parent())
            delete viewer;
    disconnect(pVideoSource.get(), nullptr, this, nullptr);
    pVideoSource->Stop();
    pVideoSource->Close();
}

CMediaEffectWnd::CCtrlGroups CMediaEffectWnd::BuildCtrls(bool dimmerMode)
{
    CCtrlGroups groups;

    // The preview.
    pPreviewWnd = new CMatrixPreviewWnd(pGenerator, dimmerMode, this);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
    groups.pPreview = MakeMatrixPreviewGroup(pPreviewWnd);

    // The viewers.
    pPictureViewer = new CPictureViewer;
    pPictureViewer->setFixedWidth(ViewerWidth);
    pGifLabel = new QLabel;
    pGifLabel->setFixedWidth(ViewerWidth);
    pGifLabel->setAlignment(Qt::AlignCenter);
    pVideoSource = CVideoSource::Create();
    pVideoPlayer = new CVideoView(pVideoSource.get());
    pVideoPlayer->setFixedWidth(ViewerWidth);

    // The actions and their toolbar.
    CreateActions();
    CreateToolBar();

    // The faders.
    groups.pFaders =
        MakeSpeedIntSatGroup(pEffect, pEffect->nStepTime, &pSpeedCtrl, &pIntensityCtrl, &pSaturationCtrl);
    return groups;
}

void CMediaEffectWnd::LayOutCtrls(const CCtrlGroups& groups)
{
    // The toolbar above the viewer of the kind, beside the preview and the faders.
    pViewerLayout = new QVBoxLayout;
    pViewerLayout->setContentsMargins(0, 0, 0, 0);
    pViewerLayout->setSpacing(0);
    pViewerLayout->addWidget(pToolBar);
    pViewerLayout->addWidget(pPictureViewer, 1);
    pGifLabel->hide();
    pVideoPlayer->hide();
    QVBoxLayout* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(4);
    right->addWidget(groups.pPreview, 1);
    right->addWidget(groups.pFaders, 0);
    QHBoxLayout* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(6);
    layout->addLayout(pViewerLayout, 0);
    layout->addLayout(right, 1);
}

void CMediaEffectWnd::ConnectCtrls()
{
    // At its end, the last picture is taken for the marks the video still showed it through.
    connect(pVideoSource.get(), &CVideoSource::finished, this,
            [this]
            {
                RecordUpToTheEnd();
                Stop();
            });
    connect(pVideoSource.get(), &CVideoSource::availabilityChanged, this,
            [this]
            {
                if (pVideoSource->IsAvailable() || pEffect->nMediaKind != 2)
                    return;
                // What was recorded before the failure still becomes frames.
                Stop();
                pPlayAction->setEnabled(false);
                pRecordAction->setEnabled(false);
                pVideoPlayer->update();
            });
    // The actions are connected as CreateActions makes them. The seek slider follows the video and
    // moves it: each change the user makes (a drag, a click, a key) seeks there, and the handle
    // stays where the user put it until the video has answered every seek asked (the pictures met
    // on the way do not take it back); then it goes where the picture is, which in a clip of few
    // pictures a second may lie well before the time asked.
    connect(pVideoSource.get(), &CVideoSource::durationChanged, pSeekSlider,
            [this](qint64 ms)
            {
                const QSignalBlocker blocker(pSeekSlider);
                pSeekSlider->setRange(0, ClampMs(ms));
                // A click on the groove goes a tenth of the clip, a key a quarter of that, so
                // that both move the picture visibly (a second at most for a key).
                const int page = std::max(1000, pSeekSlider->maximum() / 10);
                pSeekSlider->setPageStep(page);
                pSeekSlider->setSingleStep(std::min(1000, page / 4));
            });
    connect(pVideoSource.get(), &CVideoSource::positionChanged, this, &CMediaEffectWnd::ShowVideoPosition);
    // A recording takes the pictures as the video shows them, each with its time: none is lost
    // to a late tick.
    connect(pVideoSource.get(), &CVideoSource::frameChanged, this, [this] { m_bNewPicture = true; });
    connect(pVideoSource.get(), &CVideoSource::positionChanged, this,
            [this](qint64 ms)
            {
                if (std::exchange(m_bNewPicture, false))
                    RecordPictureAt(ms);
            });
    connect(pVideoSource.get(), &CVideoSource::seekAnswered, this,
            [this]
            {
                const bool asked = m_nSeeksAsked > 0;
                m_nSeeksAsked = qMax(0, m_nSeeksAsked - 1);
                ShowVideoPosition(pVideoSource->Position());
                // A recording goes on from where the last move landed, counting from there.
                if (asked && m_nSeeksAsked == 0 && bRecording)
                    StartRecordingCount();
            });
    // The answers that came while the user held the handle.
    connect(pSeekSlider, &QSlider::sliderReleased, this,
            [this] { ShowVideoPosition(pVideoSource->Position()); });
    connect(pSeekSlider, &QSlider::valueChanged, this,
            [this](int ms)
            {
                ++m_nSeeksAsked;
                m_nAskedMs = ms;
                pVideoSource->SetPosition(ms);
            });
    // A step forward (a key, a click on the groove) goes on from the time last asked where the seek
    // landed short of it, on an earlier picture: in a clip of few pictures a second, each step would
    // else come back to the same picture.
    connect(pSeekSlider, &QSlider::actionTriggered, this,
            [this](int action)
            {
                const int step = action == QAbstractSlider::SliderSingleStepAdd ? pSeekSlider->singleStep()
                                 : action == QAbstractSlider::SliderPageStepAdd ? pSeekSlider->pageStep()
                                                                                : 0;
                if (step > 0 && m_nAskedMs > pSeekSlider->value())
                    pSeekSlider->setSliderPosition(
                        ClampMs(std::min<qint64>(pSeekSlider->maximum(), m_nAskedMs + step)));
            });
    connect(pSpeedCtrl, &CSliderCtrl::valueChanged, this, &CMediaEffectWnd::OnSpeedValueChanged);
    connect(pIntensityCtrl, &CSliderCtrl::valueChanged, this, &CMediaEffectWnd::OnIntensityChanged);
    connect(pSaturationCtrl, &CSliderCtrl::valueChanged, this, &CMediaEffectWnd::OnSaturationChanged);
}

void CMediaEffectWnd::CreateActions()
{
    // Each action is connected here, before the toolbar gives it a button: the editor hears a
    // trigger first.
    pOpenAction =
        new QAction(QIcon(QString::fromLatin1(GTPictures::Open)), CGTTranslate::GetGTWord(TxtOpen), this);
    connect(pOpenAction, &QAction::triggered, this, &CMediaEffectWnd::Open);
    pPlayAction =
        new QAction(QIcon(QString::fromLatin1(GTPictures::Play)), CGTTranslate::GetGTWord(TxtPlay), this);
    pPlayAction->setEnabled(false);
    connect(pPlayAction, &QAction::triggered, this, &CMediaEffectWnd::Play);
    pRecordAction =
        new QAction(QIcon(QString::fromLatin1(GTPictures::Record)), CGTTranslate::GetGTWord(TxtRecord), this);
    pRecordAction->setCheckable(true);
    pRecordAction->setEnabled(false);
    connect(pRecordAction, &QAction::triggered, this, &CMediaEffectWnd::Record);
    pStopAction =
        new QAction(QIcon(QString::fromLatin1(GTPictures::Stop)), CGTTranslate::GetGTWord(TxtStop), this);
    pStopAction->setEnabled(false);
    connect(pStopAction, &QAction::triggered, this, &CMediaEffectWnd::Stop);
}

void CMediaEffectWnd::CreateToolBar()
{
    pToolBar = new QToolBar;
    pToolBar->setIconSize(QSize(24, 24));
    pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pToolBar->setFixedWidth(ViewerWidth);
    pToolBar->addAction(pOpenAction);
    pToolBar->addAction(pPlayAction);
    pToolBar->addAction(pRecordAction);
    pToolBar->addAction(pStopAction);
    pSeekSlider = new QSlider(Qt::Horizontal);
    pSeekSlider->setRange(0, 0);
    pToolBar->addWidget(pSeekSlider);
    pTimeWidget = new CMediaClock;
    pTimeWidget->setMinimumSize(100, 20);
    pTimeWidget->font = QFont(QStringLiteral("Arial"), 18);
    pToolBar->addWidget(pTimeWidget);
}

// The handle goes where the video is, unless the user holds it or a seek asked is not answered yet.
void CMediaEffectWnd::ShowVideoPosition(qint64 ms)
{
    if (pSeekSlider->isSliderDown() || m_nSeeksAsked > 0)
        return;
    const QSignalBlocker blocker(pSeekSlider);
    pSeekSlider->setValue(ClampMs(ms));
}

QWidget* CMediaEffectWnd::CurrentViewer() const
{
    switch (pEffect->nMediaKind)
    {
    case 1:
        return pGifLabel;
    case 2:
        return pVideoPlayer;
    default:
        return pPictureViewer;
    }
}

void CMediaEffectWnd::UpdateEffect(bool restart)
{
    pPreviewWnd->StopPlaying();
    pGenerator->ComputeEffect();
    pPreviewWnd->StartPlaying(restart);
}

void CMediaEffectWnd::Open()
{
    const QString path =
        Prompt()->OpenFileName(tr("Open media"), CGTPaths::WorkFolder() + QStringLiteral("/Media"),
                               tr("Images (*.jpg *.bmp *.png);;GIF files (*.gif);;Videos (*.avi)"));
    if (path.isEmpty())
        return;
    pEffect->strPath = path;
    Update();
}

void CMediaEffectWnd::Update()
{
    // 1. The viewer of the kind shown so far goes, and with a video whatever decodes it.
    if (pEffect->nMediaKind == 2)
    {
        Stop();
        pVideoSource->Close();
    }
    QWidget* old = CurrentViewer();
    pViewerLayout->removeWidget(old);
    old->hide();

    // 2. The suffix decides the kind.
    const QString suffix = QFileInfo(pEffect->strPath).suffix().toLower();
    pStopAction->setEnabled(false);
    if (suffix == QLatin1String("avi"))
    {
        // The frames stay as they are until a recording ends.
        pEffect->nMediaKind = 2;
        pViewerLayout->addWidget(pVideoPlayer, 1);
        // The slider waits for this video's duration; a video that never gives one shows none. The
        // seeks asked of the video before never get their answers.
        m_nSeeksAsked = 0;
        m_nAskedMs = -1;
        {
            const QSignalBlocker blocker(pSeekSlider);
            pSeekSlider->setRange(0, 0);
        }
        // Pictures the size of the view, or of the matrix when it has more pixels.
        pVideoSource->SetFrameSize(
            QSize(qMax(ViewerWidth, pEffect->nCols), qMax(ViewerWidth, pEffect->nRows)));
        // Asked after the load: a file the source refuses at once is unplayable, and a good one
        // after an unplayable one plays.
        pVideoSource->Load(pEffect->strPath);
        const bool available = pVideoSource->IsAvailable();
        pPlayAction->setEnabled(available);
        pRecordAction->setEnabled(available);
        pVideoPlayer->show();
    }
    else if (suffix == QLatin1String("gif"))
    {
        pEffect->nMediaKind = 1;
        pGifLabel->show();
        pViewerLayout->addWidget(pGifLabel, 1);
        pPlayAction->setEnabled(false);
        pRecordAction->setEnabled(false);
        UpdateEffect(true);
        gifAnimation.Load(pEffect->strPath, QSize(ViewerWidth, ViewerWidth));
        pGifLabel->setPixmap(gifAnimation.Current());
    }
    else
    {
        pEffect->nMediaKind = 0;
        pPictureViewer->show();
        pViewerLayout->addWidget(pPictureViewer, 1);
        pPlayAction->setEnabled(false);
        pRecordAction->setEnabled(false);
        UpdateEffect(true);
        pPictureViewer->SetPicture(pEffect->strPath);
    }
}

void CMediaEffectWnd::Play()
{
    if (pEffect->strPath.isEmpty() || pEffect->nMediaKind != 2)
        return;
    if (bPlaying)
    {
        bPaused = !bPaused;
        if (bPaused)
        {
            pVideoSource->Pause();
            pPlayAction->setIcon(QIcon(QString::fromLatin1(GTPictures::Play)));
        }
        else
        {
            pVideoSource->Play();
            pPlayAction->setIcon(QIcon(QString::fromLatin1(GTPictures::Pause)));
        }
        return;
    }
    pVideoSource->Play();
    pPlayAction->setIcon(QIcon(QString::fromLatin1(GTPictures::Pause)));
    pStopAction->setEnabled(true);
    bPlaying = true;
    bPaused = false;
}

void CMediaEffectWnd::Record()
{
    if (bRecording)
        return;
    if (pEffect->strPath.isEmpty() || pEffect->nMediaKind != 2)
    {
        pRecordAction->setChecked(false);
        return;
    }
    // A running video keeps running: the recording takes its moving pictures.
    if (!bPlaying || bPaused)
        Play();
    pEffect->imageArray.clear();
    pRecordAction->setChecked(true);
    bRecording = true;
    StartRecordingCount();
}

void CMediaEffectWnd::Stop()
{
    if (!bPlaying)
        return;
    bPlaying = false;
    // Back to the start: the video answers the seeks asked before the stop first, then the stop,
    // once its position is the start's. Until then, the handle and a new recording wait for it.
    ++m_nSeeksAsked;
    pVideoSource->Stop();
    m_nAskedMs = -1;
    pTimeWidget->nTime = 0;
    pTimeWidget->update();
    if (bRecording)
    {
        bRecording = false;
        if (pEffect->nStepTime != 40)
        {
            pEffect->nStepTime = 40;
            SetFaderValue(pSpeedCtrl, 10);
            pPreviewWnd->nStepTime = pEffect->nStepTime;
        }
        // The recorded pictures become the frames, played from the first at 40 ms each.
        UpdateEffect(true);
    }
    pPlayAction->setIcon(QIcon(QString::fromLatin1(GTPictures::Play)));
    pRecordAction->setChecked(false);
    pStopAction->setEnabled(false);
}

void CMediaEffectWnd::OnTimer(int elapsedMs)
{
    if (pEffect->nMediaKind == 1)
    {
        // setPixmap schedules the label's paint: nothing is painted inside the tick.
        if (gifAnimation.Advance(elapsedMs))
            pGifLabel->setPixmap(gifAnimation.Current());
    }
    else if (pEffect->nMediaKind == 2)
    {
        const int time = ClampMs(pVideoSource->Position());
        if (time != pTimeWidget->nTime)
        {
            pTimeWidget->nTime = time;
            pTimeWidget->update();
        }
    }
    pPreviewWnd->OnTimer(elapsedMs);
}

// The count starts at the picture on view, taken at once; where a seek or a stop is under way, at
// the picture it lands on, and before the video's first picture, at that picture.
void CMediaEffectWnd::StartRecordingCount()
{
    m_nNextMarkMs = -1;
    m_shownPicture = QImage();
    if (m_nSeeksAsked > 0 || pVideoSource->CurrentFrame().isNull())
        return;
    KeepPictureOnView(pVideoSource->Position());
    m_nNextMarkMs = m_nShownMs;
    TakeRecordedPicture();
}

// A new picture on view at `ms`. The marks it went past showed the picture before it; a mark at
// its own time takes it. While the picture does not move (paused, a slow read), nothing is taken.
void CMediaEffectWnd::RecordPictureAt(qint64 ms)
{
    if (!bRecording || m_nSeeksAsked > 0)
        return;
    // A picture before the one on view (the video went back without being asked): the count
    // starts again from it rather than wait for the place it left.
    if (m_nNextMarkMs < 0 || ms < m_nShownMs)
    {
        StartRecordingCount();
        return;
    }
    RecordMarks(ms);
    if (!bRecording)
        return;
    KeepPictureOnView(ms);
    if (m_nNextMarkMs == ms)
        TakeRecordedPicture();
}

// The picture on view, at `ms`, kept for the marks to come; scaled at once to the matrix's pixels,
// so that a long recording stays small.
void CMediaEffectWnd::KeepPictureOnView(qint64 ms)
{
    m_shownPicture = ScaleVideoPicture(pVideoSource->CurrentFrame(), pEffect->nCols, pEffect->nRows);
    m_nShownMs = ms;
}

// The video ended: its last picture showed until the end, and is taken for each mark whose whole
// interval it showed.
void CMediaEffectWnd::RecordUpToTheEnd()
{
    if (bRecording && m_nSeeksAsked == 0 && m_nNextMarkMs >= 0)
        RecordMarks(pVideoSource->Position() - nRecordInterval + 1);
}

// The picture on view, for each mark before `beforeMs`.
void CMediaEffectWnd::RecordMarks(qint64 beforeMs)
{
    while (bRecording && m_nNextMarkMs < beforeMs)
        TakeRecordedPicture();
}

// The picture on view for the next mark; at the limit of pictures, the recording stops.
void CMediaEffectWnd::TakeRecordedPicture()
{
    if (!m_shownPicture.isNull())
        pEffect->imageArray.append(m_shownPicture);
    m_nNextMarkMs += nRecordInterval;
    if (pEffect->imageArray.size() >= MaxRecordedPictures)
        Stop();
}

void CMediaEffectWnd::OnSpeedValueChanged(int value)
{
    pEffect->nStepTime = StepTimeOfSpeed(value, 10);
    pPreviewWnd->nStepTime = pEffect->nStepTime;
}

void CMediaEffectWnd::OnIntensityChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, value, pEffect->nSaturation);
}

void CMediaEffectWnd::OnSaturationChanged(int value)
{
    ApplyIntensity(pGenerator, pPreviewWnd, pEffect, pEffect->nIntensity, value);
}
