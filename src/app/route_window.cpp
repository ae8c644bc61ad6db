#include "app/route_window.h"

#include <filesystem>

#include <QDockWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <QWindow>

#include "resources/command_ids.h"
#include "app/change_note.h"
#include "app/file_kind.h"
#include "app/plan_pane.h"
#include "app/route_status.h"
#include "app/totals_bar.h"
#include "app/user_config.h"
#include "app/waypoint_list.h"
#include "dialogs/waypoint_dialog.h"
#include "edits/route_edits.h"
#include "framework/system/ansi_text.h"
#include "framework/system/help_viewer.h"
#include "framework/windows/icon_registry.h"
#include "framework/windows/modal_answers.h"
#include "framework/lists/t_list_box.h"
#include "framework/windows/eliding_label.h"
#include "framework/windows/window_placement.h"
#include "model/dead_reckoning.h"
#include "model/display_settings_line.h"
#include "model/return_route.h"
#include "print/plan_printout.h"
#include "persist/file_error.h"
#include "print/route_printout.h"
#include "resources/resources.h"

namespace keelmark {
namespace {

// Menu bar positions grayed while the Create Waypoint dialog is open.
constexpr int kFilePosition = 0;
constexpr int kEditPosition = 1;
constexpr int kOptionsPosition = 3;

}  // namespace

const kmf::CommandTable<TRouteWindow> TRouteWindow::kCommands = {
    {CM_CREATEWAYPOINT, &TRouteWindow::CreateWaypoint},
    {CM_EDITWAYPOINT, &TRouteWindow::EditWaypoint},
    {CM_DELETEWAYPOINT, &TRouteWindow::DeleteSelected},
    {CM_REVERSEROUTE, &TRouteWindow::ReverseRoute},
    {CM_EDITCUT, &TRouteWindow::EditCut},
    {CM_EDITCOPY, &TRouteWindow::EditCopy},
    {CM_EDITPASTE, &TRouteWindow::EditPaste},
    {CM_PASTEATEND, &TRouteWindow::PasteAtEnd},
    {CM_EDITUNDO, &TRouteWindow::EditUndo},
    {CM_EDITREDO, &TRouteWindow::EditRedo},
    {CM_HELPINDEX, &TRouteWindow::HelpIndex},
    {CM_HELPUSING, &TRouteWindow::HelpUsing},
    {CM_ABOUT, &TRouteWindow::About},
    {CM_ROUTE, &TRouteWindow::EditRouteDescription},
    {CM_OPTIONS, &TRouteWindow::EditOptions},
    {CM_WAYPOINTDONE, &TRouteWindow::WaypointDone},
    {CM_WAYPOINTENTRY, &TRouteWindow::WaypointEntry},
    {CM_FILENEW, &TRouteWindow::FileNew},
    {CM_FILEOPEN, &TRouteWindow::FileOpen},
    {CM_FILESAVE, &TRouteWindow::FileSave},
    {CM_FILESAVEAS, &TRouteWindow::FileSaveAs},
    {CM_IMPORT, &TRouteWindow::ImportWaypointData},
    {CM_PRINT, &TRouteWindow::PrintRoute},
    {CM_PRINTPREVIEW, &TRouteWindow::PrintPreview},
    {CM_EXPORTPLAN, &TRouteWindow::ExportPassagePlan},
    {CM_PRINTPLAN, &TRouteWindow::PrintPlan},
    {CM_VIEWPLAN, &TRouteWindow::ViewPlan},
    {CM_EXPORTGPX, &TRouteWindow::ExportGpxRoute},
    {CM_IMPORTGPX, &TRouteWindow::ImportGpxRoute},
    {CM_VOYAGE, &TRouteWindow::EditVoyage},
    {CM_PRINTERSETUP, &TRouteWindow::PrinterSetup},
    {CM_PRINTERSELECT, &TRouteWindow::PrinterSelect},
    {CM_VIEWPLOT, &TRouteWindow::ViewPlot},
};

TRouteWindow::TRouteWindow(QWidget* parent, std::string_view title, std::string settingsPath)
    : kmf::TWindow(parent, title), SettingsPath(std::move(settingsPath))
{
    setWindowIcon(kmf::IconRegistry::Find(resources::kIconName));
    AttachMenu(resources::commandsMenu());
    ShowSecondKey(CM_CREATEWAYPOINT, "Ctrl+Shift+N");
    // The route's own views follow each change first, before any other listener.
    const ShownRoute shown{[this] { return Waypoints.get(); }, [this] { return ShowSpeed(); }};
    WaypointList = new TWaypointList(this, ID_WAYPOINTLIST, shown);
    connect(this, &TRouteWindow::ChangeAnnounced, WaypointList, &TWaypointList::ShowChange);
    SetClient(WaypointList);
    SetFocusChild(WaypointList);
    StatusBar = new TTotalsBar(this, shown);
    connect(this, &TRouteWindow::ChangeAnnounced, StatusBar, &TTotalsBar::ShowChange);
    setStatusBar(StatusBar);
    StatusFields = new TRouteStatus(*statusBar());
    // Cut short in a narrow window rather than holding the window wide.
    DisplaySettings = new kmf::ElidingLabel(statusBar());
    statusBar()->addPermanentWidget(DisplaySettings);
    MakePanes();
    connect(this, &TRouteWindow::ChangeAnnounced, this, [this](const RouteChange& change) {
        StatusFields->ShowRoute(*Waypoints, ShowSpeed());
        // The last line a change brought stays above the Create Waypoint dialog.
        if (CreateDialog && change.kind == RouteChange::Kind::Inserted)
            WaypointList->KeepRowInSight(change.first + change.count - 1);
    });
    OpenAtLineSize();
    const std::optional<std::string> configNote = setAsideOversizedUserConfig();
    RestorePlacement();
    connect(this, &kmf::TWindow::Closed, this, &TRouteWindow::SavePlacement);
    connect(this, &kmf::TWindow::Closed, this, &TRouteWindow::StoreOptions);
    Waypoints = std::make_unique<TWaypointArray>();
    ReturnRoute = std::make_unique<TWaypointArray>();
    Description = std::make_unique<TRoute>();
    Description->clear();
    Today = std::make_unique<Date>(Date::today());
    // New and the import keep FileName for nothing; an unnamed route has no file to print.
    Printer = std::make_unique<TRoutePrintout>(this, [this] {
        return RouteReport{Unnamed ? std::string_view() : std::string_view(FileName),
                           *Description,
                           *Settings,
                           *Today,
                           *Waypoints,
                           *ReturnRoute};
    });
    Settings = std::make_unique<TSettings>(loadSettings(SettingsPath));
    Waypoints->setOptions(*Settings);
    ShowDisplaySettings();
    ShowRecentFiles();
    Unnamed = 1;
    RouteChanged = 0;
    EditHistory = std::make_unique<QUndoStack>();
    connect(EditHistory.get(), &QUndoStack::cleanChanged, this, [this](bool clean) {
        RouteChanged = clean ? 0 : 1;
        StatusFields->ShowSaved(clean);
    });
    connect(EditHistory.get(), &QUndoStack::indexChanged, this, [this] { ShowHistoryItems(); });
    ShowHistoryItems();
    UpdateTitle(false);
    WaypointFormat = kmf::RegisterClipboardFormat(kWaypointFormatName);
    DragAcceptFiles(true);
    MakePlanPane();
    RestorePanes();
    ShowPaneItems();
    if (configNote)
        statusBar()->showMessage(QString::fromStdString(*configNote));
}

TRouteWindow::~TRouteWindow()
{
    // The pane reads the route whenever it paints: it goes before the route.
    PlanPane->disconnect();
    delete PlanPane;
    PlanPane = nullptr;
    // A window that goes without closing gives its place back all the same.
    ForgetOpenPlace();
    // The dialog edits Entry; it must not outlive it.
    delete CreateDialog;
    // Its steps hold waypoints of their own and reach the route through this
    // window; it goes first, without a word to the menu it would update.
    EditHistory->blockSignals(true);
    EditHistory.reset();
    // The pane draws from the route; it goes before the route does.
    delete RoutePlotDock;
    RoutePlotDock = nullptr;
    RoutePlotPane = nullptr;
    Waypoints.reset();
    ReturnRoute.reset();
    delete WaypointList;
    WaypointList = nullptr;
    Description.reset();
    Today.reset();
    Printer.reset();
    PlanPrinter.reset();
    // Closed has written them and said what failed; a window that was never
    // closed writes them here, where no message can be shown any more.
    (void)storeSettings(SettingsPath, *Settings);
    Settings.reset();
}

// At exit the options the user confirmed go to the settings file; when they
// cannot, the user hears why, once, rather than finding them gone next time.
void TRouteWindow::StoreOptions()
{
    const FileWriteResult stored = storeSettings(SettingsPath, *Settings);
    if (stored)
        return;
    std::error_code unknown;
    const std::filesystem::path shown = std::filesystem::absolute(SettingsPath, unknown);
    ShowFileError("Unable to save the options (" + fileErrorReason(stored.systemError) + ")\n"
                  + kmf::fileNameToAnsi(unknown ? SettingsPath : shown.string()));
}

// Whole leg lines and about twenty of them, as much as the screen allows: the
// old system's default window took a large share of the screen.
void TRouteWindow::OpenAtLineSize()
{
    QSize size = WaypointList->SizeForLines(TWaypointList::kLinesShownAtStart);
    size.rheight() += menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void TRouteWindow::Command(int id, int notifyCode)
{
    if (!kCommands.Dispatch(*this, id, notifyCode) && !RecentFileCommand(id))
        kmf::TWindow::Command(id, notifyCode);
}

void TRouteWindow::ChildNotify(int controlId, int code)
{
    if (controlId != ID_WAYPOINTLIST)
        return;
    if (code == kmf::LBN_DBLCLK)
        EditWaypoint();
    else if (code == kmf::LBN_SELCHANGE)
        emit LineSelected(WaypointList->SelectedIndex());
}

void TRouteWindow::UpdateTitle(bool showFileName)
{
    FixedText<100> caption;
    std::string text = std::string(kProductName) + " - ";
    text += showFileName ? kmf::fileNameToAnsi(FileName) : std::string("(Unnamed)");
    caption = text;
    SetCaption(caption.view());
}

// Beside the totals; the tip says where the options came from, as they
// depend on the folder the program was started in.
void TRouteWindow::ShowDisplaySettings()
{
    DisplaySettings->SetText(kmf::fromAnsi(displaySettingsLine(Waypoints->display())));
    std::error_code unknown;
    const std::filesystem::path file = std::filesystem::absolute(SettingsPath, unknown);
    DisplaySettings->SetTip(kmf::fromAnsi("Options kept in " + kmf::fileNameToAnsi(file.string())));
}

QString TRouteWindow::DisplaySettingsText() const { return DisplaySettings->Text(); }

void TRouteWindow::ShowNote(const QString& text) { StatusBar->ShowNote(text); }

QString TRouteWindow::NoteText() const { return StatusBar->Note(); }

void TRouteWindow::CharactersRefused(const QString& characters)
{
    ShowNote(QStringLiteral("Cannot store \"%1\" in a route file: left out.").arg(characters));
}

bool TRouteWindow::QueryClose()
{
    // The job draws from the route until it ends; the window manager's close
    // reaches the window even while the job keeps it disabled.
    if (Printer->HasJob())
        return false;
    // The help window goes on every close request, even one that is then cancelled.
    kmf::HelpViewer::Quit(resources::kHelpFile);
    return ChangesSettled();
}

void TRouteWindow::InitMenuPopup(QMenu& popup)
{
    const bool selected = WaypointList->SelectedCount() == 1;
    const bool somethingToPaste = CanPaste();
    const struct {
        int id;
        bool enabled;
    } items[] = {
        {CM_EDITWAYPOINT, selected},
        {CM_DELETEWAYPOINT, selected},
        {CM_EDITCUT, selected},
        {CM_EDITCOPY, selected},
        {CM_EDITPASTE, somethingToPaste && selected},
        {CM_PASTEATEND, somethingToPaste},
        {CM_REVERSEROUTE, Waypoints->count() > 1},
    };
    for (const auto& item : items)
        if (PopupHolds(popup, item.id))
            EnableMenuItem(item.id, item.enabled);
}

void TRouteWindow::EnableEntryMenus(bool enable)
{
    EnableMenuPosition(kFilePosition, enable);
    EnableMenuPosition(kEditPosition, enable);
    EnableMenuPosition(kOptionsPosition, enable);
}

// One route or waypoint data file, and only while the File commands are there.
bool TRouteWindow::CanDropFiles(const std::vector<std::string>& paths) const
{
    return paths.size() == 1 && fileKindOf(paths.front()) != FileKind::Other && IsMenuPositionEnabled(kFilePosition);
}

WaypointUnits TRouteWindow::EntryUnits() const
{
    return {Settings->Magnetic != 0, Waypoints->distanceUnits(), Waypoints->speedUnits()};
}

void TRouteWindow::CreateWaypoint()
{
    Waypoints->clearWaypointText(Entry);
    auto* dialog = new TWaypointDialog(this, resources::waypointDialog(), false, Entry, EntryUnits());
    CreateDialog = dialog;
    dialog->Create();
    PlaceCreateDialog();
    EnableEntryMenus(false);
}

// The lines being added are what the user watches: the dialog stands beside
// or below the window where the screen has room, and where it must cover the
// list the lines it covers scroll up above it.
void TRouteWindow::PlaceCreateDialog()
{
    const QScreen* screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    if (!CreateDialog || !screen)
        return;
    bool overlaps = false;
    const QPoint place = kmf::WindowPlacement::PlaceBeside(frameGeometry(), CreateDialog->frameGeometry().size(),
                                                           screen->availableGeometry(), &overlaps);
    CreateDialog->move(place);
    const QWidget* lines = WaypointList->viewport();
    const int coveredFrom = overlaps ? lines->mapFromGlobal(QPoint(0, place.y())).y() : lines->height();
    WaypointList->SetCoveredHeight(lines->height() - coveredFrom);
    WaypointList->KeepRowInSight(WaypointList->SelectedIndex());
}

void TRouteWindow::WaypointDone()
{
    WaypointList->SetCoveredHeight(0);
    EnableEntryMenus(true);
}

// Add appends; Insert goes before the selected line, and appends with none.
void TRouteWindow::WaypointEntry(int button)
{
    const int selected = WaypointList->SelectedIndex();
    auto waypoint = Waypoints->makeWaypoint(Entry);
    const edits::EditResult result = button == ID_ADD
                                         ? edits::addWaypoint(*EditHistory, *this, std::move(waypoint), selected)
                                         : edits::insertWaypoint(*EditHistory, *this, std::move(waypoint), selected);
    QWidget* owner = CreateDialog ? static_cast<QWidget*>(CreateDialog.data()) : this;
    // A leg the route cannot take stays in the fields, so nothing is lost unseen.
    if (Stored(owner, result))
        Waypoints->clearWaypointText(Entry);
}

bool TRouteWindow::Stored(QWidget* owner, edits::EditResult result)
{
    if (result == edits::EditResult::RouteFull)
        SayRouteIsFull(owner);
    return result == edits::EditResult::Done;
}

void TRouteWindow::SayRouteIsFull(QWidget* owner)
{
    kmf::MessageBox(owner, "The route is full: it holds 65,535 waypoints.", "Input Error",
                    kmf::MB_ICONEXCLAMATION | kmf::MB_OK);
}

void TRouteWindow::EditWaypoint()
{
    const int selected = WaypointList->SelectedIndex();
    if (selected < 0)
        return;
    Waypoints->getWaypointText(Entry, selected);
    TWaypointDialog dialog(this, resources::wpeditDialog(), selected == 0, Entry, EntryUnits());
    if (dialog.Execute() != kmf::IDOK)
        return;
    // Update marks the route changed, edited or not; only an edit is a step to undo.
    if (edits::editWaypoint(*EditHistory, *this, Waypoints->makeReplacement(Entry, selected), selected)
        == edits::EditResult::NothingChanged)
        MarkRouteChanged();
}

void TRouteWindow::DeleteSelected() { DeleteWaypoint(WaypointList->SelectedIndex()); }

void TRouteWindow::DeleteWaypoint(int index) { edits::deleteWaypoint(*EditHistory, *this, index); }

// The way home as a route of its own: the waypoints and headings of the
// printed return pass.
void TRouteWindow::ReverseRoute()
{
    const TWaypointArray& route = *Waypoints;
    TWaypointArray reversed;
    reversed.setOptions(*Settings);
    buildReturnRoute(route, reversed);
    // The start fix is the starting point's: the way home starts where the
    // route ended, or has no fix when that place cannot be worked out.
    Voyage voyage = CurrentVoyage;
    if (voyage.start)
        voyage.start = deadReckoning(route, *voyage.start).back();
    std::vector<std::unique_ptr<TWaypoint>> legs(reversed.count());
    for (int i = static_cast<int>(reversed.count()); i-- > 0;)
        legs[static_cast<std::size_t>(i)] = reversed.takeAt(i);
    edits::reverseRoute(*EditHistory, *this, std::move(legs), voyage, WaypointList->SelectedIndex());
}

void TRouteWindow::AddReturnLeg(int& next, int index, bool& first)
{
    addReturnLeg(*Waypoints, *ReturnRoute, next, index, first);
}

void TRouteWindow::BuildReturnRoute()
{
    ReturnRoute->flush();
    ReturnRoute->setOptions(*Settings);
    // Each step through the window's own, which a subclass may take over.
    buildReturnRoute(*Waypoints, *ReturnRoute,
                     [this](int& next, int index, bool& first) { AddReturnLeg(next, index, first); });
}

// The printer tells the user itself how a job went.
void TRouteWindow::PrintRoute()
{
    BuildReturnRoute();
    Printer->Print();
}

void TRouteWindow::PrintPreview()
{
    BuildReturnRoute();
    Printer->Preview();
}

void TRouteWindow::PrinterSetup() { Printer->Setup(); }

void TRouteWindow::PrinterSelect() { Printer->Select(); }

void TRouteWindow::HelpIndex() { kmf::HelpViewer::ShowIndex(this, resources::kHelpFile); }

void TRouteWindow::HelpUsing() { kmf::HelpViewer::ShowHelpOnHelp(this); }

void TRouteWindow::About()
{
    kmf::TDialog about(this, resources::aboutDialog());
    about.Execute();
}

}  // namespace keelmark
