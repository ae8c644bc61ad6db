#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace keelmark {

// The sums behind a route's totals, kept leg by leg: after a change only the
// legs from the change on are added again, and an appended leg adds itself
// alone. Every sum runs in leg order from the first leg, one float addition
// at a time, so the totals are to the bit what one pass over the legs gives.
class RunningTotals {
public:
    struct Sums {
        float run = 0.0f;       // every leg's distance
        float distance = 0.0f;  // the distances of the legs the time is taken over
        float hours = 0.0f;
        bool timed = true;      // false once a leg with a distance has no speed
    };

    // The legs from index on are no longer those that were summed.
    void changedFrom(std::size_t index)
    {
        valid_ = std::min(valid_, index);
        if (firstUntimed_ >= valid_)
            firstUntimed_ = kNone;
    }

    // The sums over legs 1 to count - 1; legAt(i) is leg i, with a distance
    // and a speed. Only the legs not summed since their last change are read.
    template <class LegAt>
    Sums through(std::size_t count, LegAt legAt)
    {
        if (count <= 1)
            return {};
        changedFrom(count);
        if (after_.size() < count)
            after_.resize(count);
        if (valid_ == 0)
            valid_ = 1;  // after_[0], no leg at all, is always zero
        Partial sum = after_[valid_ - 1];
        bool timed = firstUntimed_ == kNone;
        for (std::size_t i = valid_; i < count; ++i) {
            const auto& leg = legAt(i);
            sum.run = sum.run + leg.distance;
            if (timed && leg.distance > 0.0f) {
                if (leg.speed > 0.0f) {
                    sum.hours = sum.hours + leg.distance / leg.speed;
                    sum.distance = sum.distance + leg.distance;
                } else {
                    timed = false;
                    firstUntimed_ = i;
                }
            }
            after_[i] = sum;
        }
        valid_ = count;
        const Partial& last = after_[count - 1];
        return {last.run, last.distance, last.hours, firstUntimed_ == kNone};
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct Partial {
        float run = 0.0f, distance = 0.0f, hours = 0.0f;
    };

    std::vector<Partial> after_;           // after_[i]: the sums over legs 1 to i
    std::size_t valid_ = 0;                // after_[0] to after_[valid_ - 1] hold
    std::size_t firstUntimed_ = kNone;     // the first summed leg that stops the time, if any
};

}  // namespace keelmark
