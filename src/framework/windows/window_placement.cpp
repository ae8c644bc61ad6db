/*
 * Keeps a window's geometry in QSettings and spreads the windows of running copies apart. Save
 * writes the normal client rectangle, its frame and the maximised flag; Restore reads them back
 * and fits the frame onto the present screens. CascadeFromOthers starts from where the window
 * stands, so it belongs after Restore, and compares client corners with those NoteOpen has stored,
 * until NoteClosed removes them.
 */
#include "framework/windows/window_placement.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace kmf::WindowPlacement {
namespace {

// The client area as it is when not maximised, and the frame around it:
// the frame is what must stay on the screen, the client what is set.
const QString kClient = QStringLiteral("window/normalGeometry");
const QString kFrame = QStringLiteral("window/normalFrame");
const QString kMaximized = QStringLiteral("window/maximized");

// The open windows of every running copy, by process and window.
const QString kOpen = QStringLiteral("openWindows");

// Decorations wider than this are taken for a hand-edited file.
constexpr int kLargestFrame = 200;

// The primary screen comes first: cascading uses that area, and FitOnScreens falls back to it when
// a frame covers none.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen())
            areas.append(screen->availableGeometry());
    return areas;
}

qint64 coveredArea(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // Widened before multiplying, so a large overlap cannot overflow int.
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// A missing frame reads as a null rectangle whose right edge is -1, so with a client ending at 899
// the right margin is -900 and is refused.
bool isFrame(const QMargins& margins)
{
    for (const int side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        if (side < 0 || side > kLargestFrame)
            return false;
    return true;
}

// Process id, dash, then the window's address in hex. processRunning reads the part before the
// dash, and NoteClosed finds the entry only when given the same window object as NoteOpen.
QString openKey(const QWidget& window)
{
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(quintptr(&window), 0, 16);
}

// A copy that ended without closing its window (killed, crashed) left its
// place behind; its process is gone. Linux names the live ones in /proc.
bool processRunning(const QString& key)
{
    const QString pid = key.section(QLatin1Char('-'), 0, 0);
    return pid == QString::number(QCoreApplication::applicationPid()) || QDir(QStringLiteral("/proc")).exists(pid);
}

// Where the other windows stand; the places of ended copies are dropped.
QList<QPoint> otherPlaces(const QWidget& window, QSettings& config)
{
    QList<QPoint> places;
    config.beginGroup(kOpen);
    // childKeys returns a separate list, so removing entries inside the loop does not disturb it.
    for (const QString& key : config.childKeys()) {
        if (key == openKey(window))
            continue;
        if (!processRunning(key))
            config.remove(key);
        else
            places.append(config.value(key).toPoint());
    }
    // The group must be closed before NoteOpen writes, since its key already carries the group's
    // name.
    config.endGroup();
    return places;
}

int cascadeStep()
{
    constexpr int kLeast = 24;
    return std::max(kLeast, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
}

}  // namespace

QPoint CascadedPlace(QPoint place, const QList<QPoint>& taken, int step, const QRect& area, QSize size)
{
    // Each step leaves one place behind, so there are never more steps than places.
    for (qsizetype round = 0; round <= taken.size() && taken.contains(place); ++round) {
        // With step 24 and (100,100) and (124,124) taken, a window at (100,100) ends at (148,148).
        place += QPoint(step, step);
        if (!area.isEmpty()
            && (place.x() + size.width() > area.right() + 1 || place.y() + size.height() > area.bottom() + 1))
            place = area.topLeft();
    }
    return place;
}

QPoint PlaceBeside(const QRect& owner, QSize size, const QRect& area, bool* overlaps)
{
    const auto within = [&area, size](int x, int y) {
        // The inner max keeps the upper bound from falling below the lower, which std::clamp
        // requires; a size larger than the area lands on its left or top edge.
        return QPoint(std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width())),
                      std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    };
    const QPoint candidates[] = {
        within(owner.right() + 1, owner.top()),
        within(owner.left(), owner.bottom() + 1),
        within(owner.left() - size.width(), owner.top()),
        within(owner.left(), owner.top() - size.height()),
    };
    for (const QPoint& place : candidates) {
        // Clamping may have pushed a candidate back over the owner, so each is tested again;
        // contains also refuses a size larger than the area.
        if (!QRect(place, size).intersects(owner) && area.contains(QRect(place, size))) {
            if (overlaps)
                *overlaps = false;
            return place;
        }
    }
    if (overlaps)
        *overlaps = true;
    return within(owner.left(), area.bottom() + 1 - size.height());
}

void CascadeFromOthers(QWidget& window, QSettings& config)
{
    if (!window.isMaximized() && !(window.windowState() & Qt::WindowMaximized)) {
        const QList<QRect> areas = availableAreas();
        const QRect area = areas.isEmpty() ? QRect() : areas.constFirst();
        const QPoint place =
            CascadedPlace(window.geometry().topLeft(), otherPlaces(window, config), cascadeStep(), area, window.size());
        // move() takes the frame's corner while place is the client's, so the offset between them
        // is added: frame (100,70), client (100,100) and place (124,124) give (124,94).
        if (place != window.geometry().topLeft())
            window.move(place + (window.pos() - window.geometry().topLeft()));
    }
    // Noted last, so that the stored place is the one after the move; a maximised window is noted
    // too.
    NoteOpen(window, config);
}

void NoteOpen(const QWidget& window, QSettings& config)
{
    config.setValue(kOpen + QLatin1Char('/') + openKey(window), window.geometry().topLeft());
    // Written out at once, so that other running copies can read it.
    config.sync();
}

void NoteClosed(const QWidget& window, QSettings& config)
{
    config.remove(kOpen + QLatin1Char('/') + openKey(window));
    config.sync();
}

QRect FitOnScreens(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return frame;
    // On a tie max_element keeps the first area, also when every overlap is 0.
    const QRect area = *std::max_element(areas.begin(), areas.end(), [&frame](const QRect& a, const QRect& b) {
        return coveredArea(frame, a) < coveredArea(frame, b);
    });
    // Shrunk before it is moved, so the clamps below have valid bounds. In a 1920x1080 area at the
    // origin, an 800x600 frame at (1800,-50) moves to (1120,0).
    const QSize size = frame.size().boundedTo(area.size());
    const int x = std::clamp(frame.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(frame.y(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void Save(const QWidget& window, QSettings& config)
{
    // A maximised or full-screen window stores the rectangle it returns to, not the one filling
    // the screen.
    const QRect client = window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    config.setValue(kClient, client);
    config.setValue(kFrame, client.marginsAdded(frame));
    config.setValue(kMaximized, window.isMaximized());
    config.sync();
}

void Restore(QWidget& window, QSettings& config)
{
    const QRect client = config.value(kClient).toRect();
    if (!client.isValid())
        return;
    const QRect frame = config.value(kFrame).toRect();
    QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                     frame.bottom() - client.bottom());
    if (!isFrame(margins))
        margins = QMargins();
    // The whole frame is fitted, then the margins come off: a client at (0,0) under a 30-pixel
    // title bar is set at (0,30), leaving the bar visible.
    window.setGeometry(FitOnScreens(client.marginsAdded(margins), availableAreas()).marginsRemoved(margins));
    // Set after the geometry, so that leaving the maximised state returns to the restored
    // rectangle.
    if (config.value(kMaximized).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace kmf::WindowPlacement
