// The yardstick of Keelmark's start: the least Qt Widgets program with a menu
// and a list, linked with nothing of Keelmark, to its first shown window;
// first_exposure.cpp tells and ends it.
#include <QApplication>

#include <memory>

#include "minimal_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::unique_ptr<QMainWindow> window = makeMinimalWindow();
    window->show();
    return QApplication::exec();
}
