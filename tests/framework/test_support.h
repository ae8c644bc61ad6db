#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kmf::test {

// Waits, inside the modal loop that is about to run, for a modal widget of type
// W and hands it to handle, which answers it. Whatever handle does, the
// dialog is closed afterwards, so a failing check can never hang the test.
template <class W>
void WhenModal(std::function<void(W&)> handle, int attemptsLeft = 300) {
    QTimer::singleShot(10, qApp, [handle = std::move(handle), attemptsLeft]() mutable {
        auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!widget) {
            if (attemptsLeft > 0)
                WhenModal<W>(std::move(handle), attemptsLeft - 1);
            else
                ADD_FAILURE() << "no modal dialog appeared";
            return;
        }
        QPointer<QWidget> guard(widget);
        // Keys reach shortcuts and mnemonics only in the active window.
        (void)QTest::qWaitFor([&guard] { return !guard || QApplication::activeWindow() == guard; }, 2000);
        if (!guard)
            return;
        handle(*widget);
        if (guard && guard->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                dialog->done(QDialog::Rejected);
            else
                guard->close();
        }
    });
}

// Shows a top-level widget and waits until it is the active window: only then
// do key clicks reach its shortcuts. (qWaitForWindowActive is not enough: it
// calls a dialog active as soon as its parent is.)
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// Types text as a user would, one key at a time; unlike QTest::keyClicks it
// takes characters beyond ASCII.
inline void TypeText(QWidget& widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

// Runs posted deletions, so that a deleteLater() has taken effect.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace kmf::test
