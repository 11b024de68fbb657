#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The Live Board page of the options: the live board's window options (on top, launch, lock and
// password), how it starts, its bars, its buttons, its six shortcuts and the pictures behind its
// panes. It writes the settings only in Apply, except that a stored lock makes "Always on top"
// true as soon as the page is built: the lock always implies it.
//
// The password is stored only as a salted hash, so the field starts empty; its placeholder shows
// when one is set. Apply changes the password only when the field was edited, and an edited empty
// field removes it.
class CLivePage : public QWidget
{
    Q_OBJECT

public:
    explicit CLivePage(QWidget* parent = nullptr);

    void Apply();
    void UpdateLanguage();

    // The placeholder of the password field while a password is set.
    static QString PasswordSetMark();

    QGroupBox* pOptionsGroup;
    QGroupBox* pStartGroup;
    QGroupBox* pDisplayGroup;
    QGroupBox* pButtonsGroup;
    QGroupBox* pShortCutGroup;
    QGroupBox* pSceneGroup;
    QGroupBox* pProgGroup;
    QCheckBox* pOnTopCheck;
    QCheckBox* pLaunchCheck;
    QCheckBox* pLockCheck;
    QLabel* pPasswordLabel;
    QLineEdit* pPasswordEdit;
    bool bPasswordEdited = false;
    QRadioButton* pStartRadio[3]; // default, first scene, last scene: start modes 0, 1, 2
    QCheckBox* pColorCheck;
    QCheckBox* pBarCheck;
    QCheckBox* pDimmerCheck;
    QCheckBox* pSpeedCheck;
    QCheckBox* pInfosCheck;
    QRadioButton* pSizeRadio[3]; // small, default, big
    // Black-out, full white (beam-on), next, pause, dimmer, speed.
    QList<QComboBox*> listScLive;
    QLabel* pScLabels[6];
    QCheckBox* pSceneImageCheck;
    QComboBox* pSceneModeCombo;
    QPushButton* pSceneBrowseButton;
    QLineEdit* pSceneImageEdit;
    QCheckBox* pProgImageCheck;
    QComboBox* pProgModeCombo;
    QPushButton* pProgBrowseButton;
    QLineEdit* pProgImageEdit;

public slots:
    void OnCheckLockBoard(int state);
    void OnScLiveChanged(int nIndex);
    void OnCheckImageScene(int state);
    void OnBrowseImageScene();
    void OnCheckImageProg(int state);
    void OnBrowseImageProg();

private:
    // The check box, fit box, "..." button and path of one picture pane.
    QGroupBox* MakeImagePane(QCheckBox*& check, QComboBox*& mode, QPushButton*& browse, QLineEdit*& path,
                             bool enabled, int fitMode, const QString& picture);
    static void EnableImagePane(QComboBox* mode, QPushButton* browse, QLineEdit* path, bool enabled);
    static void BrowseImage(QLineEdit* path);
};
