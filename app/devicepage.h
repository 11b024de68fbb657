#pragma once

#include <QWidget>

// Stands for the Device page of the options until it is built: it takes the calls the dialog and the main
// window make.
class CDevicePage : public QWidget
{
    Q_OBJECT

public:
    explicit CDevicePage(QWidget* parent = nullptr);

    void Apply() {}
    void UpdateLanguage() {}
};
