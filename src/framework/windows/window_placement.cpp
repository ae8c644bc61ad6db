#include "framework/windows/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>

namespace kmf::WindowPlacement {
namespace {

// The client area as it is when not maximised, and the frame around it:
// the frame is what must stay on the screen, the client what is set.
const QString kClient = QStringLiteral("window/normalGeometry");
const QString kFrame = QStringLiteral("window/normalFrame");
const QString kMaximized = QStringLiteral("window/maximized");

// Decorations wider than this are taken for a hand-edited file.
constexpr int kLargestFrame = 200;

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
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

bool isFrame(const QMargins& margins)
{
    for (const int side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        if (side < 0 || side > kLargestFrame)
            return false;
    return true;
}

}  // namespace

QRect FitOnScreens(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty())
        return frame;
    const QRect area = *std::max_element(areas.begin(), areas.end(), [&frame](const QRect& a, const QRect& b) {
        return coveredArea(frame, a) < coveredArea(frame, b);
    });
    const QSize size = frame.size().boundedTo(area.size());
    const int x = std::clamp(frame.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(frame.y(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(x, y), size);
}

void Save(const QWidget& window, QSettings& config)
{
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
    window.setGeometry(FitOnScreens(client.marginsAdded(margins), availableAreas()).marginsRemoved(margins));
    if (config.value(kMaximized).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

}  // namespace kmf::WindowPlacement
