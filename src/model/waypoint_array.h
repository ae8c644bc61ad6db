#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "model/display_units.h"
#include "model/fixed_text.h"
#include "model/number_text.h"
#include "model/object.h"
#include "model/totals_cache.h"
#include "model/settings.h"
#include "model/streamed_object.h"
#include "model/waypoint.h"
#include "model/waypoint_clipboard.h"
#include "model/waypoint_entry.h"

namespace keelmark {

// Every caller formats a line into this many bytes: 84 characters and the terminator.
inline constexpr std::size_t kLineCapacity = 85;
using LineBuffer = char[kLineCapacity];

// A leg whose line shows its numbers; any other waypoint after the start is a
// second name at the position before it.
inline bool hasLegNumbers(const TWaypoint& waypoint) { return waypoint.distance > 0.0f; }

// The ordered waypoints of a route; element 0 is the starting point. Owns its
// waypoints. Storage starts with 51 slots and grows 50 at a time.
class TWaypointArray : public Object, public TStreamedObject {
public:
    static constexpr int kClassId = 257;
    static constexpr std::size_t kInitialSlots = 51;
    static constexpr std::size_t kGrowthStep = 50;
    // The count is a 16-bit number in files and on the wire.
    static constexpr std::size_t kMaxWaypoints = 65535;

    TWaypointArray();
    ~TWaypointArray() override;
    TWaypointArray(const TWaypointArray&) = delete;
    TWaypointArray& operator=(const TWaypointArray&) = delete;

    int classId() const override { return kClassId; }
    const char* className() const override { return "TWaypointArray"; }
    void printOn(std::ostream& out) const override;

    // Container operations. A store that would pass kMaxWaypoints, or an
    // index with no waypoint, fails and destroys the waypoint it was given:
    // indexes also come from files and the clipboard, so every build checks.
    // With insertAt these are the only writes: no caller reaches a waypoint
    // inside the array, so the running sums hear of every change.
    std::size_t count() const { return count_; }
    std::size_t slotCount() const { return slotCount_; }
    bool holdsIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < count_; }
    bool add(std::unique_ptr<TWaypoint> waypoint);
    // Remove and replace: the waypoint taken out is handed back rather than
    // destroyed, so that whoever took it can put it back; nullptr (and the new
    // waypoint destroyed) for an index with no waypoint.
    std::unique_ptr<TWaypoint> takeAt(int index);
    std::unique_ptr<TWaypoint> exchangeAt(int index, std::unique_ptr<TWaypoint> waypoint);
    void flush();

    virtual const char* speedUnits() const { return display_.speedLabel.c_str(); }
    virtual const char* distanceUnits() const { return display_.distanceLabel.c_str(); }
    virtual void setOptions(const TSettings& settings);
    // False, and the entry left alone, for an index with no waypoint.
    virtual bool getWaypointText(TWaypointEntry& entry, int index) const;
    virtual void clearWaypointText(TWaypointEntry& entry) const;
    // The columns of a leg's line, each on its own, in display units: the
    // heading with its degree sign and reference ("090\xB0M"), the distance
    // and the speed as numbers alone. The line pads and labels them. The put
    // forms write into the caller's room and give the length.
    NumberChars headingText(const TWaypoint& leg) const;
    NumberChars distanceText(const TWaypoint& leg) const;
    NumberChars speedText(const TWaypoint& leg) const;
    std::size_t putHeading(NumberRoom out, const TWaypoint& leg) const;
    std::size_t putDistance(NumberRoom out, const TWaypoint& leg) const;
    std::size_t putSpeed(NumberRoom out, const TWaypoint& leg) const;
    // The plan's forms: the true heading as a line would show it with True
    // headings ("085\xB0T"), and the speed with one decimal.
    std::size_t putTrueHeading(NumberRoom out, const TWaypoint& leg) const;
    std::size_t putSpeedOneDecimal(NumberRoom out, const TWaypoint& leg) const;
    virtual void formatLine(std::span<char> buffer, const TWaypoint& waypoint, bool showSpeed, bool isFirst) const;
    // An index with no waypoint gives an empty line.
    virtual void getLine(std::span<char> buffer, int index, bool showSpeed) const;
    // The line goes with its speed column, whatever the list shows; an index
    // with no waypoint places nothing.
    virtual bool copyToClipboard(WaypointClipboard& clipboard, int index) const;
    // An index with no waypoint gives an empty waypoint; ask holdsIndex first.
    virtual const TWaypoint& waypointAt(int index) const;
    virtual float totalDistance() const;
    virtual float averageSpeed() const;
    // Both at once. Kept as running sums: after a change only the legs from
    // it on are added again, after an append only the new leg.
    RouteTotals totals() const;
    // The running sums over the legs up to and including index, read from
    // those the totals keep: cheap for any index once the totals are known.
    RunningTotals runningTotalsAt(std::size_t index) const;
    bool loadFields(TObjectReader& reader) override;
    void storeFields(TObjectWriter& writer) const override;
    // 0 <= index <= count; index count appends.
    virtual bool insertAt(std::unique_ptr<TWaypoint> waypoint, int index);
    const char* streamName() const override { return "TWaypointArray"; }

    std::unique_ptr<TWaypoint> makeWaypoint(const TWaypointEntry& entry) const;
    // The same from numbers as the route shows them, in its units and heading reference.
    std::unique_ptr<TWaypoint> makeWaypoint(std::string_view name, float heading, float distance, float speed) const;
    // What Edit's Update puts at index: the entry's waypoint, keeping each
    // number its field could not show; nullptr for an index with no waypoint.
    std::unique_ptr<TWaypoint> makeReplacement(const TWaypointEntry& entry, int index) const;
    // The clipboard's waypoint, or an empty one when it holds none.
    static std::unique_ptr<TWaypoint> waypointFrom(WaypointClipboard& clipboard);

    const DisplayUnits& display() const { return display_; }

private:
    // A waypoint's numbers in display units, as the entry texts show them.
    struct ShownNumbers {
        float heading, distance, speed;
    };

    // A heading as the lines write it: three digits, the degree sign, the reference.
    static std::size_t putHeadingText(NumberRoom out, float heading, std::string_view label);
    void reserveIndex(std::size_t index);
    // add without the call through insertAt, for the long run of a file read.
    bool append(std::unique_ptr<TWaypoint> waypoint);
    ShownNumbers shownNumbers(const TWaypoint& waypoint) const;

    // Owning raw pointers: realloc can grow the block without copying it.
    TWaypoint** slots_ = nullptr;
    std::size_t slotCount_ = 0;
    std::size_t count_ = 0;
    DisplayUnits display_;
    // Asked for from const totals(); the program has one thread.
    mutable TotalsCache sums_;
};

}  // namespace keelmark
