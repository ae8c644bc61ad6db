#include "model/waypoint_array.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "model/field_run.h"
#include "model/leg_arithmetic.h"
#include "model/number_text.h"

namespace keelmark {
namespace {

// A waypoint in a stream: three floats and at least the length of its name.
constexpr std::size_t kLeastStreamedBytes = 13;

// As a standard container does: whoever reads a route into memory can leave
// the route it has as it was and say why, rather than end the program.
[[noreturn]] void outOfMemory() { throw std::bad_alloc(); }

// Entry texts are read through one reader: once a text is not a number, the
// later fields of the same entry are not read either. A number out of the
// float range is a number (it reads as 0) and does not stop the reader.
class EntryReader {
public:
    void read(std::string_view text, float& target)
    {
        if (!reading_)
            return;
        bool outOfRange = false;
        if (const auto value = readNumber(text, nullptr, &outOfRange))
            target = *value;
        else if (outOfRange)
            target = 0.0f;
        else
            reading_ = false;
    }

private:
    bool reading_ = true;
};

template <std::size_t N>
void setNumberText(FixedText<N>& field, float value)
{
    field = fittedNumberText(value, FixedText<N>::maxLength).view();
}

// A stored number its field could not show keeps its value while the field
// still holds what Edit put there: Update must not move a leg it did not touch.
template <std::size_t N>
void keepUnshown(const FixedText<N>& field, float shown, float stored, float& target)
{
    constexpr std::size_t maxLength = FixedText<N>::maxLength;
    // Both tests are needed: a number that fits is taken from the entry, and so is a text the user
    // has changed.
    if (!fitsNumberField(shown, maxLength) && field.view() == fittedNumberText(shown, maxLength).view())
        target = stored;
}

}  // namespace

TWaypointArray::TWaypointArray()
{
    // From calloc, because reserveIndex grows the block with realloc and the destructor releases
    // it with free. The slots start out null.
    slots_ = static_cast<TWaypoint**>(std::calloc(kInitialSlots, sizeof(TWaypoint*)));
    if (!slots_)
        outOfMemory();
    slotCount_ = kInitialSlots;
}

TWaypointArray::~TWaypointArray()
{
    // The waypoints are reached only through the slots, so they go before the block does.
    flush();
    std::free(slots_);
}

void TWaypointArray::printOn(std::ostream& out) const
{
    for (std::size_t i = 0; i < count_; ++i)
        out << *slots_[i] << '\n';
}

// Makes slots_[index] usable, growing by whole steps. If the step were 10, index 25 with 10 slots
// would be 16 short, take 2 steps and end with 30 slots. Growing may move the block, so a pointer
// into slots_ does not outlast this call.
void TWaypointArray::reserveIndex(std::size_t index)
{
    if (index < slotCount_)
        return;
    const std::size_t shortfall = index + 1 - slotCount_;
    const std::size_t steps = (shortfall + kGrowthStep - 1) / kGrowthStep;
    const std::size_t newSlotCount = slotCount_ + steps * kGrowthStep;
    auto* grown = static_cast<TWaypoint**>(std::realloc(slots_, newSlotCount * sizeof(TWaypoint*)));
    if (!grown)
        outOfMemory();
    // realloc leaves the added part undefined; slots past count_ are kept null.
    std::memset(grown + slotCount_, 0, (newSlotCount - slotCount_) * sizeof(TWaypoint*));
    slots_ = grown;
    slotCount_ = newSlotCount;
}

bool TWaypointArray::add(std::unique_ptr<TWaypoint> waypoint)
{
    return insertAt(std::move(waypoint), static_cast<int>(count_));
}

// Takes ownership even when it refuses: the waypoint is then destroyed with the parameter. An
// index equal to count_ appends. The waypoint must not be null, as its numbers are read below.
bool TWaypointArray::insertAt(std::unique_ptr<TWaypoint> waypoint, int index)
{
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) > count_ || count_ >= kMaxWaypoints)
        return false;
    reserveIndex(count_);
    const auto at = static_cast<std::size_t>(index);
    // The ranges overlap, hence memmove. With 5 waypoints and index 2, slots 2 to 4 move to 3 to
    // 5; slot 5 is there because of the reserve above.
    std::memmove(slots_ + at + 1, slots_ + at, (count_ - at) * sizeof(TWaypoint*));
    slots_[at] = waypoint.release();
    ++count_;
    // Read through the slot, since the release has left `waypoint` null.
    sums_.inserted(at, slots_[at]->distance, slots_[at]->speed);
    return true;
}

// add without a word to sums_: a leg past those it was told of is fetched by TotalsCache::through,
// so loading a route does no work for the totals.
bool TWaypointArray::append(std::unique_ptr<TWaypoint> waypoint)
{
    if (count_ >= kMaxWaypoints)
        return false;
    reserveIndex(count_);
    slots_[count_++] = waypoint.release();
    return true;
}

