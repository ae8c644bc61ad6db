#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QDateTime>
#include <QPointer>

#include "app/route_change.h"
#include "edits/edited_route.h"
#include "edits/route_edits.h"

#include "framework/windows/command_table.h"
#include "framework/system/t_clipboard.h"
#include "framework/windows/t_window.h"
#include "model/date.h"
#include "model/fixed_text.h"
#include "model/route.h"
#include "model/settings.h"
#include "model/voyage.h"
#include "model/waypoint_array.h"
#include "model/waypoint_entry.h"
#include "persist/atomic_file.h"
#include "persist/file_mark.h"
#include "persist/recovery_copy.h"
#include "persist/settings_file.h"

class QDockWidget;
class QUndoStack;

namespace kmf {
class ElidingLabel;
}

namespace keelmark {

class RoutePlot;
class TRoutePlotPane;
class TPlanPane;
class TPlanPrintout;
class TRoutePrintout;
class TRouteStatus;
class TTotalsBar;
class TWaypointDialog;
class TWaypointList;
struct WaypointUnits;

// The main window: owns the route, its description, the options and the list
// that shows the legs, and answers every command through one handler table.
//
// Every change to the route goes through one edit function, which pushes a
// step onto the window's own history; the step changes the route through the
// waypoint array and shows it through EditedRoute, and the window announces
// each change once, with the line selected afterwards.
class TRouteWindow : public kmf::TWindow, private edits::EditedRoute {
    Q_OBJECT

public:
    static constexpr const char* kProductName = "Keelmark";
    // Every running copy finds a waypoint on the clipboard under this name.
    static constexpr const char* kWaypointFormatName = "ORVANE_WAYPOINT";

    // The options are read from, and at exit written to, the settings file
    // at settingsPath; by default "orvane.ini" in the current folder.
    TRouteWindow(QWidget* parent, std::string_view title, std::string settingsPath = std::string(kSettingsFileName));
    ~TRouteWindow() override;

    void Command(int id, int notifyCode = 0) override;
    void ChildNotify(int controlId, int code) override;
    // In the status bar's note, until the next change.
    void ShowNote(const QString& text) override;
    void CharactersRefused(const QString& characters) override;

    virtual void UpdateTitle(bool showFileName);
    virtual bool QuerySave();
    // The file commands' work; each reports its own failures and answers
    // whether it succeeded. A route read, or saved under a new path, takes
    // that path as FileName; a failure leaves FileName as it was.
    virtual bool LoadRoute(const std::string& path);
    virtual bool SaveRoute();
    virtual bool SaveRouteAs();
    virtual void EditWaypoint();
    virtual void DeleteWaypoint(int index);
    virtual bool ImportWaypoints(const std::string& path);
    // One step of the return route: the waypoint at index and the run of
    // zero-distance legs before it; next counts down, first marks the step's first leg.
    virtual void AddReturnLeg(int& next, int index, bool& first);
    virtual void BuildReturnRoute();
    // The window's class is registered under the product name.
    const char* WindowClassName() const override { return kProductName; }
    // A file named outside the File menu, on the command line or by a drop:
    // after the question about unsaved changes, a waypoint data file is
    // imported as Ctrl+Shift+O imports it and any other file read as Open reads it.
    // The path is in the file system's own bytes.
    void OpenNamedFile(const std::string& path);
    // At start: each save that did not finish is offered back; the first
    // route restored is opened.
    void OfferInterruptedSaves();

