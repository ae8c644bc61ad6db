// Latitudes and longitudes as sailors write them, read and refused.
#include <gtest/gtest.h>

#include <string>

#include "model/position_text.h"

namespace keelmark {
namespace {

// Sign, hemisphere letter before or after, degree sign, spaces and small letters are all optional
// variants of one number. South and west come out negative: "005 04.2 W" is -(5 + 4.2 / 60) =
// -5.07. The limits themselves are accepted, and "180 00 W" stays -180 rather than turning into
// +180.
TEST(PositionText, ReadsTheFormsSailorsWrite)
{
    struct Case {
        const char* typed;
        Axis axis;
        double degrees;
    } cases[] = {
        {"50\xB0"
         "09.5'N",
         Axis::Latitude, 50.0 + 9.5 / 60.0},
        {"50 09.5 N", Axis::Latitude, 50.0 + 9.5 / 60.0},
        {"50.1583", Axis::Latitude, 50.1583},
        {"-5.07", Axis::Longitude, -5.07},
        {"005 04.2 W", Axis::Longitude, -(5.0 + 4.2 / 60.0)},
        {"  005\xB0"
         "04.20'w  ",
         Axis::Longitude, -(5.0 + 4.2 / 60.0)},
        {"N 50 09.5", Axis::Latitude, 50.0 + 9.5 / 60.0},
        {"33 52 S", Axis::Latitude, -(33.0 + 52.0 / 60.0)},
        {"151E", Axis::Longitude, 151.0},
        {"+12.5", Axis::Longitude, 12.5},
        {"90 N", Axis::Latitude, 90.0},
        {"180 00 W", Axis::Longitude, -180.0},
        {"0", Axis::Latitude, 0.0},
        {".5", Axis::Latitude, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CoordinateRead read = readCoordinate(c.typed, c.axis);
        // The optional must hold a value before it is dereferenced below, so this check is fatal;
        // the reader's own problem text then tells why a form was refused.
        ASSERT_TRUE(read.degrees) << read.problem;
        EXPECT_DOUBLE_EQ(*read.degrees, c.degrees);
        EXPECT_TRUE(read.problem.empty());
    }
}

TEST(PositionText, RefusesWhatIsNoPositionAndSaysWhy)
{
    // Each entry expects the one message that is reported when several could be. "89 60 N" would
    // add up to exactly 90 degrees but is refused for its minutes, whereas "90 00.1 S" has proper
    // minutes and fails on the sum. "1e5" must not be taken as an exponent: the reading stops
    // after the 1 and the rest is surplus. In "5..1" the degrees end at "5." and ".1" counts as
    // minutes after a decimal point.
    struct Case {
        const char* typed;
        Axis axis;
        const char* problem;
    } cases[] = {
        {"", Axis::Latitude, "nothing is written"},
        {"   ", Axis::Longitude, "nothing is written"},
        {"north", Axis::Latitude, "it does not start with the degrees"},
        {"abc", Axis::Latitude, "it does not start with the degrees"},
        {"91", Axis::Latitude, "a latitude is at most 90\xB0"},
        {"89 60 N", Axis::Latitude, "minutes must be less than 60"},
        {"90 00.1 S", Axis::Latitude, "a latitude is at most 90\xB0"},
        {"180.0001", Axis::Longitude, "a longitude is at most 180\xB0"},
        {"50 09.5 E", Axis::Latitude, "a latitude is north or south: N or S"},
        {"5 04 N", Axis::Longitude, "a longitude is east or west: E or W"},
        {"-50 09.5 N", Axis::Latitude, "give either a sign or a hemisphere letter, not both"},
        {"N 50 S", Axis::Latitude, "give either a sign or a hemisphere letter, not both"},
        {"50.5 30", Axis::Latitude, "minutes cannot follow degrees with a decimal point"},
        {"50 09.5 N x", Axis::Latitude, "it holds more than degrees, minutes and a hemisphere"},
        {"50,5", Axis::Latitude, "it holds more than degrees, minutes and a hemisphere"},
        {"1e5", Axis::Longitude, "it holds more than degrees, minutes and a hemisphere"},
        {"5..1", Axis::Longitude, "minutes cannot follow degrees with a decimal point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CoordinateRead read = readCoordinate(c.typed, c.axis);
        // A refusal leaves the optional empty, so a caller cannot mistake it for a position at 0
        // degrees.
        EXPECT_FALSE(read.degrees);
        EXPECT_EQ(read.problem, c.problem);
    }
}

TEST(PositionText, ShowsDegreesAndMinutesToTheHundredth)
{
    // Latitudes are padded to two digits of degrees and longitudes to three, and the minutes to
    // two before the point.
    EXPECT_EQ(positionText({50.0 + 9.5 / 60.0, -(5.0 + 4.2 / 60.0)}), "50\xB0"
                                                                      "09.50'N 005\xB0"
                                                                      "04.20'W");
    // The fraction 0.8688 * 60 = 52.128 rounds to 52.13, and the sign moves into the letter.
    EXPECT_EQ(coordinateText(-33.8688, Axis::Latitude), "33\xB0"
                                                        "52.13'S");
    EXPECT_EQ(coordinateText(151.2093, Axis::Longitude), "151\xB0"
                                                         "12.56'E");
    // A minute that rounds up to 60 carries into the degree.
    EXPECT_EQ(coordinateText(49.99999, Axis::Latitude), "50\xB0"
                                                        "00.00'N");
    // No hemisphere of its own for nothing, and no "S" for a latitude that rounds to 0.
    EXPECT_EQ(coordinateText(0.0, Axis::Latitude), "00\xB0"
                                                   "00.00'N");
    // This is 0.0000006 of a minute west, which rounds to nothing; the letter has to be chosen
    // after rounding, or the text would read as zero degrees west.
    EXPECT_EQ(coordinateText(-0.00000001, Axis::Longitude), "000\xB0"
                                                            "00.00'E");
    // The sign is kept at the date line, so -180 shows W and is not folded over to 180 E.
    EXPECT_EQ(coordinateText(-180.0, Axis::Longitude), "180\xB0"
                                                       "00.00'W");
}

TEST(PositionText, WhatIsShownReadsBackToTheHundredthOfAMinute)
{
    for (const double latitude : {-89.99, -45.123456, 0.004, 12.5, 66.5622}) {
        const CoordinateRead read = readCoordinate(coordinateText(latitude, Axis::Latitude), Axis::Latitude);
        ASSERT_TRUE(read.degrees);
        EXPECT_NEAR(*read.degrees, latitude, 0.005 / 60.0);
    }
}

}  // namespace
}  // namespace keelmark