// Hands the waypoint back to the caller, or null for an index outside the route; removeAt drops it
// and so deletes it.
std::unique_ptr<TWaypoint> TWaypointArray::takeAt(int index)
{
    if (!holdsIndex(index))
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    std::unique_ptr<TWaypoint> taken(slots_[at]);
    std::memmove(slots_ + at, slots_ + at + 1, (count_ - at - 1) * sizeof(TWaypoint*));
    // After the move the last pointer stands in two slots; clearing the old one keeps a single
    // owner.
    slots_[--count_] = nullptr;
    sums_.removed(at);
    return taken;
}

// The old waypoint is the result, so null means nothing was replaced. An index outside the route
// is turned away before `waypoint` is looked at, so it may be null then.
std::unique_ptr<TWaypoint> TWaypointArray::exchangeAt(int index, std::unique_ptr<TWaypoint> waypoint)
{
    if (!holdsIndex(index))
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    std::unique_ptr<TWaypoint> taken(slots_[at]);
    slots_[at] = waypoint.release();
    sums_.replaced(at, slots_[at]->distance, slots_[at]->speed);
    return taken;
}

void TWaypointArray::flush()
{
    for (std::size_t i = 0; i < count_; ++i) {
        delete slots_[i];
        slots_[i] = nullptr;
    }
    count_ = 0;
    // The slot block stays for the next route; only the waypoints and the sums go.
    sums_.unknownFrom(0);
}

const TWaypoint& TWaypointArray::waypointAt(int index) const
{
    static const TWaypoint none;
    return holdsIndex(index) ? *slots_[index] : none;
}

void TWaypointArray::setOptions(const TSettings& settings)
{
    // The order of the tests matters: the factors do not look at the first
    // button of a group, the labels do, so a group with nothing set gets
    // factor 1 and the group's last label.
    float variation = readNumber(settings.Variation.view()).value_or(0.0f);
    // West counts as positive because shownNumbers adds the variation: with 10 West a true 90
    // shows as 100, with 10 East as 80.
    if (settings.East)
        variation = variation * -1.0f;
    // With true headings the variation is 0, so the same sums serve both settings.
    display_.variation = settings.Magnetic ? variation : 0.0f;
    display_.speedFactor = settings.SpeedKph     ? kKilometresPerMile
                           : settings.SpeedKnots ? kNauticalMilesPerMile
                           : settings.SpeedMps   ? kMetresPerSecondPerMph
                                                 : 1.0f;
    display_.distanceFactor = settings.DistKm         ? kKilometresPerMile
                              : settings.DistNautical ? kNauticalMilesPerMile
                                                      : 1.0f;
    display_.distanceLabel = settings.DistStatute ? "mi" : settings.DistKm ? "km" : "nm";
    display_.speedLabel = settings.SpeedMph ? "mph" : settings.SpeedKph ? "kph" : settings.SpeedKnots ? "kts" : "mps";
    display_.headingLabel = settings.Magnetic ? "M" : "T";
}

std::unique_ptr<TWaypoint> TWaypointArray::makeWaypoint(const TWaypointEntry& entry) const
{
    float heading = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;
    EntryReader reader;
    reader.read(entry.Heading.view(), heading);
    reader.read(entry.Distance.view(), distance);
    reader.read(entry.Speed.view(), speed);
    return makeWaypoint(entry.Name.view(), heading, distance, speed);
}

std::unique_ptr<TWaypoint> TWaypointArray::makeWaypoint(std::string_view name, float heading, float distance,
                                                        float speed) const
{
    auto waypoint = std::make_unique<TWaypoint>();
    waypoint->heading = normalizeHeading(heading - display_.variation);
    waypoint->distance = distance / display_.distanceFactor;
    waypoint->speed = speed / display_.speedFactor;
    waypoint->name = name;
    return waypoint;
}

bool TWaypointArray::getWaypointText(TWaypointEntry& entry, int index) const
{
    if (!holdsIndex(index))
        return false;
    const TWaypoint& waypoint = waypointAt(index);
    // The first waypoint has no leg leading to it, so its stored numbers are not shown.
    if (index == 0) {
        entry.Heading = "0";
        entry.Distance = "0";
        entry.Speed = "0";
    } else {
        const ShownNumbers shown = shownNumbers(waypoint);
        setNumberText(entry.Heading, shown.heading);
        setNumberText(entry.Distance, shown.distance);
        setNumberText(entry.Speed, shown.speed);
    }
    entry.Name = waypoint.name.view();
    return true;
}

void TWaypointArray::clearWaypointText(TWaypointEntry& entry) const
{
    entry.Name.clear();
    entry.Heading = "0";
    entry.Distance = "0";
    entry.Speed = "0";
}

