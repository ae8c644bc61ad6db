// A whole program start, to the first shown window, then out: Keelmark's main
// window or, as the yardstick, the least Qt window with a menu and a list.
#include <QApplication>
#include <QTest>

#include <cstring>
#include <memory>

#include "app/route_app.h"
#include "app/route_window.h"
#include "minimal_window.h"

int main(int argc, char** argv)
{
    const bool minimal = argc > 1 && std::strcmp(argv[1], "minimal") == 0;
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (minimal) {
        window = makeMinimalWindow();
    } else {
        keelmark::registerResources();
        window = std::make_unique<keelmark::TRouteWindow>(nullptr, keelmark::TRouteWindow::kProductName);
    }
    window->show();
    return QTest::qWaitForWindowExposed(window.get()) ? 0 : 1;
}
