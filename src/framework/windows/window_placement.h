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

// Where a window of the program is open, for the copies that open after it:
// a window that would open where another copy's stands opens a title bar's
// height down and to the right of it, as desktop windows cascade, and comes
// back to the top left of the screen when it would leave it. NoteOpen notes
// the window's place, NoteClosed takes it back.
void CascadeFromOthers(QWidget& window, QSettings& config);
void NoteOpen(const QWidget& window, QSettings& config);
void NoteClosed(const QWidget& window, QSettings& config);

// The place stepped on from `place` while it stands on one of `taken`,
// within `area` for a window of `size`.
QPoint CascadedPlace(QPoint place, const QList<QPoint>& taken, int step, const QRect& area, QSize size);

// Where a frame of `size` stands beside an owner's frame without covering it:
// right of it where the area has room, else below it, left of it, above it,
// each as near the owner's top left as the area allows. Where none has room,
// at the foot of the area, over the owner's lower part; `overlaps` says so.
QPoint PlaceBeside(const QRect& owner, QSize size, const QRect& area, bool* overlaps = nullptr);

// The frame moved, and shrunk where it must, to lie inside the one of the
// screens' available areas that it covers most, or the first when it covers
// none. Unchanged when there is no area.
QRect FitOnScreens(const QRect& frame, const QList<QRect>& areas);

}  // namespace kmf::WindowPlacement
