// The yardstick for Quirewell.exe's start-up: a bare Qt window of the main
// window's size, built with the same Qt, that shows and waits.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(370, 202);  // the main window's client area and its menu bar
    window.show();
    return QApplication::exec();
}
