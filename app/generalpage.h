#pragma once

#include <QWidget>

// Stands for the General page of the options until it is built: it takes the calls the dialog and the main
// window make.
class CGeneralPage : public QWidget
{
    Q_OBJECT

public:
    explicit CGeneralPage(QWidget* parent = nullptr);

    void Apply() {}
    void UpdateLanguage() {}
};
