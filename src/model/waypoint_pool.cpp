// Waypoints come and go in bulk (a file read, an import, a return route), so
// they are carved from blocks kept on a free list rather than asked of the
// heap one by one. The sanitizer build uses the heap, where it can see misuse.
#include <new>
#include <vector>

#include "waypoint.h"

#if defined(__SANITIZE_ADDRESS__)
#define KEELMARK_WAYPOINT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEELMARK_WAYPOINT_POOL 0
#endif
#endif
#ifndef KEELMARK_WAYPOINT_POOL
#define KEELMARK_WAYPOINT_POOL 1
#endif

namespace keelmark {
namespace {

#if KEELMARK_WAYPOINT_POOL
union Slot {
    Slot* next;
    alignas(TWaypoint) unsigned char storage[sizeof(TWaypoint)];
};

class WaypointPool {
public:
    static constexpr std::size_t kBlockSlots = 1024;

    void* take()
    {
        if (!free_)
            grow();
        Slot* slot = free_;
        free_ = slot->next;
        return slot;
    }

    void give(void* memory)
    {
        auto* slot = static_cast<Slot*>(memory);
        slot->next = free_;
        free_ = slot;
    }

private:
    void grow()
    {
        auto* block = static_cast<Slot*>(::operator new(kBlockSlots * sizeof(Slot)));
        blocks_.push_back(block);
        for (std::size_t i = kBlockSlots; i-- > 0;)
            give(block + i);
    }

    Slot* free_ = nullptr;
    std::vector<Slot*> blocks_;
};

// One per thread, so no lock is needed; a waypoint freed on another thread
// simply joins that thread's list. Never torn down: a waypoint held by a
// static object may be freed after the thread's own objects are gone.
WaypointPool& pool()
{
    thread_local WaypointPool* const instance = new WaypointPool;
    return *instance;
}
#endif

}  // namespace

void* TWaypoint::operator new(std::size_t size)
{
#if KEELMARK_WAYPOINT_POOL
    if (size == sizeof(TWaypoint))
        return pool().take();
#endif
    return ::operator new(size);
}

void TWaypoint::operator delete(void* memory, [[maybe_unused]] std::size_t size)
{
    if (!memory)
        return;
#if KEELMARK_WAYPOINT_POOL
    if (size == sizeof(TWaypoint)) {
        pool().give(memory);
        return;
    }
#endif
    ::operator delete(memory);
}

}  // namespace keelmark
