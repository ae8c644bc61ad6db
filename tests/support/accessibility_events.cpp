/*
 * Records accessibility events by switching the platform's accessibility on and installing an
 * update handler for as long as an AccessibilityEvents object lives. The handler is a plain
 * function without an object, so it reaches the current recorder through one shared pointer.
 */
#include "support/accessibility_events.h"

#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

namespace kmf::test {
namespace {

// Holds a single recorder; a second one would take over the events, and its end would stop the
// recording for both.
AccessibilityEvents* listening = nullptr;

QPlatformAccessibility* platformAccessibility()
{
    QPlatformIntegration* integration = QGuiApplicationPrivate::platformIntegration();
    return integration ? integration->accessibility() : nullptr;
}

}  // namespace

AccessibilityEvents::AccessibilityEvents()
{
    listening = this;
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->setActive(true);
    QAccessible::installUpdateHandler(&AccessibilityEvents::Take);
}

AccessibilityEvents::~AccessibilityEvents()
{
    // Undoes the constructor, removing the handler before the pointer it uses is cleared.
    QAccessible::installUpdateHandler(nullptr);
    if (QPlatformAccessibility* platform = platformAccessibility())
        platform->setActive(false);
    listening = nullptr;
}

void AccessibilityEvents::Take(QAccessibleEvent* event)
{
    if (!listening)
        return;
    // Name and id are read during the event, since the object may be gone or renamed when a test
    // looks.
    QString name;
    QAccessible::Id id = 0;
    // An object on its way out may have no interface left to ask.
    if (event->type() != QAccessible::ObjectDestroyed || event->child() >= 0) {
        QAccessibleInterface* face = event->accessibleInterface();
        if (face && face->isValid()) {
            name = face->text(QAccessible::Name);
            id = QAccessible::uniqueId(face);
        }
    }
    listening->seen_.push_back({event->type(), event->object(), event->child(), name, id});
}

std::vector<int> AccessibilityEvents::Children(QAccessible::Event type, const QObject* object) const
{
    std::vector<int> children;
    for (const Event& event : seen_)
        if (event.type == type && event.object == object)
            children.push_back(event.child);
    return children;
}

}  // namespace kmf::test
