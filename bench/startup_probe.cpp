// A whole program start, to the first shown window, then out: Keelmark as its
// entry runs it (the application object, the command line, the main window
// with its keys, the message loop) or, as the yardstick, the least Qt program
// with a menu and a list.
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <cstring>
#include <memory>

#include "app/program.h"
#include "minimal_window.h"

namespace {

// Ends either program, by the same test, once a top-level window of it is
// first on the screen.
class FirstExposure : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || seen_)
            return false;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window && window->isTopLevel() && window->isExposed()) {
            seen_ = true;
            // Queued: a window may be shown before the message loop runs.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

// From the application object's constructor on, whoever makes it.
void watchForTheFirstWindow()
{
    qApp->installEventFilter(new FirstExposure(qApp));
    // A window that never shows fails the run rather than hang it.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
}
Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstWindow)

int runMinimal(int& argc, char** argv)
{
    QApplication app(argc, argv);
    const std::unique_ptr<QMainWindow> window = makeMinimalWindow();
    window->show();
    return QApplication::exec();
}

}  // namespace

// startup_probe keelmark|minimal
int main(int argc, char** argv)
{
    const bool minimal = argc > 1 && std::strcmp(argv[1], "minimal") == 0;
    // The program sees its own name alone, as when started with no file.
    int programArgc = 1;
    char* programArgv[] = {argv[0], nullptr};
    return minimal ? runMinimal(programArgc, programArgv) : keelmark::runProgram(programArgc, programArgv);
}
