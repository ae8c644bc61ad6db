// Linked into each start-up probe: from the application object's constructor
// on, whoever makes it, it waits for the first top-level window on the
// screen, then writes one byte to its standard output, where app_bench stops
// its clock, and ends the program.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

namespace {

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
            const char shown = '1';
            if (::write(STDOUT_FILENO, &shown, 1) != 1)
                QCoreApplication::exit(1);
            // Queued: a window may be shown before the message loop runs.
            QMetaObject::invokeMethod(
                qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void watchForTheFirstWindow()
{
    qApp->installEventFilter(new FirstExposure(qApp));
    // A window that never shows fails the run rather than hang it.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
}
Q_COREAPP_STARTUP_FUNCTION(watchForTheFirstWindow)

}  // namespace
