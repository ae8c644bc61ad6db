#pragma once

#include "model/streamed_object.h"
#include "model/voyage.h"

namespace keelmark {

// The departure and the start fix as a record of our own after the route
// file's two. Class data: a format byte (1), a byte of flags (1: a departure
// follows, 2: a start fix follows), then the departure as a signed 64-bit
// count of seconds and the fix as two IEEE 754 doubles, latitude first, each
// little-endian in four words.
class TVoyageRecord : public TStreamedObject {
public:
    static constexpr const char* kStreamName = "TVoyage";

    TVoyageRecord() = default;
    explicit TVoyageRecord(const Voyage& kept) : voyage(kept) {}

    const char* streamName() const override { return kStreamName; }
    // Refuses a format, a flag or a position it does not know.
    bool loadFields(TObjectReader& reader) override;
    void storeFields(TObjectWriter& writer) const override;

    Voyage voyage;
};

}  // namespace keelmark
