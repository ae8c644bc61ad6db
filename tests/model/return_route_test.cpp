/*
 * Tests turning a route round so that it runs from its last waypoint to its first. Short routes
 * are built from brace lists, reversed into an empty array and compared as text, which checks
 * order and values together. A final test reverses a route of the greatest length on a thread with
 * a small stack, so that an algorithm with one nested call per leg would fail.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "model/return_route.h"

namespace keelmark {
namespace {

struct Stored {
    float heading, distance, speed;
    const char* name;
};

std::unique_ptr<TWaypointArray> routeOf(std::initializer_list<Stored> waypoints)
{
    auto route = std::make_unique<TWaypointArray>();
    for (const Stored& w : waypoints)
        route->add(std::make_unique<TWaypoint>(w.heading, w.distance, w.speed, w.name));
    return route;
}

// One readable line per waypoint: "name heading/distance/speed".
std::string listing(const TWaypointArray& route)
{
    std::ostringstream out;
    for (std::size_t i = 0; i < route.count(); ++i) {
        const TWaypoint& w = route.waypointAt(static_cast<int>(i));
        // The default stream format drops trailing zeros, so 225.0 is written as 225 in the
        // expected texts.
        out << w.name.view() << ' ' << w.heading << '/' << w.distance << '/' << w.speed << '\n';
    }
    return out.str();
}

std::string returnOf(const TWaypointArray& route)
{
    TWaypointArray back;
    buildReturnRoute(route, back);
    return listing(back);
}

TEST(ReturnRoute, RunsTheLegsBackwards)
{
    // The old end becomes the start with its figures cleared. A leg keeps its distance and speed
    // and turns by 180 degrees, modulo 360: 45/6/4 into Dock becomes 225/6/4 into Buoy, and 200
    // becomes 20. Waypoints joined by zero-distance legs keep their order after the one they share
    // a place with, while their headings swap round: B2 and B3 with 1 and 2 come back with 182 and
    // 181.
    const struct {
        const char* name;
        std::unique_ptr<TWaypointArray> route;
        const char* expected;
    } cases[] = {
        {"worked example",
         routeOf({{0, 0, 0, "Harbour"}, {90, 10, 5, "Buoy"}, {0, 0, 0, "Beacon"}, {45, 6, 4, "Dock"}}),
         "Dock 0/0/0\nBuoy 225/6/4\nBeacon 180/0/0\nHarbour 270/10/5\n"},
        {"empty", routeOf({}), ""},
        {"start only", routeOf({{12, 3, 4, "Alone"}}), "Alone 0/0/0\n"},
        {"zero-distance leg at the end", routeOf({{0, 0, 0, "A"}, {200, 5, 5, "B"}, {10, 0, 0, "C"}}),
         "B 0/0/0\nC 190/0/0\nA 20/5/5\n"},
        {"two zero-distance legs in a row",
         routeOf({{0, 0, 0, "A"}, {90, 4, 2, "B"}, {1, 0, 0, "B2"}, {2, 0, 0, "B3"}, {270, 8, 4, "C"}}),
         "C 0/0/0\nB 90/8/4\nB2 182/0/0\nB3 181/0/0\nA 270/4/2\n"},
        {"zero-distance start run", routeOf({{0, 0, 0, "A"}, {5, 0, 0, "A2"}, {90, 3, 3, "B"}}),
         "B 0/0/0\nA 270/3/3\nA2 185/0/0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(returnOf(*c.route), c.expected);
    }
}

// Runs work on a thread with a stack of the given size, and waits for it.
bool runOnStackOf(std::size_t bytes, const std::function<void()>& work)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    // The system refuses a size below its minimum; the result is then false and no thread is
    // started.
    const bool sized = pthread_attr_setstacksize(&attributes, bytes) == 0;
    pthread_t thread;
    // A lambda without captures converts to the function pointer that pthread_create takes, so the
    // work travels through the void pointer. The address stays valid because the function joins
    // the thread before it returns.
    const bool started = sized
                         // clang-format off
        && pthread_create(&thread, &attributes, [](void* job) -> void* {
               (*static_cast<const std::function<void()>*>(job))();
               return nullptr;
           }, const_cast<std::function<void()>*>(&work)) == 0;
    // clang-format on
    pthread_attr_destroy(&attributes);
    // Joining also makes what the thread wrote visible to the caller, which reads the result next.
    return started && pthread_join(thread, nullptr) == 0;
}

TEST(ReturnRoute, LongZeroDistanceRunNeedsNoDeepRecursion)
{
    // An import can bring 65,535 waypoints at one place. One call per leg
    // would need megabytes of stack: on this small one it cannot pass in any
    // build, where the main thread's 8 MB might hold it.
    TWaypointArray route;
    route.add(std::make_unique<TWaypoint>(0, 0, 0, "Start"));
    // Start, the waypoints added here and End together make exactly kMaxWaypoints.
    for (std::size_t i = 1; i < TWaypointArray::kMaxWaypoints - 1; ++i)
        route.add(std::make_unique<TWaypoint>(10, 0, 0, "Same place"));
    route.add(std::make_unique<TWaypoint>(90, 7, 7, "End"));

    TWaypointArray back;
    // Spread over 65,535 waypoints this is about four bytes each, less than any call needs for its
    // return address on a 64-bit machine.
    constexpr std::size_t kSmallStack = 256 * 1024;
    ASSERT_TRUE(runOnStackOf(kSmallStack, [&] { buildReturnRoute(route, back); }));
    ASSERT_EQ(back.count(), route.count());
    EXPECT_EQ(back.waypointAt(0).name, "End");
    EXPECT_EQ(back.waypointAt(1).name, "Start");
    EXPECT_EQ(back.waypointAt(1).distance, 7.0f);
    EXPECT_EQ(back.waypointAt(1).heading, 270.0f);
    EXPECT_EQ(back.waypointAt(2).name, "Same place");
    // The leg heading of 10 turned round is 190, and it must reach the very last waypoint of the
    // run.
    EXPECT_EQ(back.waypointAt(static_cast<int>(back.count()) - 1).heading, 190.0f);
}

}  // namespace
}  // namespace keelmark
