#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/running_totals.h"

namespace keelmark {

// The running sums after every leg of a route, kept between changes: after a
// change only the legs from the change on are added again, and an appended
// leg adds itself alone. Every sum runs in leg order from the first leg, one
// float addition at a time, so the totals are to the bit what one pass over
// the legs gives.
//
// The distance and speed of each leg are kept here side by side as well, told
// with every change: adding a long route again then reads one block of memory
// instead of every waypoint wherever it was made.
class TotalsCache {
public:
    // What happened to the waypoint at index.
    void inserted(std::size_t index, float distance, float speed)
    {
        if (index <= legs_.size())
            legs_.insert(legs_.begin() + static_cast<std::ptrdiff_t>(index), Leg{distance, speed});
        changedFrom(index);
    }
    void replaced(std::size_t index, float distance, float speed)
    {
        if (index < legs_.size()) {
            // A new name, the same numbers to the bit: no sum moves.
            if (sameBits(legs_[index].distance, distance) && sameBits(legs_[index].speed, speed))
                return;
            legs_[index] = {distance, speed};
        }
        changedFrom(index);
    }
    void removed(std::size_t index)
    {
        if (index < legs_.size())
            legs_.erase(legs_.begin() + static_cast<std::ptrdiff_t>(index));
        changedFrom(index);
    }
    // The legs from index on may be others, in ways not told: read them again.
    void unknownFrom(std::size_t index)
    {
        legs_.resize(std::min(legs_.size(), index));
        changedFrom(index);
    }

    // The sums over legs 1 to count - 1; legAt(i) is the waypoint at i, with
    // a distance and a speed, read only for legs not told of.
    template <class LegAt>
    RunningTotals through(std::size_t count, LegAt legAt)
    {
        unknownFrom(count);
        while (legs_.size() < count) {
            const auto& leg = legAt(legs_.size());
            legs_.push_back({leg.distance, leg.speed});
        }
        if (count <= 1)
            return {};
        if (after_.size() < count)
            after_.resize(count);
        if (valid_ == 0)
            valid_ = 1;  // after_[0], no leg at all, is always zero
        RunningTotals sum = after_[valid_ - 1];
        for (std::size_t i = valid_; i < count; ++i) {
            sum.add(legs_[i].distance, legs_[i].speed);
            after_[i] = sum;
        }
        valid_ = count;
        return after_[count - 1];
    }

    // The sums over legs 1 to index, index < count, as through(count) leaves them.
    template <class LegAt>
    RunningTotals upTo(std::size_t index, std::size_t count, LegAt legAt)
    {
        through(count, legAt);
        return index == 0 || index >= count ? RunningTotals{} : after_[index];
    }

private:
    struct Leg {
        float distance, speed;
    };

    // Not ==: a NaN is not equal to itself, and 0.0 equals -0.0.
    static bool sameBits(float a, float b)
    {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    }

    void changedFrom(std::size_t index) { valid_ = std::min(valid_, index); }

    std::vector<Leg> legs_;             // legs_[i]: the numbers of waypoint i, as far as told
    std::vector<RunningTotals> after_;  // after_[i]: the sums over legs 1 to i
    std::size_t valid_ = 0;             // after_[0] to after_[valid_ - 1] hold
};

}  // namespace keelmark
