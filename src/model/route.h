#pragma once

#include "model/fixed_text.h"
#include "model/object.h"
#include "model/streamed_object.h"

namespace keelmark {

// The route description: where it starts, where it ends, and the chart used.
class TRoute : public Object, public TStreamedObject {
public:
    static constexpr int kClassId = 258;

    int classId() const override { return kClassId; }
    const char* className() const override { return "TRoute"; }
    void printOn(std::ostream& out) const override;

    virtual void clear();

    const char* streamName() const override { return "TRoute"; }
    bool loadFields(TObjectReader& reader) override;
    void storeFields(TObjectWriter& writer) const override;

    FixedText<41> startLocation;
    FixedText<41> endLocation;
    FixedText<21> chartUsed;
};

}  // namespace keelmark
