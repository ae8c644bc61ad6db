#pragma once

#include <QList>
#include <QRect>

class QSettings;
class QWidget;

// A top-level window's size, position and maximised state, from one run of
// the program to the next. Not QWidget::saveGeometry()/restoreGeometry():
// on Qt 6.4 they bring a window kept larger than the screens back as large,
// and one kept beyond their edges back with its frame still over the edge.
namespace kmf::WindowPlacement {

void Save(const QWidget& window, QSettings& config);
// Before the window is shown. A place on screens that are not there any
// more, or beyond their edges, is brought whole onto the screens there are;
// nothing kept, nothing done.
void Restore(QWidget& window, QSettings& config);

// The frame moved, and shrunk where it must, to lie inside the one of the
// screens' available areas that it covers most, or the first when it covers
// none. Unchanged when there is no area.
QRect FitOnScreens(const QRect& frame, const QList<QRect>& areas);

}  // namespace kmf::WindowPlacement
