// The plan's Latitude and Longitude columns: there with a start fix, each
// waypoint at its dead-reckoned place, empty from a leg that cannot be placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/dead_reckoning.h"
#include "model/passage_plan.h"
#include "model/position_text.h"
#include "support/model_fixtures.h"

namespace keelmark {
namespace {

using test::addStored;

// The plan's own columns, then the position's pair.
const std::size_t kPlanColumns = planColumns(DisplayUnits{}).size();
const std::size_t kMaxPlanColumns = kPlanColumns + 2;
const std::size_t kLatitude = kPlanColumns;
const std::size_t kLongitude = kPlanColumns + 1;

struct Table {
    std::size_t columns = 0;
    std::vector<PlanRow> rows;
};

Table tableOf(const TWaypointArray& route, std::optional<GeoPosition> start)
{
    Table table;
    table.columns = PassagePlan(route, std::nullopt, start).columns().size();
    passagePlanRows(
        route, std::nullopt, [&table](const PlanRow& row) { table.rows.push_back(row); }, start);
    return table;
}

TEST(PlanPositions, AStartFixAddsEachWaypointsPositionAsTheDialogShowsIt)
{
    TWaypointArray route;
    addStored(route, 0, 0, 0, "Falmouth");
    addStored(route, 100, 20, 5, "Offing");
    addStored(route, 0, 3000, 5, "Past the pole");
    addStored(route, 90, 5, 5, "Beyond");
    route.setOptions(TSettings{});
    const GeoPosition start{50.15, -5.07};

    const Table without = tableOf(route, std::nullopt);
    EXPECT_EQ(without.columns, kPlanColumns);
    EXPECT_EQ(without.rows[0][kLatitude], "");

    const Table with = tableOf(route, start);
    ASSERT_EQ(with.columns, kMaxPlanColumns);
    ASSERT_EQ(with.rows.size(), 6u);
    EXPECT_EQ(with.rows[0][kLatitude], "Latitude");
    EXPECT_EQ(with.rows[0][kLongitude], "Longitude");
    const auto positions = deadReckoning(route, start);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(with.rows[i + 1][kLatitude], coordinateText(positions[i]->latitude, Axis::Latitude));
        EXPECT_EQ(with.rows[i + 1][kLongitude], coordinateText(positions[i]->longitude, Axis::Longitude));
    }
    EXPECT_EQ(with.rows[1][kLatitude], "50\xB0"
                                       "09.00'N");
    EXPECT_EQ(with.rows[1][kLongitude], "005\xB0"
                                        "04.20'W");
    // The leg over the pole and every one after it have no place.
    for (std::size_t row : {3u, 4u, 5u}) {
        EXPECT_EQ(with.rows[row][kLatitude], "") << row;
        EXPECT_EQ(with.rows[row][kLongitude], "") << row;
    }
    // The other columns are the plan's own, untouched.
    for (std::size_t i = 0; i < with.rows.size(); ++i)
        for (std::size_t column = 0; column < kPlanColumns; ++column)
            EXPECT_EQ(with.rows[i][column], without.rows[i][column]) << i << " " << column;
}

// The positions are reckoned as far as a row asks; a change of a leg told to
// the plan moves every position from that leg on, and none before it.
TEST(PlanPositions, AChangedLegMovesThePositionsFromItOn)
{
    TWaypointArray route;
    addStored(route, 0, 0, 0, "Falmouth");
    addStored(route, 100, 20, 5, "Offing");
    addStored(route, 45, 10, 5, "Next");
    route.setOptions(TSettings{});
    const GeoPosition start{50.15, -5.07};
    const PassagePlan plan(route, std::nullopt, start);
    PlanRow row;
    plan.row(row, 2);
    const std::string before = row[kLatitude];
    ASSERT_NE(route.exchangeAt(1, std::make_unique<TWaypoint>(190.0f, 20.0f, 5.0f, "Offing")), nullptr);
    plan.routeChangedFrom(1);
    plan.row(row, 2);
    const auto positions = deadReckoning(route, start);
    EXPECT_NE(row[kLatitude], before);
    EXPECT_EQ(row[kLatitude], coordinateText(positions[2]->latitude, Axis::Latitude));
    EXPECT_EQ(row[kLongitude], coordinateText(positions[2]->longitude, Axis::Longitude));
}

}  // namespace
}  // namespace keelmark
