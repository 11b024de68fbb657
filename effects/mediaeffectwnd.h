#pragma once

#include "effects/effectwnd.h"
#include "effects/gifanimation.h"

#include <QImage>

#include <memory>

class CMatrix;
class CMatrixMediaEffect;
class CMatrixPreviewWnd;
class CPictureViewer;
class CSliderCtrl;
class CTimeWidget;
class CVideoSource;
class QAction;
class QGroupBox;
class QLabel;
class QSlider;
class QToolBar;
class QVBoxLayout;

// The editor of the media effect on a matrix: a picture, an animated GIF or a recorded video,
// shown on the matrix's pixels with speed, intensity and saturation and a live preview.
class CMediaEffectWnd : public CEffectWnd
{
    Q_OBJECT

public:
    CMediaEffectWnd(CEffectGenerator* generator, CMatrix* matrix, bool dimmerMode, QWidget* parent = nullptr);
    ~CMediaEffectWnd() override;

    void OnTimer(int elapsedMs) override;
    void UpdateEffect(bool restart);
    // Shows the file just chosen in the viewer of its kind and computes its frames.
    void Update();
    void CreateActions();
    void CreateToolBar();

    int nRecordInterval = 40;              // ms of the video between two recorded pictures
    CMatrixMediaEffect* pEffect = nullptr; // owned by the generator
    CMatrix* pMatrix = nullptr;            // not owned
    CMatrixPreviewWnd* pPreviewWnd = nullptr;
    QAction* pOpenAction = nullptr;
    QAction* pPlayAction = nullptr;
    QAction* pRecordAction = nullptr;
    QAction* pStopAction = nullptr;
    QToolBar* pToolBar = nullptr;
    QVBoxLayout* pViewerLayout = nullptr;
    CPictureViewer* pPictureViewer = nullptr;
    QLabel* pGifLabel = nullptr;
    CGifAnimation gifAnimation; // the GIF shown in pGifLabel
    std::unique_ptr<CVideoSource> pVideoSource;
    QWidget* pVideoPlayer = nullptr; // shows the video source's pictures
    QSlider* pSeekSlider = nullptr;
    CTimeWidget* pTimeWidget = nullptr;
    CSliderCtrl* pSpeedCtrl = nullptr;
    CSliderCtrl* pIntensityCtrl = nullptr;
    CSliderCtrl* pSaturationCtrl = nullptr;
    bool bPlaying = false;
    bool bPaused = false;
    bool bRecording = false;

public slots:
    void Open();
    void Play();
    void Record();
    void Stop();
    void OnSpeedValueChanged(int value);
    void OnIntensityChanged(int value);
    void OnSaturationChanged(int value);

private:
    // The group boxes BuildCtrls makes around its controls, for LayOutCtrls to place.
    struct CCtrlGroups
    {
        QGroupBox* pPreview = nullptr;
        QGroupBox* pFaders = nullptr;
    };
    CCtrlGroups BuildCtrls(bool dimmerMode);
    void LayOutCtrls(const CCtrlGroups& groups);
    void ConnectCtrls();
    QWidget* CurrentViewer() const;

    void ShowVideoPosition(qint64 ms);
    // The recording goes by the video's time: a picture at each mark, every nRecordInterval ms of
    // the video from where the recording starts (or a seek lands), the one on view at that mark.
    void StartRecordingCount();
    void RecordPictureAt(qint64 ms);
    void KeepPictureOnView(qint64 ms);
    void RecordUpToTheEnd();
    void RecordMarks(qint64 beforeMs);
    void TakeRecordedPicture();

    int m_nSeeksAsked = 0;      // seeks and stops asked of the video that it has not answered yet
    qint64 m_nAskedMs = -1;     // the time the slider last asked for, -1 since the load or a stop
    bool m_bNewPicture = false; // a picture came whose position is still to come
    // While recording: the video time of the next picture to take, -1 while the count waits for a
    // picture to start from; the picture on view (scaled to the matrix) and its time.
    qint64 m_nNextMarkMs = -1;
    QImage m_shownPicture;
    qint64 m_nShownMs = 0;
};
