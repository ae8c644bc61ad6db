/*
 * Puts a route through long random series of edits and checks that its running totals stay equal,
 * to the bit, to sums made from nothing. After an edit the totals may or may not be asked for, so
 * one question can have to take in several edits at once. An answer is held against a single pass
 * over the legs, against a newly built copy of the route, against a second question, and finally
 * as printed text. A separate test follows one leg that loses and regains its speed, with the
 * expected lines written out.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "model/totals_line.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::settingsWith;

// The totals as one pass over the legs in leg order gives them, with nothing
// kept from before: the definition the running sums must meet to the bit.
RouteTotals summedAfresh(const TWaypointArray& route)
{
    // Two distances are kept: run takes in all legs after the start, while distance holds just the
    // legs that were timed and serves the average alone.
    float run = 0.0f, distance = 0.0f, hours = 0.0f;
    bool timed = true;
    // Begins at 1 because the first waypoint is where the route starts; an empty route or a lone
    // start gives zeros.
    for (std::size_t i = 1; i < route.count(); ++i) {
        const TWaypoint& leg = route.waypointAt(static_cast<int>(i));
        // Comes before the checks below, so a negative or speedless leg still changes the distance
        // run.
        run = run + leg.distance;
        // Written as a negated comparison so that NaN, which compares false with everything, is
        // skipped like zero. Once timed is false the later legs add to run and to nothing else.
        if (!timed || !(leg.distance > 0.0f))
            continue;
        if (!(leg.speed > 0.0f)) {
            timed = false;
            continue;
        }
        // Float addition rounds at each step, so the legs must be added one by one in leg order
        // for the bits to agree.
        hours = hours + leg.distance / leg.speed;
        distance = distance + leg.distance;
    }
    const DisplayUnits& units = route.display();
    // The quotient is formed before the unit factor is applied; another grouping could round
    // differently. Asking for hours above zero also keeps 0/0 out when no leg was timed.
    const float speed = timed && hours > 0.0f ? units.speedFactor * (distance / hours) : 0.0f;
    return {units.distanceFactor * run, speed};
}

// A second route holding copies of the same legs, summed for the first time.
RouteTotals totalsOfACopy(const TWaypointArray& route, const TSettings& settings)
{
    // The legs are copied into new waypoints, so the route under test keeps its own and the copy
    // has no earlier sums to lean on.
    TWaypointArray copy;
    copy.setOptions(settings);
    for (std::size_t i = 0; i < route.count(); ++i)
        copy.add(std::make_unique<TWaypoint>(route.waypointAt(static_cast<int>(i))));
    return copy.totals();
}

// The printed counterpart of the copy above, with speeds shown.
std::string totalsLineOfACopy(const TWaypointArray& route, const TSettings& settings)
{
    TWaypointArray copy;
    copy.setOptions(settings);
    for (std::size_t i = 0; i < route.count(); ++i)
        copy.add(std::make_unique<TWaypoint>(route.waypointAt(static_cast<int>(i))));
    return totalsLine(copy, true);
}

::testing::AssertionResult sameBits(const RouteTotals& got, const RouteTotals& expected)
{
    // Compared as bit patterns because == would call 0.0 and -0.0 equal and a NaN unequal to
    // itself, and the odd values below can bring in both.
    if (std::bit_cast<std::uint32_t>(got.distance) == std::bit_cast<std::uint32_t>(expected.distance)
        && std::bit_cast<std::uint32_t>(got.averageSpeed) == std::bit_cast<std::uint32_t>(expected.averageSpeed))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "distance " << got.distance << " against " << expected.distance
                                         << ", speed " << got.averageSpeed << " against " << expected.averageSpeed;
}

// Distances and speeds that make float sums depend on their order, and the
// legs that stop or skip the time: no distance, no speed, negative ones.
float pick(std::mt19937& random, bool speed)
{
    // From 16777216, which is 2 to the 24th, a float cannot hold each whole number, so adding 1 is
    // lost. Two legs of 3.4e38 overflow to infinity.
    static const float kOdd[] = {
        0.0f, -0.0f, -3.5f, 1e-7f, 1e7f, 0.1f, 16777216.0f, 3.4e38f, std::numeric_limits<float>::quiet_NaN()};
    std::uniform_int_distribution<int> kind(0, 9);
    const int k = kind(random);
    // One draw in ten takes an odd value. The usual speeds start at 0.5, so a leg without speed
    // comes from the table alone.
    if (k == 0) {
        std::uniform_int_distribution<std::size_t> odd(0, std::size(kOdd) - 1);
        return kOdd[odd(random)];
    }
    std::uniform_real_distribution<float> usual(speed ? 0.5f : 0.0f, speed ? 30.0f : 200.0f);
    return usual(random);
}

std::unique_ptr<TWaypoint> randomLeg(std::mt19937& random)
{
    return std::make_unique<TWaypoint>(0.0f, pick(random, false), pick(random, true), "leg");
}

// One way of running the random test: each seed from 1 to seeds builds a new route and puts it
// through 400 steps.
struct Walk {
    const char* name;
    unsigned seeds;
    int startLegs;   // legs of the route before the edits
    int askPercent;  // how often the totals are asked for after an edit
};

TEST(TotalsCache, EveryEditLeavesTheTotalsOfOnePassOverTheLegs)
{
    const TSettings settingsOf[] = {settingsWith({"mph", "mi"}), settingsWith({"kts", "nm"}),
                                    settingsWith({"mps", "km"})};
    const Walk walks[] = {
        {"asked after every edit", 40, 0, 100},
        {"several edits between asks", 40, 0, 30},
        {"a long route", 3, 3000, 50},
    };
    for (const Walk& walk : walks) {
        for (unsigned seed = 1; seed <= walk.seeds; ++seed) {
            SCOPED_TRACE(std::string(walk.name) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            TWaypointArray route;
            TSettings settings = settingsOf[seed % 3];
            route.setOptions(settings);
            for (int i = 0; i < walk.startLegs; ++i)
                route.add(randomLeg(random));
            std::uniform_int_distribution<int> editOf(0, 99);
            for (int step = 0; step < 400; ++step) {
                const int count = static_cast<int>(route.count());
                // The distribution needs a lower bound no greater than its upper one, hence 0 for
                // an empty route; such a route is sent to the append branch before the index is
                // used.
                std::uniform_int_distribution<int> anyIndex(0, count > 0 ? count - 1 : 0);
                const int edit = editOf(random);
                std::string what;
                // The limits are cumulative over draws of 0 to 99: 35 in 100 append, 20 insert, 20
                // take, 10 exchange, 5 change the name or speed, 6 the distance, 2 the options and
                // 2 flush.
                if (edit < 35 || count == 0) {
                    what = "append";
                    route.add(randomLeg(random));
                } else if (edit < 55) {
                    std::uniform_int_distribution<int> place(0, count);
                    // Draws 35 to 39 insert at the front, which turns the old start into a leg
                    // that counts. The others may also land at count, behind the last leg.
                    const int at = edit < 40 ? 0 : place(random);
                    what = "insert at " + std::to_string(at);
                    route.insertAt(randomLeg(random), at);
                } else if (edit < 75) {
                    // Draws 55 to 59 remove the start, so the leg after it becomes the start and
                    // its numbers stop counting.
                    const int at = edit < 60 ? 0 : anyIndex(random);
                    what = "take at " + std::to_string(at);
                    route.takeAt(at);
                } else if (edit < 85) {
                    const int at = anyIndex(random);
                    what = "exchange at " + std::to_string(at);
                    route.exchangeAt(at, randomLeg(random));
                } else if (edit < 90) {
                    // An edit of one field: the name alone, or the speed alone.
                    const int at = anyIndex(random);
                    // A copy is edited and handed back through exchangeAt, so the route learns of
                    // the change by that call.
                    TWaypoint edited = std::as_const(route).waypointAt(at);
                    if (edit < 87) {
                        what = "renamed at " + std::to_string(at);
                        edited.name = "renamed";
                    } else {
                        what = "new speed at " + std::to_string(at);
                        edited.speed = pick(random, true);
                    }
                    route.exchangeAt(at, std::make_unique<TWaypoint>(edited));
                } else if (edit < 96) {
                    // A new distance alone, as an edit that leaves the rest writes it.
                    const int at = anyIndex(random);
                    what = "new distance at " + std::to_string(at);
                    auto edited = std::make_unique<TWaypoint>(std::as_const(route).waypointAt(at));
                    edited->distance = pick(random, false);
                    route.exchangeAt(at, std::move(edited));
                } else if (edit < 98) {
                    what = "options";
                    // The settings are remembered as well as applied, since the copies built for
                    // comparison must show the same units.
                    settings = settingsOf[static_cast<std::size_t>(step) % 3];
                    route.setOptions(settings);
                } else {
                    what = "flush";
                    route.flush();
                }
                // A draw below askPercent asks: 30 lets 0 to 29 through, 100 lets all through. The
                // last step, 399, asks regardless, so no walk ends with unchecked edits.
                if (editOf(random) >= walk.askPercent && step < 399)
                    continue;
                SCOPED_TRACE(what + " at step " + std::to_string(step));
                const RouteTotals running = route.totals();
                ASSERT_TRUE(sameBits(running, summedAfresh(route)));
                ASSERT_TRUE(sameBits(running, totalsOfACopy(route, settings)));
                // Asked again with nothing changed, the same.
                ASSERT_TRUE(sameBits(route.totals(), running));
                // And what the report prints is the line of those numbers.
                ASSERT_EQ(totalsLine(route, true), totalsLineOfACopy(route, settings));
            }
        }
    }
}

TEST(TotalsCache, ASpeedlessLegMendedOrRemovedLetsTheTimeCountAgain)
{
    TWaypointArray route;
    const TSettings settings = settingsWith({"mph", "mi"});
    route.setOptions(settings);
    route.add(std::make_unique<TWaypoint>(0.0f, 0.0f, 0.0f, "start"));
    route.add(std::make_unique<TWaypoint>(0.0f, 10.0f, 5.0f, "a"));
    route.add(std::make_unique<TWaypoint>(0.0f, 10.0f, 0.0f, "no speed"));
    route.add(std::make_unique<TWaypoint>(0.0f, 10.0f, 10.0f, "b"));
    // The third waypoint has distance but no speed, so the line gives the distance and leaves out
    // both time and average.
    EXPECT_EQ(totalsLine(route, true), "Total Distance Run = 30.0 mi.");
    route.exchangeAt(2, std::make_unique<TWaypoint>(0.0f, 10.0f, 10.0f, "mended"));
    // The time is 10/5 + 10/10 + 10/10 = 4 hours, and 30/4 gives 7.5.
    EXPECT_EQ(totalsLine(route, true), "Total Distance Run = 30.0 mi. in 4h.0m. at an average speed of 7.5 mph");
    route.exchangeAt(2, std::make_unique<TWaypoint>(0.0f, 10.0f, 0.0f, "mended"));
    EXPECT_EQ(totalsLine(route, true), "Total Distance Run = 30.0 mi.");
    route.takeAt(2);
    // What remains is 10/5 + 10/10 = 3 hours over 20 miles, so 6.67 is printed as 6.7.
    EXPECT_EQ(totalsLine(route, true), "Total Distance Run = 20.0 mi. in 3h.0m. at an average speed of 6.7 mph");
}

}  // namespace
}  // namespace keelmark