std::unique_ptr<TWaypoint> TWaypointArray::makeReplacement(const TWaypointEntry& entry, int index) const
{
    if (!holdsIndex(index))
        return nullptr;
    auto waypoint = makeWaypoint(entry);
    // The starting point shows zeros, not its numbers; they are replaced.
    if (index > 0) {
        // Read while the old waypoint is still in its slot; the exchange comes after this method
        // returns.
        const TWaypoint& old = *slots_[index];
        const ShownNumbers shown = shownNumbers(old);
        keepUnshown(entry.Heading, shown.heading, old.heading, waypoint->heading);
        keepUnshown(entry.Distance, shown.distance, old.distance, waypoint->distance);
        keepUnshown(entry.Speed, shown.speed, old.speed, waypoint->speed);
    }
    return waypoint;
}

// A true 355 with a variation of 10 shows as 365. makeReplacement must get the very floats
// getWaypointText wrote, or keepUnshown would take an untouched field for a changed one.
TWaypointArray::ShownNumbers TWaypointArray::shownNumbers(const TWaypoint& waypoint) const
{
    // Each formed as a float, as the line shows it; the heading not normalised.
    const float heading = waypoint.heading + display_.variation;
    const float distance = waypoint.distance * display_.distanceFactor;
    const float speed = waypoint.speed * display_.speedFactor;
    return {heading, distance, speed};
}

// With no waypoint on the clipboard this gives a blank one, zeros and no name, which the callers
// then insert or add like any other.
std::unique_ptr<TWaypoint> TWaypointArray::waypointFrom(WaypointClipboard& clipboard)
{
    return std::make_unique<TWaypoint>(clipboard.waypoint().value_or(TWaypoint()));
}

bool TWaypointArray::copyToClipboard(WaypointClipboard& clipboard, int index) const
{
    if (!holdsIndex(index))
        return false;
    LineBuffer line;
    getLine(line, index, true);
    return clipboard.place(waypointAt(index), line);
}

float TWaypointArray::totalDistance() const { return totals().distance; }

float TWaypointArray::averageSpeed() const { return totals().averageSpeed; }

// The cached sums are in base units and display_ is applied to the result, so setOptions need not
// reset sums_. The lambda returns a reference to spare a copy of the waypoint.
RouteTotals TWaypointArray::totals() const
{
    return sums_.through(count_, [this](std::size_t i) -> const TWaypoint& { return *slots_[i]; }).totals(display_);
}

RunningTotals TWaypointArray::runningTotalsAt(std::size_t index) const
{
    return sums_.upTo(index, count_, [this](std::size_t i) -> const TWaypoint& { return *slots_[i]; });
}

// Adds the stored waypoints behind those already held. It first takes whole waypoints straight
// from the unread bytes, then the rest field by field; on failure the ones added so far stay in
// the route.
bool TWaypointArray::loadFields(TObjectReader& reader)
{
    const std::uint16_t stored = reader.getWord();
    if (reader.failed())
        return false;
    // The slots once, for as many waypoints as the count says and the bytes
    // can hold, by the same steps as one add after another.
    FieldRun run(reader.unread());
    // A damaged count cannot claim more memory than the bytes justify: 60000 stored with 130 bytes
    // left reserves for 10.
    const std::size_t fitting = std::min<std::size_t>(stored, run.left() / kLeastStreamedBytes);
    if (fitting > 0)
        reserveIndex(std::min(count_ + fitting, kMaxWaypoints) - 1);

    std::uint16_t i = 0;
    for (; i < stored; ++i) {
        float heading = 0.0f, distance = 0.0f, speed = 0.0f;
        std::string_view name;
        // Tried on a copy: when a waypoint cannot be read whole, `run` still stands at its first
        // field, where the reader's calls take over.
        FieldRun next = run;
        if (!next.getFloat(heading) || !next.getFloat(distance) || !next.getFloat(speed)
            || !next.getText(name, WaypointName::maxLength))
            break;
        run = next;
        if (!append(std::make_unique<TWaypoint>(heading, distance, speed, name))) {
            reader.skip(run.used());
            return false;
        }
    }
    // Must come before the loop below, or the reader would give the same bytes again. A reader
    // that shows no bytes gets here with i at 0.
    reader.skip(run.used());

    // What the run could not take whole goes through the reader's own calls.
    for (; i < stored && !reader.failed(); ++i) {
        auto waypoint = std::make_unique<TWaypoint>();
        waypoint->heading = reader.getFloat();
        waypoint->distance = reader.getFloat();
        waypoint->speed = reader.getFloat();
        reader.getText(waypoint->name.field());
        // Checked before adding, so a waypoint cut short by damage is not kept.
        if (reader.failed() || !add(std::move(waypoint)))
            return false;
    }
    return !reader.failed();
}

// The count first, then heading, distance, speed and name, the order in which both loops of
// loadFields read them.
void TWaypointArray::storeFields(TObjectWriter& writer) const
{
    writer.putWord(static_cast<std::uint16_t>(count_));
    for (std::size_t i = 0; i < count_; ++i) {
        const TWaypoint& waypoint = *slots_[i];
        writer.putFloat(waypoint.heading);
        writer.putFloat(waypoint.distance);
        writer.putFloat(waypoint.speed);
        writer.putText(waypoint.name.c_str());
    }
}

}  // namespace keelmark
