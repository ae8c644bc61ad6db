// Waypoints come and go in bulk (a file read, an import, a return route), so
// they are carved from blocks kept on a free list rather than asked of the
// heap one by one: a load of the largest route takes a third less time, and a
// route's waypoints lie side by side for the passes over its legs. The
// sanitizer builds run the same pool: a waypoint on the free list is
// poisoned, a guard follows every waypoint, a waypoint freed twice stops the
// program, and one never freed is reported at exit.
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

#include "model/waypoint.h"

#if defined(__SANITIZE_ADDRESS__)
#define KEELMARK_POOL_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEELMARK_POOL_SANITIZED 1
#endif
#endif

#ifdef KEELMARK_POOL_SANITIZED
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <sanitizer/asan_interface.h>
#endif

namespace keelmark {
namespace {

#ifdef KEELMARK_POOL_SANITIZED
// Across threads: a waypoint may be freed on another thread than its own.
std::atomic<long> waypointsInUse{0};

void reportUnfreed()
{
    if (const long unfreed = waypointsInUse.load()) {
        std::fprintf(stderr, "Keelmark: %ld waypoint(s) never freed\n", unfreed);
        std::_Exit(EXIT_FAILURE);
    }
}

// Before any static object is made, so that the check runs after they are all gone.
__attribute__((constructor(101))) void checkAtExit() { std::atexit(reportUnfreed); }
#endif

struct alignas(TWaypoint) Slot {
    union {
        Slot* next;
        unsigned char storage[sizeof(TWaypoint)];
    };
#ifdef KEELMARK_POOL_SANITIZED
    unsigned char guard[16];  // poisoned for good: a write past a waypoint lands here
#endif
};

// The blocks of every thread, kept for the whole run: a waypoint may outlive
// the thread that made it and be freed on another, and a static object may
// free its waypoints after any teardown of ours would have run.
class Blocks {
public:
    static constexpr std::size_t kSlots = 1024;

    Slot* carve()
    {
        auto* block = static_cast<Slot*>(::operator new(kSlots * sizeof(Slot)));
        const std::lock_guard<std::mutex> lock(mutex_);
        blocks_.push_back(block);
        return block;
    }

private:
    std::mutex mutex_;
    std::vector<Slot*> blocks_;
};

Blocks& blocks()
{
    static Blocks* const instance = new Blocks;
    return *instance;
}

// One free list per thread, so that taking and giving need no lock; a
// waypoint freed on another thread joins that thread's list. Plain data, so
// it serves to the thread's very end. A thread that ends leaves its free
// slots unused; Keelmark's waypoints live on its one thread.
thread_local Slot* freeSlots = nullptr;

void give(void* memory)
{
    auto* slot = static_cast<Slot*>(memory);
#ifdef KEELMARK_POOL_SANITIZED
    if (__asan_address_is_poisoned(slot->storage)) {
        std::fputs("Keelmark: a waypoint freed twice\n", stderr);
        std::abort();
    }
    --waypointsInUse;
#endif
    slot->next = freeSlots;
    freeSlots = slot;
#ifdef KEELMARK_POOL_SANITIZED
    ASAN_POISON_MEMORY_REGION(slot, sizeof *slot);
#endif
}

void grow()
{
    Slot* block = blocks().carve();
    for (std::size_t i = Blocks::kSlots; i-- > 0;) {
#ifdef KEELMARK_POOL_SANITIZED
        ++waypointsInUse;  // give() counts it back
#endif
        give(block + i);
    }
}

void* take()
{
    if (!freeSlots)
        grow();
    Slot* slot = freeSlots;
#ifdef KEELMARK_POOL_SANITIZED
    ASAN_UNPOISON_MEMORY_REGION(&slot->next, sizeof slot->next);
#endif
    freeSlots = slot->next;
#ifdef KEELMARK_POOL_SANITIZED
    ASAN_UNPOISON_MEMORY_REGION(slot->storage, sizeof slot->storage);
    ++waypointsInUse;
#endif
    return slot->storage;
}

}  // namespace

// A build without the pool, to weigh it against the heap, gets the plain allocator.
#ifdef KEELMARK_WAYPOINT_HEAP
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* TWaypoint::operator new(std::size_t size)
{
    if (kPooled && size == sizeof(TWaypoint))
        return take();
    return ::operator new(size);
}

void TWaypoint::operator delete(void* memory, std::size_t size)
{
    if (!memory)
        return;
    if (kPooled && size == sizeof(TWaypoint)) {
        give(memory);
        return;
    }
    ::operator delete(memory);
}

}  // namespace keelmark
