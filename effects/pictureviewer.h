#pragma once

#include <QPixmap>
#include <QWidget>

// Shows an opened picture scaled to fit, its aspect ratio kept, on grey.
class CPictureViewer : public QWidget
{
    Q_OBJECT

public:
    explicit CPictureViewer(QWidget* parent = nullptr);

    void SetPicture(const QString& path);

    QString strPicture;
    QPixmap pixPicture;

protected:
    void paintEvent(QPaintEvent* event) override;
};
