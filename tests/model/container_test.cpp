/*
 * Exercises TWaypointArray as an owning container: growth, insertion, removal, replacement, its
 * limits and its running total. Waypoints made by counted log their names on destruction, so the
 * tests can tell from the log when and in which order the array lets go of them. Waypoints built
 * by the array itself or as plain TWaypoint leave no trace there. The rule behind most tests is
 * that a waypoint passed in is either stored or destroyed, while one taken out belongs to the
 * caller.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <type_traits>
#include <vector>

#include "support/model_fixtures.h"

namespace keelmark {
namespace {

// Counts its own destruction, so ownership is observed from outside the array.
class CountedWaypoint : public TWaypoint {
public:
    CountedWaypoint(std::string_view waypointName, std::vector<std::string>& destroyed)
        : TWaypoint(0, 1, 1, waypointName), destroyed_(destroyed)
    {}
    // The body runs before the members are destroyed, so name can still be read. The base
    // destructor is virtual, so deletion through a TWaypoint pointer arrives here too.
    ~CountedWaypoint() override { destroyed_.push_back(std::string(name.view())); }

private:
    // A reference to the fixture's log, which must outlive the waypoint.
    std::vector<std::string>& destroyed_;
};

class ContainerTest : public ::testing::Test {
protected:
    std::unique_ptr<TWaypoint> counted(std::string_view name)
    {
        return std::make_unique<CountedWaypoint>(name, destroyed);
    }
    // Names the waypoints by their index.
    void fill(TWaypointArray& route, int n)
    {
        // Numbering goes on from the current count, so repeated fills on a growing route keep name
        // and index equal. After a removal or an insertion the two no longer match.
        const int first = static_cast<int>(route.count());
        for (int i = first; i < first + n; ++i)
            ASSERT_TRUE(route.add(counted(std::to_string(i))));
    }
    static std::string names(const TWaypointArray& route)
    {
        std::string out;
        for (std::size_t i = 0; i < route.count(); ++i)
            out += std::string(out.empty() ? "" : " ") + route.waypointAt(static_cast<int>(i)).name.c_str();
        return out;
    }

    // Routes are locals of the test bodies and die before the fixture, so waypoints freed at the
    // end of a test still find this log alive.
    std::vector<std::string> destroyed;
};

TEST_F(ContainerTest, GrowsInStepsOfFiftyKeepingContents)
{
    TWaypointArray route;
    EXPECT_EQ(route.count(), 0u);
    // An empty route already has 51 slots, one more than a step of fifty, so the sizes run 51,
    // 101, 151, 201.
    EXPECT_EQ(route.slotCount(), 51u);
    // The counts sit in pairs around each boundary: 51 waypoints fill 51 slots exactly, and the
    // 52nd brings 101.
    const struct {
        int count;
        std::size_t slots;
    } steps[] = {{51, 51}, {52, 101}, {101, 101}, {102, 151}, {151, 151}, {152, 201}};
    int added = 0;
    for (const auto& step : steps) {
        fill(route, step.count - added);
        added = step.count;
        EXPECT_EQ(route.count(), static_cast<std::size_t>(step.count));
        EXPECT_EQ(route.slotCount(), step.slots) << step.count;
    }
    // Three growths have happened by now; names that still match their indexes show that the order
    // survived them.
    for (int i = 0; i < added; ++i)
        ASSERT_EQ(route.waypointAt(i).name, std::to_string(i));
    // Growing must move the owning pointers and not destroy or recreate a waypoint.
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(ContainerTest, InsertAtShiftsLaterWaypointsUp)
{
    TWaypointArray route;
    fill(route, 3);
    ASSERT_TRUE(route.insertAt(counted("new start"), 0));
    EXPECT_EQ(names(route), "new start 0 1 2");
    ASSERT_TRUE(route.insertAt(counted("middle"), 2));
    EXPECT_EQ(names(route), "new start 0 middle 1 2");
    // An index equal to the count is valid for an insert and appends.
    ASSERT_TRUE(route.insertAt(counted("end"), static_cast<int>(route.count())));
    EXPECT_EQ(names(route), "new start 0 middle 1 2 end");

    // Inserting across the slot boundary grows the storage.
    TWaypointArray full;
    fill(full, 51);
    ASSERT_TRUE(full.insertAt(counted("front"), 0));
    EXPECT_EQ(full.slotCount(), 101u);
    EXPECT_EQ(full.waypointAt(0).name, "front");
    // The former last waypoint, named 50, has moved up into the first slot gained by growing.
    EXPECT_EQ(full.waypointAt(51).name, "50");
}

TEST_F(ContainerTest, RemoveReplaceAndFlushDestroyEachWaypointOnce)
{
    {
        TWaypointArray route;
        fill(route, 5);
        // The returned pointer is dropped at once, which destroys the waypoint and logs its name.
        route.takeAt(0);
        EXPECT_EQ(names(route), "1 2 3 4");
        route.takeAt(3);
        EXPECT_EQ(names(route), "1 2 3");
        route.exchangeAt(1, counted("two"));
        EXPECT_EQ(names(route), "1 two 3");
        EXPECT_EQ(route.count(), 3u);
        // After the first removal index 3 holds 4, and after the second index 1 holds 2, hence
        // this order.
        EXPECT_EQ(destroyed, (std::vector<std::string>{"0", "4", "2"}));
        route.flush();
        EXPECT_EQ(route.count(), 0u);
        // Three were logged before, and flush adds 1, two and 3.
        EXPECT_EQ(destroyed.size(), 6u);
        // flush reset the count to 0, so the names start again at 0.
        fill(route, 2);
    }
    // The two still held went with the array.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"0", "4", "2", "1", "two", "3", "0", "1"}));
}

TEST_F(ContainerTest, TakeAndExchangeHandTheWaypointBackInsteadOfDestroyingIt)
{
    TWaypointArray route;
    fill(route, 4);
    std::unique_ptr<TWaypoint> front = route.takeAt(0);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->name, "0");
    EXPECT_EQ(names(route), "1 2 3");
    std::unique_ptr<TWaypoint> other = route.exchangeAt(1, counted("two"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name, "2");
    EXPECT_EQ(names(route), "1 two 3");
    EXPECT_TRUE(destroyed.empty()) << "the caller holds what it took";

    // Put back, the very same objects are in the route again.
    const TWaypoint* taken = front.get();
    ASSERT_TRUE(route.insertAt(std::move(front), 0));
    EXPECT_EQ(&route.waypointAt(0), taken);
    // The returned waypoint is a temporary that dies at the end of this statement, which is why
    // two is the sole entry in the log below.
    EXPECT_EQ(route.exchangeAt(2, std::move(other))->name, "two");
    EXPECT_EQ(names(route), "0 1 2 3");
    EXPECT_EQ(destroyed, (std::vector<std::string>{"two"}));

    // Nothing to take: nothing handed back, and the offered waypoint goes.
    destroyed.clear();
    // With four waypoints held, index 4 is the first one past the end.
    EXPECT_EQ(route.takeAt(4), nullptr);
    EXPECT_EQ(route.exchangeAt(-1, counted("offered")), nullptr);
    EXPECT_EQ(names(route), "0 1 2 3");
    EXPECT_EQ(destroyed, (std::vector<std::string>{"offered"}));
}

TEST_F(ContainerTest, RefusesAWaypointPastTheSixteenBitCount)
{
    TWaypointArray route;
    // Plain waypoints keep the log empty, so the two entries expected later can come from the
    // refused ones alone.
    for (std::size_t i = 0; i < TWaypointArray::kMaxWaypoints; ++i)
        ASSERT_TRUE(route.add(std::make_unique<TWaypoint>()));
    EXPECT_FALSE(route.add(counted("one too many")));
    EXPECT_FALSE(route.insertAt(counted("nor here"), 0));
    EXPECT_EQ(route.count(), TWaypointArray::kMaxWaypoints);
    EXPECT_EQ(destroyed, (std::vector<std::string>{"one too many", "nor here"}));
    EXPECT_FALSE(route.add(route.makeWaypoint(test::entry("x", "1", "1", "1"))));
    // The first waypoint still has its empty name, so the refused insert at 0 shifted nothing into
    // its place.
    EXPECT_EQ(route.waypointAt(0).name, "");
}

TEST_F(ContainerTest, EntryOperationsConvertAndPlaceWaypoints)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    ASSERT_TRUE(route.add(route.makeWaypoint(test::entry("B", "10", "1", "1"))));
    ASSERT_TRUE(route.insertAt(route.makeWaypoint(test::entry("A", "20", "2", "2")), 0));
    // The insert moved B to index 1, where C now replaces it. With the default settings the factor
    // is 1, so the typed 3 is stored as 3.
    route.exchangeAt(1, route.makeReplacement(test::entry("C", "30", "3", "3"), 1));
    EXPECT_EQ(names(route), "A C");
    EXPECT_EQ(route.waypointAt(1).distance, 3.0f);
}

TEST_F(ContainerTest, RefusesIndexesWithNoWaypointInEveryBuild)
{
    // Indexes from files and the clipboard are checked, not trusted.
    TWaypointArray route;
    route.setOptions(TSettings{});
    fill(route, 3);
    const struct {
        const char* name;
        // INT_MIN cut to its low sixteen bits would be 0, a valid index, so the check has to see
        // the whole int.
        int index;
    } cases[] = {{"minus one", -1}, {"count", 3}, {"far", 70000}, {"lowest", INT_MIN}, {"highest", INT_MAX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        destroyed.clear();
        EXPECT_FALSE(route.holdsIndex(c.index));
        EXPECT_EQ(route.takeAt(c.index), nullptr);
        EXPECT_EQ(route.exchangeAt(c.index, counted("replacement")), nullptr);
        EXPECT_EQ(route.makeReplacement(test::entry("R", "1", "1", "1"), c.index), nullptr);
        // The entry starts with its own values, so a failed read that cleared or overwrote the
        // name would be noticed.
        TWaypointEntry e = test::entry("kept", "1", "2", "3");
        EXPECT_FALSE(route.getWaypointText(e, c.index));
        EXPECT_EQ(e.Name, "kept");
        EXPECT_EQ(test::line(route, c.index), "");
        const TWaypointArray& reading = route;
        // Reading a bad index yields an empty waypoint with zero distance instead of touching
        // storage outside the route.
        EXPECT_EQ(reading.waypointAt(c.index).name, "");
        EXPECT_EQ(reading.waypointAt(c.index).distance, 0.0f);
        EXPECT_EQ(names(route), "0 1 2");
        EXPECT_EQ(destroyed, (std::vector<std::string>{"replacement"}));
    }
    destroyed.clear();
    EXPECT_FALSE(route.insertAt(counted("past the end"), 4));
    EXPECT_FALSE(route.insertAt(counted("before the start"), -1));
    EXPECT_FALSE(route.insertAt(route.makeWaypoint(test::entry("I", "1", "1", "1")), 4));
    // The waypoint made from the entry was not built by counted, so its destruction is not logged.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"past the end", "before the start"}));
    EXPECT_EQ(names(route), "0 1 2");
}

// No waypoint is written behind the running sums: the array hands out none
// that can be written, and the write that remains, exchangeAt, reaches them.
TEST_F(ContainerTest, AWaypointChangesOnlyThroughTheArrayAndTheTotalsFollow)
{
    TWaypointArray route;
    route.setOptions(TSettings{});
    // Fails at compile time if a non-const route ever hands out a waypoint that can be written.
    static_assert(std::is_const_v<std::remove_reference_t<decltype(route.waypointAt(0))>>);
    test::addStored(route, 0, 0, 0, "Harbour");
    test::addStored(route, 90, 10, 5, "Buoy");
    test::addStored(route, 45, 6, 4, "Dock");
    ASSERT_EQ(route.totalDistance(), 16.0f);
    // Changing a leg takes a copy, an edit and an exchange, so the array sees both the old and the
    // new distance.
    auto written = std::make_unique<TWaypoint>(route.waypointAt(2));
    written->distance += 100.0f;
    ASSERT_NE(route.exchangeAt(2, std::move(written)), nullptr);
    // The total loses the old 6 and gains 106: 16 - 6 + 106 = 116.
    EXPECT_EQ(route.totalDistance(), 116.0f);
    EXPECT_EQ(route.waypointAt(2).distance, 106.0f);
}

}  // namespace
}  // namespace keelmark
