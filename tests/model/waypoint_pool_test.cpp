// The pool that waypoints are carved from: every live waypoint has memory of
// its own, and under AddressSanitizer misuse is caught as it is on the heap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "model/waypoint.h"

#if defined(__SANITIZE_ADDRESS__)
#define KEELMARK_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEELMARK_TEST_ASAN 1
#endif
#endif

namespace keelmark {
namespace {

TEST(WaypointPool, LiveWaypointsNeverShareMemory)
{
    // Several blocks' worth, every other one freed and taken again.
    constexpr int kCount = 3000;
    std::vector<std::unique_ptr<TWaypoint>> live;
    for (int i = 0; i < kCount; ++i)
        live.push_back(std::make_unique<TWaypoint>(float(i), 0.0f, 0.0f, std::to_string(i)));
    for (int i = 0; i < kCount; i += 2)
        live[i].reset();
    for (int i = 0; i < kCount; i += 2)
        live[i] = std::make_unique<TWaypoint>(float(i), 0.0f, 0.0f, std::to_string(i));

    std::vector<std::uintptr_t> addresses;
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(live[i]->heading, float(i));
        EXPECT_EQ(live[i]->name, std::to_string(i));
        addresses.push_back(reinterpret_cast<std::uintptr_t>(live[i].get()));
    }
    std::sort(addresses.begin(), addresses.end());
    for (std::size_t i = 1; i < addresses.size(); ++i)
        ASSERT_GE(addresses[i] - addresses[i - 1], sizeof(TWaypoint));
}

TEST(WaypointPool, WaypointsOutliveTheThreadThatMadeThem)
{
    std::vector<std::unique_ptr<TWaypoint>> made;
    std::thread([&] {
        for (int i = 0; i < 1500; ++i)
            made.push_back(std::make_unique<TWaypoint>(float(i), 1.0f, 2.0f, "Made elsewhere"));
    }).join();
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(made[i]->heading, float(i));
    made.clear();
    for (int i = 0; i < 1500; ++i)
        made.push_back(std::make_unique<TWaypoint>(float(i), 0.0f, 0.0f, "Made here"));
    for (int i = 0; i < 1500; ++i)
        ASSERT_EQ(made[i]->name, "Made here");
}

#ifdef KEELMARK_TEST_ASAN
// Through a volatile pointer, so that the compiler cannot see the misuse;
// a field is written by its address, not as a member of a waypoint that is
// gone, where the sanitizer of types would speak first.
TWaypoint* volatile freed = nullptr;

TEST(WaypointPoolDeathTest, MisuseIsCaught)
{
    EXPECT_DEATH(
        {
            freed = new TWaypoint(1.0f, 2.0f, 3.0f, "Buoy");
            float* const distance = &freed->distance;
            delete freed;
            *distance = 4.0f;
        },
        "use-after-poison|heap-use-after-free");
    EXPECT_DEATH(
        {
            freed = new TWaypoint;
            reinterpret_cast<unsigned char*>(freed)[sizeof(TWaypoint)] = 1;
        },
        "use-after-poison|heap-buffer-overflow");
    EXPECT_DEATH(
        {
            freed = static_cast<TWaypoint*>(TWaypoint::operator new(sizeof(TWaypoint)));
            TWaypoint::operator delete(freed, sizeof(TWaypoint));
            TWaypoint::operator delete(freed, sizeof(TWaypoint));
        },
        "freed twice|double-free");
#ifndef KEELMARK_WAYPOINT_HEAP  // the heap's own leak check speaks there
    EXPECT_EXIT(
        {
            freed = new TWaypoint;
            std::exit(EXIT_SUCCESS);
        },
        testing::ExitedWithCode(EXIT_FAILURE), "waypoint\\(s\\) never freed");
#endif
}
#endif

}  // namespace
}  // namespace keelmark
