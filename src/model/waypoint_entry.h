#pragma once

#include "model/fixed_text.h"

namespace keelmark {

// One waypoint as the texts the user types and reads, in display units.
struct TWaypointEntry {
    FixedText<66> Name;
    FixedText<6> Heading;
    FixedText<6> Distance;
    FixedText<6> Speed;
};

static_assert(sizeof(TWaypointEntry) == 84, "the dialogs transfer exactly these 84 bytes");

}  // namespace keelmark
