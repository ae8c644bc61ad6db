#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <source_location>

namespace kmf::test {

// Closes a modal widget as Escape would, without waiting for its answer.
inline void CloseModal(QWidget& widget)
{
    if (auto* dialog = qobject_cast<QDialog*>(&widget))
        dialog->done(QDialog::Rejected);
    else
        widget.close();
}

// Answers the modal widget of type W that the code under test is about to
// open: hands it to handle, and closes it afterwards whatever handle did, so a
// failing check can never hang the test. It looks only while it is in scope,
// so it can never answer a dialog of a later test; a dialog that did not come
// is a failure of the test that expected it.
template <class W>
class [[nodiscard]] ModalAnswer {
public:
    ModalAnswer(std::function<void(W&)> handle, std::source_location where) : handle_(std::move(handle)), where_(where)
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(10);
    }
    ~ModalAnswer()
    {
        if (!answered_ && !gaveUp_)
            ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line())) << "no modal dialog appeared";
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

private:
    // Long enough for a loaded machine; it only runs out when a test fails.
    static constexpr int kPatienceMs = 20000;

    void look()
    {
        auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!widget) {
            if (patience_.hasExpired())
                giveUp();
            return;
        }
        poll_.stop();
        answered_ = true;
        QPointer<QWidget> guard(widget);
        // Keys reach shortcuts and mnemonics only in the active window.
        (void)QTest::qWaitFor([&guard] { return !guard || QApplication::activeWindow() == guard; }, 2000);
        if (!guard)
            return;
        handle_(*widget);
        if (guard && guard->isVisible())
            CloseModal(*guard);
    }

    // Whatever else is modal now waits for an answer that will not come.
    void giveUp()
    {
        poll_.stop();
        gaveUp_ = true;
        ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line())) << "no modal dialog appeared";
        if (QWidget* other = QApplication::activeModalWidget())
            CloseModal(*other);
    }

    std::function<void(W&)> handle_;
    std::source_location where_;
    QDeadlineTimer patience_{kPatienceMs};
    QTimer poll_;
    bool answered_ = false;
    bool gaveUp_ = false;
};

template <class W>
ModalAnswer<W> WhenModal(std::function<void(W&)> handle, std::source_location where = std::source_location::current())
{
    return ModalAnswer<W>(std::move(handle), where);
}

// A timer of the test's own: it fires once after ms, in the event processing
// of this test, or never. A test that ends first leaves nothing behind to fire
// in the next one, as QTimer::singleShot would.
class [[nodiscard]] Later {
public:
    Later(int ms, std::function<void()> action)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, std::move(action));
        timer_.start(ms);
    }

private:
    QTimer timer_;
};

// For a command that must open no modal dialog: while in scope, any that
// opens is closed at once and counted, so the test fails rather than hangs.
class StrayModals {
public:
    StrayModals()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++closed;
                CloseModal(*modal);
            }
        });
        poll_.start(10);
    }
    int closed = 0;

private:
    QTimer poll_;
};

// Shows a top-level widget and waits until it is the active window: only then
// do key clicks reach its shortcuts. (qWaitForWindowActive is not enough: it
// calls a dialog active as soon as its parent is.)
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// Types text as a user would, one key at a time; unlike QTest::keyClicks it
// takes characters beyond ASCII.
inline void TypeText(QWidget& widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

// Runs posted deletions, so that a deleteLater() has taken effect.
inline void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Collects the areas of a widget its paints covered, once installed as its event filter.
class PaintedArea : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            area += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion area;
};

}  // namespace kmf::test