    // What the tests and the dialogs read of the window.
    TWaypointList& List() const { return *WaypointList; }
    const TWaypointArray& Route() const { return *Waypoints; }
    const TWaypointArray& Return() const { return *ReturnRoute; }
    const TSettings& Options() const { return *Settings; }
    const TRoute& RouteDescription() const { return *Description; }
    // The departure and the start fix, kept with the route.
    const Voyage& RouteVoyage() const { return CurrentVoyage; }
    const std::string& CurrentFileName() const { return FileName; }
    const TWaypointEntry& CurrentEntry() const { return Entry; }
    bool IsRouteChanged() const { return RouteChanged != 0; }
    bool IsUnnamed() const { return Unnamed != 0; }
    // The status bar's part that names the options the lines are shown in.
    QString DisplaySettingsText() const;
    const kmf::ElidingLabel& DisplaySettingsField() const { return *DisplaySettings; }
    // "Modified" and the note of a leg without speed, beside the totals.
    const TRouteStatus& RouteStatus() const { return *StatusFields; }
    // The status bar's note of what just happened.
    QString NoteText() const;
    const QUndoStack& History() const { return *EditHistory; }
    // The passage's departure, kept with the route in its voyage and entered
    // in the plan pane or the voyage dialog, which the plan, its export and
    // its printout tell arrivals from; none for no ETAs.
    std::optional<QDateTime> PlannedDeparture() const;
    TPlanPane& PlanView() const { return *PlanPane; }
    TRoutePlotPane& PlotPane() const { return *RoutePlotPane; }
    QDockWidget& PlotDock() const { return *RoutePlotDock; }

signals:
    // After every change the route's views must show, once: the one notice
    // every view follows. The list and the totals follow it first, so the line
    // named as selected is selected by the time any other view hears of it.
    void ChangeAnnounced(const keelmark::RouteChange& change);
    // The line the window selected, -1 for none, whichever view the user picked it in.
    void LineSelected(int line);

protected:
    void InitMenuPopup(QMenu& popup) override;
    bool QueryClose() override;
    bool CanDropFiles(const std::vector<std::string>& paths) const override;
    void DropFiles(const std::vector<std::string>& paths) override;

private:
    // How each step of the history changes and shows the route, in route_window_edits.cpp.
    TWaypointArray& EditedWaypoints() override { return *Waypoints; }
    TRoute& EditedDescription() override { return *Description; }
    Voyage& EditedVoyage() override { return CurrentVoyage; }
    void ShowInserted(int index, int selected) override;
    void ShowRemoved(int index, int selected) override;
    void ShowReplaced(int index, int selected) override;
    void ShowInsertedRun(int index, int count, int selected) override;
    void ShowRemovedRun(int index, int count, int selected) override;
    void ShowReplacedRun(int index, int count, int selected) override;
    void ShowDescription(int selected) override;
    void ShowVoyage(int selected) override;
    void StepBegins(const std::string& name) override;
    void StepEnds() override;
    // Whether the edit put its waypoint in; when the route had no room, says so first.
    bool Stored(QWidget* owner, edits::EditResult result);
    // A command that counts as a change though it changed nothing: no step,
    // but the route is no longer the one saved.
    void MarkRouteChanged();
    void EditUndo();
    void EditRedo();
    // New, Open and the import: the route they bring is where the history starts.
    void StartNewHistory(bool routeChanged);
    void ShowHistoryItems();

