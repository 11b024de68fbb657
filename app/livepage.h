#pragma once

#include <QWidget>

// Stands for the Live Board page of the options until it is built: it takes the calls the dialog and the main
// window make.
class CLivePage : public QWidget
{
    Q_OBJECT

public:
    explicit CLivePage(QWidget* parent = nullptr);

    void Apply() {}
    void UpdateLanguage() {}
};
