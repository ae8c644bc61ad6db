#pragma once

#include "model/fixed_text.h"
#include "model/object.h"

namespace keelmark {

using WaypointName = FixedText<66>;

// One waypoint in base units: true degrees, statute miles, miles per hour.
class TWaypoint : public Object {
public:
    static constexpr int kClassId = 256;

    TWaypoint() = default;
    TWaypoint(float heading, float distance, float speed, std::string_view name);

    int classId() const override { return kClassId; }
    const char* className() const override { return "TWaypoint"; }
    void printOn(std::ostream& out) const override;

    float heading = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;
    WaypointName name;
};

}  // namespace keelmark