    void CreateWaypoint();
    void PlaceCreateDialog();
    void WaypointDone();
    void WaypointEntry(int button);
    void DeleteSelected();
    // The clipboard commands, in route_window_clipboard.cpp.
    void EditCut();
    void EditCopy();
    void EditPaste();
    void PasteAtEnd();
    // Paste and Paste At End of rows of text, when the clipboard holds no waypoint.
    bool PasteRows(int index);
    // Whether Paste finds anything: a waypoint, or rows of text that read as legs.
    bool CanPaste() const;
    bool CopyWaypoint(int index);
    // The route replaced by its return route, as one step.
    void ReverseRoute();
    void HelpIndex();
    void HelpUsing();
    void About();
    void EditRouteDescription();
    void EditOptions();
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void ImportWaypointData();
    // Asks about unsaved changes, if there are any: true when what comes next
    // may throw the route away (nothing unsaved, or No, or Yes and saved).
    bool ChangesSettled();
    // What Open and the import do once they have a path.
    void OpenRoute(const std::string& path);
    void ImportRoute(const std::string& path);
    bool WriteRouteTo(const std::string& path);
    // Says why a file was not written, if it was not; answers whether it was.
    bool ReportWrite(const FileWriteResult& written, const std::string& path);
    bool MayReplaceFileOnDisk();
    // The recovery questions, in route_window_recovery.cpp: true when the
    // user had a kept save put back in its file.
    bool OfferInterruptedSaveOf(const std::string& path);
    bool OfferRestore(const InterruptedSave& save, bool route);
    // At close: options that cannot be written are said so, once.
    void StoreOptions();
    void RouteSaved();
    void ShowFileError(std::string_view text);
    void ShowNewRoute();
    void AnnounceChange(RouteChange::Kind kind, int first, int count, int selected);
    // Every line anew, the first selected: a route read or new, or new options.
    void AnnounceWholeRoute(RouteChange::Kind kind);
    void ShowDisplaySettings();
    // The recent files and the window's place, in route_window_session.cpp.
    void RestorePlacement();
    void SavePlacement() const;
    void RestorePanes();
    void ForgetOpenPlace() const;
    void RememberRecentFile(const std::string& path);
    void ShowRecentFiles();
    // False for a command that is not one of the recent files' items.
    bool RecentFileCommand(int id);
    void OpenRecentFile(std::string path);
    // The View menu's panes, in route_window_panes.cpp.
    void MakePanes();
    void ViewPlot();
    void ShowPaneItems();
    void SavePlotPicture();
    // The plot the pane draws: on the chart once the route's start is known.
    RoutePlot PlotOfRoute() const;
    void PrintRoute();
    void PrintPreview();
    void ExportPassagePlan();
    // The plan pane and the printed plan, in route_window_plan.cpp.
    void ViewPlan();
    void PrintPlan();
    void MakePlanPane();
    void SelectLine(int line);
    // A departure typed in the pane: read, asked about when the clock shows
    // it twice, refused when the clock skips it.
    void TakeDeparture(const QString& typed);
    // One step of the history, as the voyage dialog's OK is.
    void SetPlannedDeparture(std::optional<QDateTime> departure);
    // The voyage and GPX, in route_window_gpx.cpp.
    void EditVoyage();
    void ExportGpxRoute();
    void ImportGpxRoute();
    bool ImportGpx(const std::string& path);
    void PrinterSetup();
    void PrinterSelect();
    void EnableEntryMenus(bool enable);
    void OpenAtLineSize();
    void SayRouteIsFull(QWidget* owner);
    // What the waypoint dialogs show beside their number fields.
    WaypointUnits EntryUnits() const;
    bool ShowSpeed() const { return Settings->ShowSpeedYes != 0; }

    static const kmf::CommandTable<TRouteWindow> kCommands;

    TWaypointList* WaypointList = nullptr;  // a child widget; deleted in the given order
    std::unique_ptr<TSettings> Settings;
    std::unique_ptr<TRoute> Description;
    Voyage CurrentVoyage;  // goes with the route: New, Open and the imports replace it
    std::unique_ptr<Date> Today;
    std::unique_ptr<TRoutePrintout> Printer;
    std::unique_ptr<TPlanPrintout> PlanPrinter;
    TWaypointEntry Entry;
    std::unique_ptr<TWaypointArray> Waypoints;
    std::unique_ptr<TWaypointArray> ReturnRoute;
    std::string FileName;  // the whole path in the file system's bytes, as chosen; only the caption cuts it
    std::optional<FileMark> FileOnDisk;  // what FileName held when last read or written here
    std::uint16_t RouteChanged = 0;
    std::uint16_t Unnamed = 1;
    kmf::ClipboardFormat WaypointFormat = 0;
    QPointer<TWaypointDialog> CreateDialog;  // the open Create Waypoint dialog, if any
    // RouteChanged follows it: its clean state is the route as last saved or opened.
    std::unique_ptr<QUndoStack> EditHistory;
    std::string SettingsPath;
    kmf::ElidingLabel* DisplaySettings = nullptr;  // a part of the status bar
    TRouteStatus* StatusFields = nullptr;          // the bar's, as the label is
    TTotalsBar* StatusBar = nullptr;
    // The step of the history running now, and whether Undo or Redo runs it,
    // for the change it announces.
    std::string RunningStep;
    RouteChange::Run RunningAs = RouteChange::Run::Done;
    std::vector<std::string> RecentShown;  // the recent files as the File menu lists them
    TPlanPane* PlanPane = nullptr;         // a dock of the window
    QDockWidget* RoutePlotDock = nullptr;  // beside the list, hidden until asked for
    TRoutePlotPane* RoutePlotPane = nullptr;
};

}  // namespace keelmark
