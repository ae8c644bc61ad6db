#pragma once

#include <QAccessible>
#include <QString>

#include <vector>

class QObject;

namespace kmf::test {

// What assistive tools would be told while one is in scope: it makes the
// platform's accessibility think a tool is listening and takes down every
// event. One at a time.
class AccessibilityEvents {
public:
    struct Event {
        QAccessible::Event type;
        const QObject* object;
        int child;               // -1: the object itself
        QString name;            // of what the event is about, as it was named then
        QAccessible::Id id = 0;  // by which a tool would ask about it later; 0: none
    };

    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    const std::vector<Event>& Seen() const { return seen_; }
    void Clear() { seen_.clear(); }
    // The children that events of this type were about, in order.
    std::vector<int> Children(QAccessible::Event type, const QObject* object) const;

private:
    static void Take(QAccessibleEvent* event);

    std::vector<Event> seen_;
};

}  // namespace kmf::test
