#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fixed_text.h"
#include "object.h"
#include "settings.h"
#include "streamed_object.h"
#include "waypoint.h"
#include "waypoint_clipboard.h"
#include "waypoint_entry.h"

namespace keelmark {

// Every caller formats a line into this many bytes: 84 characters and the terminator.
inline constexpr std::size_t kLineCapacity = 85;
using LineBuffer = char[kLineCapacity];

// The display state an array derives from the settings.
struct DisplayUnits {
    float speedFactor = 1.0f;
    float distanceFactor = 1.0f;
    float variation = 0.0f;  // added to a true heading for display; West positive
    FixedText<4> speedLabel{"mph"};
    FixedText<3> distanceLabel{"mi"};
    FixedText<2> headingLabel{"M"};
};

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

    // Container operations. A store that would pass kMaxWaypoints fails and
    // destroys the waypoint it was given.
    std::size_t count() const { return count_; }
    std::size_t slotCount() const { return slotCount_; }
    bool add(std::unique_ptr<TWaypoint> waypoint);
    void replaceAt(int index, std::unique_ptr<TWaypoint> waypoint);
    void removeAt(int index);
    void flush();

    virtual const char* speedUnits() const { return display_.speedLabel.c_str(); }
    virtual const char* distanceUnits() const { return display_.distanceLabel.c_str(); }
    virtual void setOptions(const TSettings& settings);
    virtual void getWaypointText(TWaypointEntry& entry, int index) const;
    virtual void clearWaypointText(TWaypointEntry& entry) const;
    virtual void replaceWaypoint(const TWaypointEntry& entry, int index);
    virtual bool insertWaypoint(const TWaypointEntry& entry, int index);
    // With no waypoint on the clipboard an empty one goes in.
    virtual bool insertFromClipboard(WaypointClipboard& clipboard, int index);
    virtual bool addWaypoint(const TWaypointEntry& entry);
    virtual bool addFromClipboard(WaypointClipboard& clipboard);
    virtual void formatLine(std::span<char> buffer, const TWaypoint& waypoint, bool showSpeed,
                            bool isFirst) const;
    virtual void getLine(std::span<char> buffer, int index, bool showSpeed) const;
    // The line goes with its speed column, whatever the list shows.
    virtual bool copyToClipboard(WaypointClipboard& clipboard, int index) const;
    // The caller guarantees 0 <= index < count.
    virtual TWaypoint& waypointAt(int index) const;
    virtual float totalDistance() const;
    virtual float averageSpeed() const;
    bool loadFields(TObjectReader& reader) override;
    void storeFields(TObjectWriter& writer) const override;
    // 0 <= index <= count; index count appends.
    virtual bool insertAt(std::unique_ptr<TWaypoint> waypoint, int index);
    const char* streamName() const override { return "TWaypointArray"; }

    std::unique_ptr<TWaypoint> makeWaypoint(const TWaypointEntry& entry) const;

    const DisplayUnits& display() const { return display_; }

private:
    void reserveIndex(std::size_t index);

    // Owning raw pointers: realloc can grow the block without copying it.
    TWaypoint** slots_ = nullptr;
    std::size_t slotCount_ = 0;
    std::size_t count_ = 0;
    DisplayUnits display_;
};

}  // namespace keelmark
