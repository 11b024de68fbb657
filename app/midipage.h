#pragma once

#include <QWidget>

// Stands for the Midi page of the options until it is built: it takes the calls the dialog and the main
// window make.
class CMidiPage : public QWidget
{
    Q_OBJECT

public:
    explicit CMidiPage(QWidget* parent = nullptr);

    void Apply() {}
    void UpdateLanguage() {}
};
