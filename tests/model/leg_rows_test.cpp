/*
 * Checks how copied text turns into route legs. Each line is split into cells at tabs or commas, a
 * name and three numbers are taken from their columns, and a line that makes no leg is dropped
 * without stopping those after it. The result is compared as one compact string built by listed().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/leg_rows.h"

namespace keelmark {
namespace {

// The cut counts characters and does not round: 90 becomes 90.00, but 0 becomes 0.000.
std::string listed(const std::vector<LegRow>& rows)
{
    std::string out;
    for (const LegRow& row : rows)
        out += row.name + " " + std::to_string(row.heading).substr(0, 5) + " "
               + std::to_string(row.distance).substr(0, 4) + " " + std::to_string(row.speed).substr(0, 4) + "|";
    return out;
}

TEST(LegRows, ReadTheLinesThatAreLegsInThePlansColumnOrder)
{
    // A name with three empty number cells is a leg of zeros, but one with only some of them
    // filled is refused. Numbers are taken as the cells show them: 8.7 under a nautical-mile
    // heading stays 8.7, and a magnetic 095 beside a true 090 is read as 95. With four cells the
    // first is the name, even if it is a number such as 12.
    const struct {
        const char* name;
        // The positions are split after the degree escape because a hex escape takes in every hex
        // digit that follows, here the 09 of the minutes.
        std::string text;
        std::string legs;
    } cases[] = {
        {"tabs, as a spreadsheet copies", "Buoy\t90\t10\t5\r\nDock\t45\t6.5\t4\r\n",
         "Buoy 90.00 10.0 5.00|Dock 45.00 6.50 4.00|"},
        {"commas, blanks around the cells", " Buoy , 90 , 10 , 5 ", "Buoy 90.00 10.0 5.00|"},
        {"a quoted name keeps its commas and quotes", "\"Bay, \"\"North\"\"\",90,1,2",
         "Bay, \"North\" 90.00 1.00 2.00|"},
        {"a tab line keeps its commas", "Bay, North\t90\t1\t2", "Bay, North 90.00 1.00 2.00|"},
        {"rows of the exported plan, heading, start and total",
         "Leg,Waypoint,Heading,Distance (mi),Speed (mph),Leg time,Distance run (mi),Time run,ETA\r\n"
         "0,Harbour,,,,,0.0,0:00,\r\n"
         "1,Buoy,090\xB0M,10.0,4,2:30,10.0,2:30,\r\n"
         "2,Beacon,,,,,10.0,2:30,\r\n"
         "Total,,,10.0,4.0,2:30,,,\r\n",
         "Harbour 0.000 0.00 0.00|Buoy 90.00 10.0 4.00|Beacon 0.000 0.00 0.00|"},
        {"rows of the plan with its heading row: the true heading beside, a second name, the total",
         "No.,Waypoint,Heading (\xB0M),Heading (\xB0T),Distance (mi),Speed (mph),Leg time (h:mm),Distance run (mi),"
         "Distance to go (mi),Time run (h:mm),ETA,UTC offset\r\n"
         "1,Harbour,,,,,,0.0,16.0,0:00,,\r\n"
         "2,Buoy,095\xB0M,090\xB0T,10.0,5.0,2:00,10.0,6.0,2:00,,\r\n"
         ",Beacon,,,,,,10.0,6.0,2:00,,\r\n"
         "3,Dock,045\xB0M,040\xB0T,6.0,4.5,1:20,16.0,0.0,3:20,,\r\n"
         "Total,,,,16.0,4.7,3:20,,,,,\r\n",
         "Harbour 0.000 0.00 0.00|Buoy 95.00 10.0 5.00|Beacon 0.000 0.00 0.00|Dock 45.00 6.00 4.50|"},
        {"the plan's rows with True headings and positions, copied as tabs",
         "No.\tWaypoint\tHeading (\xB0T)\tDistance (nm)\tSpeed (kts)\tLeg time (h:mm)\tDistance run (nm)\t"
         "Distance to go (nm)\tTime run (h:mm)\tETA\tUTC offset\tLatitude\tLongitude\r\n"
         "2\tBuoy\t090\xB0T\t8.7\t4.3\t2:00\t8.7\t0.0\t2:00\t\t\t50\xB0"
         "09.50'N\t005\xB0"
         "04.20'W\r\n"
         "Total\t\t\t8.7\t4.3\t2:00\t\t\t\t\t\t\t\r\n",
         "Buoy 90.00 8.70 4.30|"},
        {"a row of the plan alone, as one line copied", "3,Dock,045\xB0M,040\xB0T,6.0,4.5,1:20,16.0,0.0,3:20,,",
         "Dock 45.00 6.00 4.50|"},
        {"a name that is a number, in four cells", "12\t90\t1\t2", "12 90.00 1.00 2.00|"},
        {"negative numbers are what they hold", "Back,-10,-5,-1", "Back -10.0 -5.0 -1.0|"},
        {"the list's own line is another order", "090\xB0M\t10.0 mi\t 5 mph\tBuoy", ""},
        {"a word alone", "Buoy", ""},
        {"too few cells", "Buoy,90,10", ""},
        {"a number cell that is none", "Buoy,90,ten,5", ""},
        {"only some numbers empty", "Buoy,,10,", ""},
        {"no name", ",90,10,5", ""},
        {"an unclosed quote runs to the line's end", "\"Buoy,90,10,5", ""},
        {"nothing at all", "", ""},
        {"empty lines between", "\n\nBuoy,90,10,5\n\n", "Buoy 90.00 10.0 5.00|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(readLegRows(c.text)), c.legs);
        // The yes-or-no answer must match the full reading, also for empty text, where both find
        // nothing.
        EXPECT_EQ(holdsLegRows(c.text), !c.legs.empty());
    }
}

}  // namespace
}  // namespace keelmark
