#pragma once

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

// The General page of the options: the program's version, the UI language, the number of DMX
// universes, the theme, the start options and the refresh rate of the 2-D view. It reads the
// settings when it is built and writes them only in Apply.
class CGeneralPage : public QWidget
{
    Q_OBJECT

public:
    explicit CGeneralPage(QWidget* parent = nullptr);

    void Apply();
    void UpdateLanguage();

    // The three theme colours, in the order of their buttons: Default, Medium, Dark.
    static QColor ThemeColor(int theme);

    QGroupBox* pVersionGroup;
    QGroupBox* pLanguageGroup;
    QGroupBox* pUniverseGroup;
    QGroupBox* pThemeGroup;
    QGroupBox* pOptionsGroup;
    QGroupBox* pRateGroup;
    QComboBox* pLanguageCombo;
    QComboBox* pUniverseCombo;
    QRadioButton* pThemeRadio[3];
    QCheckBox* pLastShowCheck;
    QCheckBox* pPlayStepsCheck;
    QRadioButton* pRateRadio[4]; // 40, 80, 120 and 160 ms: rates 1 to 4
    // The universe count of the first item of the universe box.
    int nFirstUniverse = 4;
};
