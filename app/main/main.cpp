#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("GlowTamer");
    QMainWindow window;
    window.setWindowTitle("Glow Tamer");
    window.setCentralWidget(new QLabel("Glow Tamer", &window));
    window.showMaximized();
    return app.exec();
}
