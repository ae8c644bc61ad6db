#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <QPointer>

#include "framework/command_table.h"
#include "framework/t_window.h"
#include "model/date.h"
#include "model/fixed_text.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/waypoint_array.h"
#include "model/waypoint_entry.h"

namespace keelmark {

class TRoutePrintout;
class TWaypointDialog;
class TWaypointList;
struct WaypointUnits;

// The main window: owns the route, its description, the options and the list
// that shows the legs, and answers every command through one handler table.
class TRouteWindow : public kmf::TWindow {
    Q_OBJECT

public:
    static constexpr const char* kProductName = "Keelmark";

    TRouteWindow(QWidget* parent, std::string_view title);
    ~TRouteWindow() override;

    void Command(int id, int notifyCode = 0) override;
    void ChildNotify(int controlId, int code) override;

    virtual void UpdateTitle(bool showFileName);
    virtual bool QuerySave();
    virtual void EditWaypoint();
    virtual void DeleteWaypoint(int index);
    virtual void BuildReturnRoute();

    // What the tests and the dialogs read of the window.
    TWaypointList& List() const { return *WaypointList; }
    const TWaypointArray& Route() const { return *Waypoints; }
    const TWaypointArray& Return() const { return *ReturnRoute; }
    const TSettings& Options() const { return *Settings; }
    const TWaypointEntry& CurrentEntry() const { return Entry; }
    bool IsRouteChanged() const { return RouteChanged != 0; }
    bool IsUnnamed() const { return Unnamed != 0; }

protected:
    void InitMenuPopup(QMenu& popup) override;
    bool QueryClose() override;

private:
    void CreateWaypoint();
    void WaypointDone();
    void WaypointEntry(int button);
    void DeleteSelected();
    void HelpIndex();
    void HelpUsing();
    void About();
    void PrintRoute();
    void PrinterSetup();
    void PrinterSelect();
    void EnableEntryMenus(bool enable);
    // What the waypoint dialogs show beside their number fields.
    WaypointUnits EntryUnits() const;
    bool ShowSpeed() const { return Settings->ShowSpeedYes != 0; }

    static const kmf::CommandTable<TRouteWindow> kCommands;

    TWaypointList* WaypointList = nullptr;  // a child widget; deleted in the given order
    std::unique_ptr<TSettings> Settings;
    std::unique_ptr<TRoute> Description;
    std::unique_ptr<Date> Today;
    std::unique_ptr<TRoutePrintout> Printer;
    TWaypointEntry Entry;
    std::unique_ptr<TWaypointArray> Waypoints;
    std::unique_ptr<TWaypointArray> ReturnRoute;
    FixedText<80> FileName;
    std::uint16_t RouteChanged = 0;
    std::uint16_t Unnamed = 1;
    QPointer<TWaypointDialog> CreateDialog;  // the open Create Waypoint dialog, if any
};

}  // namespace keelmark
