#pragma once

#include <string>
#include <vector>

#include "model/route_plot.h"

namespace keelmark {

// The meridians and parallels a Mercator plot shows, at one spacing for both,
// a round number of degrees or minutes.
struct Graticule {
    double stepMinutes = 0.0;
    std::vector<double> meridians;  // longitudes, as the plot runs them (past 180 across the date line)
    std::vector<double> parallels;  // latitudes
};

// The spacing that gives at most maxLines lines over the larger of the two
// spans, both in degrees.
double graticuleStepMinutes(double spanDegrees, int maxLines);

// The lines across the part of a Mercator plot in sight.
Graticule graticuleFor(const PlotBounds& visible, int maxLines);

// "50\xB030'N", "1\xB015'W": degrees and minutes in the program's 8-bit text,
// with tenths of a minute when the spacing needs them. Longitudes past 180 are
// named as the chart names them.
std::string latitudeText(double latitude, double stepMinutes);
std::string longitudeText(double longitude, double stepMinutes);

}  // namespace keelmark
