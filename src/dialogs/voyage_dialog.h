#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/windows/t_dialog.h"
#include "model/fixed_text.h"
#include "model/voyage.h"

namespace kmf {
class TWindow;
}

namespace keelmark {

// The voyage as typed: the departure as the plan's departure field takes it,
// the start latitude and longitude as sailors write them; empty for none.
struct VoyageEntry {
    FixedText<17> Departure;
    FixedText<25> Latitude;
    FixedText<25> Longitude;
    // Set by the dialog once the user said which of two times the departure
    // means, when the clock shows it twice; the text alone cannot tell.
    std::optional<std::int64_t> ChosenDeparture;
};

VoyageEntry voyageEntryOf(const Voyage& voyage);
// The entry the dialog accepted, over the voyage it started from: a departure
// shown and left as it was keeps its seconds.
Voyage voyageOf(const VoyageEntry& entry, const Voyage& before);

// View > Departure and Start Position: one dialog for both, each optional. A
// field that holds no time or no position keeps the dialog open and says why.
class TVoyageDialog : public kmf::TDialog {
    Q_OBJECT

public:
    TVoyageDialog(kmf::TWindow* parent, const kmf::DialogTemplate& dialogTemplate, VoyageEntry& entry);

protected:
    void PrepareWindow() override;
    bool QueryClose() override;

private:
    bool Refuse(int controlId, const std::string& message);

    VoyageEntry& Entry;
    std::string ShownDeparture;  // as the dialog opened with it
};

}  // namespace keelmark
