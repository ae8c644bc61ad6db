/*
 * Runs the route plot pane through the real window and checks what it draws, how it answers the
 * mouse and keys, and what it saves, says and keeps over a restart. The fixture starts each of its
 * tests from a planned three-point route with the plot dock in sight, and changes then go in
 * through menu commands, key presses, list selections or events sent to the pane. Results are read
 * back from the pane's plot, view and selection, or from the files it writes. Modal dialogs block,
 * so their answers must be queued before the step that opens them. The last test does without the
 * window and gives a pane its route and plot directly.
 */
#include <QAccessible>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDockWidget>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>
#include <QWheelEvent>
#include <QXmlStreamReader>

#include <cmath>
#include <numbers>

#include "app/route_plot_pane.h"
#include "framework/windows/modal_answers.h"
#include "dialogs/voyage_dialog.h"
#include "model/dead_reckoning.h"
#include "model/mercator.h"
#include "model/route_plot.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using test::readWholeFile;

// Turns degrees into the radians that std::sin and std::cos take.
constexpr double kDegree = std::numbers::pi / 180.0;

// The planned route: Harbour, 10 miles east to Buoy, 6 miles north-east to Dock.
const PlotPoint kHarbour{0, 0};
const PlotPoint kBuoy{10, 0};
// x runs east and y north. A course is counted clockwise from north, so its sine gives the easting
// and its cosine the northing: 6 miles at 45 degrees adds 4.24 to each, which puts Dock at about
// (14.24, 4.24).
const PlotPoint kDock{10 + 6 * std::sin(45 * kDegree), 6 * std::cos(45 * kDegree)};

// A failed ASSERT leaves only this helper and the calling test goes on, so the trace says which
// waypoint was wrong. It also keeps point() from being asked about a waypoint that has no place.
void expectPoint(const RoutePlot& plot, std::size_t index, PlotPoint expected)
{
    SCOPED_TRACE("waypoint " + std::to_string(index));
    ASSERT_TRUE(plot.placed(index));
    EXPECT_NEAR(plot.point(index).x, expected.x, 1e-5);
    EXPECT_NEAR(plot.point(index).y, expected.y, 1e-5);
}

// The points of an SVG path's "M x,y L x,y ..." data.
std::vector<QPointF> pathPoints(const QString& data)
{
    std::vector<QPointF> points;
    QString cleaned = data;
    cleaned.replace(QLatin1Char('M'), QLatin1Char(' ')).replace(QLatin1Char('L'), QLatin1Char(' '));
    for (const QString& pair : cleaned.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QLatin1Char(','));
        if (xy.size() == 2)
            points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    return points;
}

// Both lists are in document order. Path coordinates are the raw numbers of the "d" attribute,
// with no transform applied.
struct SvgContent {
    std::vector<std::vector<QPointF>> paths;
    QStringList texts;
};

SvgContent readSvg(const std::string& bytes)
{
    SvgContent content;
    QXmlStreamReader xml(QByteArray::fromStdString(bytes));
    // atEnd() also turns true on a parse error, so malformed XML ends the loop and is reported by
    // the check after it, with whatever was read before the error still returned.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The path's attributes are read while the reader still stands on its start tag.
        // readElementText() moves on to the matching end tag and gathers the text of nested
        // elements too, so a name wrapped in a tspan is still found.
        if (xml.name() == QLatin1String("path"))
            content.paths.push_back(pathPoints(xml.attributes().value(QLatin1String("d")).toString()));
        else if (xml.name() == QLatin1String("text"))
            content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return content;
}

class RoutePlotPaneTest : public test::PlannedRouteTest {
protected:
    static constexpr int kPaneWidth = 480;

    // The base class goes first, since the window used here comes from it. The fixed window size
    // keeps the fitted scale and pixel positions alike from test to test.
    void SetUp() override
    {
        PlannedRouteTest::SetUp();
        window->resize(900, 500);
        showPlot();
    }

    void showPlot()
    {
        // The command toggles the dock, so sending it to a dock already in sight would hide it.
        if (window->PlotDock().isHidden())
            window->Command(CM_VIEWPLOT);
        window->resizeDocks({&window->PlotDock()}, {kPaneWidth}, Qt::Horizontal);
        // The new layout may take effect only once events are processed, and pixel positions read
        // before that would be stale. The pane can be narrower than its dock, so more than 240
        // pixels is enough here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return pane().isVisible() && pane().width() > kPaneWidth / 2; }));
    }

    TRoutePlotPane& pane() const { return window->PlotPane(); }

    void clickOn(QPoint at) { QTest::mouseClick(&pane(), Qt::LeftButton, Qt::NoModifier, at); }

    // A wheel notch is 120 units of angle, and a positive number turns away from the user. Several
    // notches travel in one event, so 2 sends a single delta of 240 and the pane has to scale its
    // answer to the delta.
    void wheel(QPoint at, int notches)
    {
        QWheelEvent event(at, pane().mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&pane(), &event);
    }

    // The move is built by hand so that it states which button is held: the first button argument
    // is NoButton because a move changes none, the second is the left button still down.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&pane(), Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, to, pane().mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pane(), &move);
        QTest::mouseRelease(&pane(), Qt::LeftButton, Qt::NoModifier, to);
    }
};

TEST_F(RoutePlotPaneTest, ViewRoutePlotShowsThePaneBesideTheListAndChecksItsItem)
{
    QAction* item = window->MenuItemAction(CM_VIEWPLOT);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(window->dockWidgetArea(&window->PlotDock()), Qt::RightDockWidgetArea);
    EXPECT_FALSE(window->PlotDock().objectName().isEmpty()) << "its state is saved by name";
    window->Command(CM_VIEWPLOT);
    EXPECT_TRUE(window->PlotDock().isHidden());
    EXPECT_FALSE(item->isChecked());
    window->Command(CM_VIEWPLOT);
    EXPECT_FALSE(window->PlotDock().isHidden());
    // Closing the dock directly goes round the menu command, so the check mark has to follow the
    // dock's visibility and not just the command.
    window->PlotDock().close();
    EXPECT_FALSE(item->isChecked()) << "closed by its own button";
}

TEST_F(RoutePlotPaneTest, MarksStandWhereTheLegsTakeThemAndFollowAnEditAndAnUndo)
{
    // This reference serves only for the plot as first drawn. After each edit the pane is asked
    // for its plot again.
    const RoutePlot& plot = pane().Plot();
    ASSERT_EQ(plot.size(), 3u);
    expectPoint(plot, 0, kHarbour);
    expectPoint(plot, 1, kBuoy);
    expectPoint(plot, 2, kDock);
    list().SelectIndex(1);
    press(Qt::Key_Delete);
    ASSERT_EQ(pane().Plot().size(), 2u);
    // Each line holds the leg that leads to it, so without Buoy the leg to Dock starts at Harbour
    // and ends at about (4.24, 4.24).
    expectPoint(pane().Plot(), 1, {6 * std::sin(45 * kDegree), 6 * std::cos(45 * kDegree)});
    press(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(pane().Plot().size(), 3u);
    expectPoint(pane().Plot(), 2, kDock);
    // A route that was out of sight is drawn anew when the pane comes back.
    window->Command(CM_VIEWPLOT);
    // The deletion happens while the pane is hidden, so it shows whether a change missed in that
    // state is picked up when the pane returns.
    press(Qt::Key_Delete);
    window->Command(CM_VIEWPLOT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane().isVisible(); }));
    EXPECT_EQ(pane().Plot().size(), 2u);
}

TEST_F(RoutePlotPaneTest, TheListsLineIsHighlightedAndAClickSelectsALineInTheList)
{
    list().SelectIndex(0);
    press(Qt::Key_Down);
    EXPECT_EQ(list().SelectedIndex(), 1);
    EXPECT_EQ(pane().Selected(), 1) << "a line the user selects in the list";
    clickOn(pane().PixelOf(2));
    EXPECT_EQ(list().SelectedIndex(), 2);
    EXPECT_EQ(pane().Selected(), 2);
    const QPoint start = pane().PixelOf(0);
    const QPoint buoy = pane().PixelOf(1);
    // Two pixels off the middle of the line is still a hit, and a leg selects the waypoint it
    // leads to, not the one it leaves.
    clickOn((start + buoy) / 2 + QPoint(0, 2));
    EXPECT_EQ(list().SelectedIndex(), 1) << "the leg to Buoy";
    clickOn(start + QPoint(-1, 1));
    EXPECT_EQ(list().SelectedIndex(), 0);
    // Three pixels in from the top right corner, in the margin that the fitted route leaves free.
    const QPoint nowhere(pane().width() - 3, 3);
    clickOn(nowhere);
    EXPECT_EQ(list().SelectedIndex(), 0) << "a click on nothing changes nothing";
}

TEST_F(RoutePlotPaneTest, TheWheelZoomsAboutThePointerADragPansAndHomeOrADoubleClickFits)
{
    const double fitted = pane().View().scale();
    const QPoint dock = pane().PixelOf(2);
    wheel(dock, 2);
    // Each notch multiplies the scale by 1.25, so two give 1.5625 times the fitted scale.
    EXPECT_NEAR(pane().View().scale(), fitted * 1.25 * 1.25, 1e-9);
    // PixelOf() gives whole pixels, so rounding may shift the mark by one.
    EXPECT_LE((pane().PixelOf(2) - dock).manhattanLength(), 1) << "the mark under the pointer stays";
    const QPoint before = pane().PixelOf(0);
    drag(QPoint(100, 100), QPoint(130, 80));
    // Screen y grows downwards, so the drag from (100, 100) to (130, 80) carries the whole plot 30
    // pixels right and 20 up.
    EXPECT_EQ(pane().PixelOf(0), before + QPoint(30, -20));
    // Nothing in this test selects a line, so 2 is the selection the planned route left behind. A
    // drag taken for a click could have changed it.
    EXPECT_EQ(list().SelectedIndex(), 2) << "a drag is no click";
    QTest::keyClick(&pane(), Qt::Key_Home);
    EXPECT_DOUBLE_EQ(pane().View().scale(), fitted);
    wheel(QPoint(50, 50), -3);
    EXPECT_LT(pane().View().scale(), fitted);
    QTest::mouseDClick(&pane(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_DOUBLE_EQ(pane().View().scale(), fitted);
    // Fitted, the whole route stays in sight as it grows.
    planRoute({{"Far", "180", "40", "5"}});
    // Far adds a leg of 40 to the 16 planned so far, so the scale has to shrink by itself. The
    // double click before it matters: it put the view back to fitted, the state in which it
    // follows the route.
    for (int i = 0; i < 4; ++i) {
        const QPoint at = pane().PixelOf(i);
        EXPECT_TRUE(pane().rect().contains(at)) << i;
    }
}

TEST_F(RoutePlotPaneTest, KeysZoomAboutTheCentreAndLookAnEighthFurther)
{
    const double fitted = pane().View().scale();
    const int across = pane().width() / 8;
    const int down = pane().height() / 8;
    // The cases build on one another: Plus leaves the scale at 1.25 times fitted and Minus brings
    // it back to 1.0, where the arrow keys then run. Changing the order changes the scales to
    // expect.
    const struct {
        Qt::Key key;
        double scale;                      // after the key, times the fitted scale
        // Looking left moves the drawing right, so each shift is opposite to its key. In a pane
        // 480 pixels wide, Left moves the start 60 pixels to the right.
        std::optional<QPoint> startMoves;  // for the keys that look further
    } cases[] = {
        {Qt::Key_Plus, 1.25, {}},
        {Qt::Key_Minus, 1.0, {}},
        {Qt::Key_Left, 1.0, QPoint(across, 0)},
        {Qt::Key_Right, 1.0, QPoint(-across, 0)},
        {Qt::Key_Up, 1.0, QPoint(0, down)},
        {Qt::Key_Down, 1.0, QPoint(0, -down)},
    };
    const PixelPoint centre{pane().width() / 2.0, pane().height() / 2.0};
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        const QPoint before = pane().PixelOf(0);
        // Taken before the key, in plot coordinates: a zoom about the centre must leave this same
        // place under the centre pixel.
        const PlotPoint atCentre = pane().View().toPlot(centre);
        QTest::keyClick(&pane(), c.key);
        EXPECT_NEAR(pane().View().scale(), fitted * c.scale, 1e-9);
        if (c.startMoves) {
            EXPECT_LE((pane().PixelOf(0) - (before + *c.startMoves)).manhattanLength(), 1);
        } else {
            EXPECT_NEAR(pane().View().toPlot(centre).x, atCentre.x, 1e-9) << "the centre stays";
            EXPECT_NEAR(pane().View().toPlot(centre).y, atCentre.y, 1e-9);
        }
    }
}

TEST_F(RoutePlotPaneTest, ANameThatWouldTouchAnotherIsLeftOutAndShownWhenThePointerRests)
{
    planRoute({{"Cardinal", "90", "0.01", "5"}});
    // At 480 pixels for 14.24 miles the scale is at most about 34 pixels a mile, so a leg of 0.01
    // is a fraction of a pixel. Dock, earlier in the route, keeps its name and Cardinal gives way.
    EXPECT_TRUE(pane().LabelShown(0));
    EXPECT_TRUE(pane().LabelShown(1));
    EXPECT_TRUE(pane().LabelShown(2));
    EXPECT_FALSE(pane().LabelShown(3)) << "Cardinal stands a pixel from Dock";
    const QPoint cardinal = pane().PixelOf(3);
    // Dock's mark lies at practically the same pixel, so the tip has to go by which name was left
    // out and not simply by the first mark found there.
    EXPECT_EQ(pane().TipAt(cardinal), QStringLiteral("Cardinal"));
    EXPECT_TRUE(pane().TipAt(pane().PixelOf(1)).isEmpty()) << "a name in sight needs no tip";
    // Sending the help event directly spares the wait for the hover delay.
    QHelpEvent tip(QEvent::ToolTip, cardinal, pane().mapToGlobal(cardinal));
    QApplication::sendEvent(&pane(), &tip);
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text() == QStringLiteral("Cardinal"); }));
    // The tip belongs to the whole application, so it is taken down before another test can find
    // it.
    QToolTip::hideText();
}

TEST_F(RoutePlotPaneTest, TheSvgHoldsOnePathThroughTheLegsAndEveryNameShown)
{
    // The menu item opens the file dialog while the right-click is still being handled, so the
    // answer has to be queued before the event is sent.
    kmf::ScopedModalAnswers answers;
    const std::string chosen = settingsFolder.file("plot");
    answers.queueFileDialog(chosen);
    // The pane's context menu, as a right-click opens it.
    QString item;
    // Set up before the right-click, so that it runs while the menu is open. If no menu comes up,
    // the item's text stays empty and the comparison below fails.
    const kmf::test::Later choose(0, [&item] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            item = menu->actions().value(0)->text();
            menu->actions().value(0)->trigger();
            menu->close();
        }
    });
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10), pane().mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(&pane(), &rightClick);
    EXPECT_EQ(item, QStringLiteral("Save Plot As..."));
    ASSERT_EQ(answers.fileDialogs().size(), 1u);
    EXPECT_EQ(answers.fileDialogs()[0].caption, "Save Plot As");
    EXPECT_TRUE(answers.messageBoxes().empty());
    const std::string svg = readWholeFile(chosen + ".svg");
    ASSERT_FALSE(svg.empty()) << "a name without an extension is saved as an SVG";
    const SvgContent content = readSvg(svg);
    const double scale = pane().View().scale();
    // In the SVG's path data the start is the origin, lengths are multiplied by the view's scale,
    // and y is negated because it grows downwards. At 30 pixels a mile the points would be (0, 0),
    // (300, 0) and about (427.3, -127.3).
    const std::vector<QPointF> expected = {{0, 0}, {kBuoy.x * scale, 0}, {kDock.x * scale, -kDock.y * scale}};
    // Other paths may be in the picture, so those with a different number of points are passed
    // over. Exactly one must match: none means the legs are missing or broken up, two that they
    // are drawn twice.
    int legPaths = 0;
    for (const std::vector<QPointF>& path : content.paths) {
        if (path.size() != expected.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < path.size(); ++i)
            same = same && std::fabs(path[i].x() - expected[i].x()) < 0.01
                   && std::fabs(path[i].y() - expected[i].y()) < 0.01;
        legPaths += same;
    }
    EXPECT_EQ(legPaths, 1) << svg;
    for (const char* name : {"Harbour", "Buoy", "Dock"})
        EXPECT_TRUE(content.texts.contains(QString::fromLatin1(name))) << name;
    // The expected text comes from the same view and display options as the pane's own, so it
    // stays right whatever scale the pane's size leads to.
    const ScaleBar bar = TRoutePlotDrawing::ScaleBarOf(pane().View(), window->Route().display());
    EXPECT_TRUE(content.texts.contains(QString::fromStdString(bar.text))) << "the scale bar, " << bar.text;
}

TEST_F(RoutePlotPaneTest, ANameEndingInPngIsSavedAsAPngOfThePane)
{
    kmf::ScopedModalAnswers answers;
    // The capitals check that the extension is matched without regard to case and that the name is
    // kept as typed.
    const std::string chosen = settingsFolder.file("plot.PNG");
    answers.queueFileDialog(chosen);
    // The pane lives in this thread, so the call is direct and the file is finished when it
    // returns.
    QMetaObject::invokeMethod(&pane(), &TRoutePlotPane::SavePictureAsked);
    const std::string png = readWholeFile(chosen);
    ASSERT_GT(png.size(), 8u);
    // These eight bytes are the signature that opens a PNG file.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(png), "PNG"));
    // The picture is in device pixels while the pane's size is logical: a pane of 400 by 300 at a
    // ratio of 2 gives 800 by 600. The start's position below is scaled for the same reason.
    EXPECT_EQ(image.size(), pane().size() * pane().devicePixelRatio());
    // The start's mark is drawn in its own colour.
    const QPoint start = pane().PixelOf(0) * pane().devicePixelRatio();
    EXPECT_NE(image.pixelColor(start), QColor(Qt::white));
}

TEST_F(RoutePlotPaneTest, TheExtensionTypedPicksTheKindOfPicture)
{
    // Only svg and png count as extensions, in either case. Any other is kept as part of the name
    // and ".svg" is added, and a bare dot at the end is not doubled: "five." becomes "five.svg".
    const struct {
        const char* typed;
        const char* written;
        bool png;
    } cases[] = {
        {"one", "one.svg", false},           {"two.SVG", "two.SVG", false}, {"three.png", "three.png", true},
        {"four.jpg", "four.jpg.svg", false}, {"five.", "five.svg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // New for each case, so a message box or unused answer from one name can't count for the
        // next.
        kmf::ScopedModalAnswers answers;
        answers.queueFileDialog(settingsFolder.file(c.typed));
        QMetaObject::invokeMethod(&pane(), &TRoutePlotPane::SavePictureAsked);
        const std::string bytes = readWholeFile(settingsFolder.file(c.written));
        EXPECT_TRUE(bytes.starts_with(c.png ? std::string("\x89PNG") : std::string("<?xml"))) << bytes.substr(0, 8);
        EXPECT_TRUE(answers.messageBoxes().empty());
    }
}

TEST_F(RoutePlotPaneTest, APictureThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    kmf::ScopedModalAnswers answers;
    // The folder does not exist, so the file can't be opened for writing.
    const std::string chosen = settingsFolder.file("no such folder/plot.svg");
    answers.queueFileDialog(chosen);
    QMetaObject::invokeMethod(&pane(), &TRoutePlotPane::SavePictureAsked);
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].caption, "File Error");
    EXPECT_NE(answers.messageBoxes()[0].text.find("plot.svg"), std::string::npos);
}

TEST_F(RoutePlotPaneTest, ThePaneSaysWhatItShowsToAScreenReader)
{
    EXPECT_EQ(pane().accessibleName(), QStringLiteral("Route plot"));
    const QString description = pane().accessibleDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("2 legs drawn from the start, north up.")))
        << description.toStdString();
    // The planned route reaches 10 + 4.24 miles east and 4.24 north, shown to one decimal.
    EXPECT_TRUE(description.contains(QStringLiteral("Extent 14.2 mi east to west by 4.2 mi north to south")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Scale:"))) << description.toStdString();
    // A change of units alone, with the route untouched, must also renew the description.
    runOptions([](TOptionsDialog& dialog) {
        radio(dialog, ID_DISTNAUTICAL)->click();
        type(dialog, ID_VARIATION, "0");
        QTest::mouseClick(button(dialog, kmf::IDOK), Qt::LeftButton);
    });
    const QString nautical = pane().accessibleDescription();
    EXPECT_TRUE(nautical.contains(QStringLiteral(" nm east to west"))) << nautical.toStdString();
}

TEST_F(RoutePlotPaneTest, ThePaneComesBackAtTheNextStartAsItWasLeft)
{
    kmf::ScopedModalAnswers answers;
    answers.queueMessageBox(kmf::IDNO);  // the planned route is not saved
    // 320 differs from the width the fixture sets, so a dock that comes back at 320 must have been
    // restored. The wait lets the layout settle before the restart.
    window->resizeDocks({&window->PlotDock()}, {320}, Qt::Horizontal);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->PlotDock().width() == 320; }));
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_FALSE(window->PlotDock().isHidden());
    EXPECT_TRUE(window->MenuItemAction(CM_VIEWPLOT)->isChecked());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->PlotDock().width() == 320; })) << window->PlotDock().width();
    // The second round checks the hidden state, which a pane simply shown at every start would
    // fail.
    window->Command(CM_VIEWPLOT);
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_TRUE(window->PlotDock().isHidden());
    EXPECT_FALSE(window->MenuItemAction(CM_VIEWPLOT)->isChecked());
}

TEST_F(RoutePlotPaneTest, AStartFixPutsThePlotOnTheChartAtTheDeadReckonedPositions)
{
    // Has to stand ready before the menu item is triggered, since the dialog holds up the test
    // until Return accepts it.
    const auto answering = kmf::test::WhenModal<TVoyageDialog>([&](TVoyageDialog& dialog) {
        type(dialog, ID_LATITUDE, "50 09.5 N");
        type(dialog, ID_LONGITUDE, "005 04.2 W");
        QTest::keyClick(edit(dialog, ID_LONGITUDE), Qt::Key_Return);
    });
    window->MenuItemAction(CM_VOYAGE)->trigger();
    ASSERT_TRUE(window->RouteVoyage().start);
    const RoutePlot& plot = pane().Plot();
    EXPECT_EQ(plot.projection(), RoutePlot::Projection::Mercator);
    // The expected places are worked out here from the route and the fix, and the plot must agree
    // with them point by point.
    const auto positions = deadReckoning(window->Route(), *window->RouteVoyage().start);
    ASSERT_EQ(plot.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(positions[i]);
        // On a chart x is the longitude in degrees, west negative, and y the Mercator northing,
        // where the relative plot has miles for both.
        EXPECT_NEAR(plot.point(i).x, positions[i]->longitude, 1e-5);
        EXPECT_NEAR(plot.point(i).y, mercatorNorthing(positions[i]->latitude), 1e-5);
    }
    const QString description = pane().accessibleDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("2 legs drawn on a Mercator chart.")))
        << description.toStdString();
    // The route runs east from the fix, so the start's own longitude is the western edge.
    EXPECT_TRUE(description.contains(QString::fromUtf8("Extent 5\u00B004.2'W to"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("of arc."))) << description.toStdString();
    // The change from miles to degrees alters the size of the numbers greatly, so a scale kept
    // from the relative plot would not fit the route.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pane().rect().contains(pane().PixelOf(i))) << "the chart is fitted to the route, " << i;
    // The fix is undone like an edit of the route, and the plot goes back to miles from the start.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pane().Plot().projection(), RoutePlot::Projection::Relative) << "undone, no fix";
    expectPoint(pane().Plot(), 2, kDock);
}

// Without a window: a plot the chart places, as the window makes once the
// route's start is known.
TEST(RoutePlotPaneChart, TheChartIsDrawnWithAGraticuleInDegreesAndMinutes)
{
    TWaypointArray route;
    // The waypoints supply the names drawn. Their places come from the positions below, so the
    // legs' values don't affect where the marks stand.
    route.setOptions(TSettings{});
    for (const char* name : {"Needles", "Nab"})
        ASSERT_TRUE(route.add(std::make_unique<TWaypoint>(0.0f, 1.0f, 5.0f, name)));
    // The pane's callbacks hold the route and these positions by reference, so both are declared
    // before the pane and outlive it.
    const std::vector<std::optional<GeoPosition>> positions = {GeoPosition{50.66, -1.59}, GeoPosition{50.67, -0.95}};
    TRoutePlotPane pane(
        nullptr, [&route] { return &route; }, [&positions] { return RoutePlot::mercator(positions); });
    pane.resize(400, 300);
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    EXPECT_EQ(pane.Plot().projection(), RoutePlot::Projection::Mercator);
    EXPECT_TRUE(pane.accessibleDescription().contains(QStringLiteral("Mercator chart")));
    const SvgContent content = readSvg(pane.SvgPicture());
    // The route spans 1.59 to 0.95 degrees west, which is 1°35.4' to 0°57', so the meridians at
    // 1°30' and 1°00' both fall inside it.
    EXPECT_TRUE(content.texts.contains(QString::fromUtf8("1\u00B030'W"))) << content.texts.join('|').toStdString();
    EXPECT_TRUE(content.texts.contains(QString::fromUtf8("1\u00B000'W"))) << content.texts.join('|').toStdString();
    EXPECT_TRUE(content.texts.contains(QStringLiteral("Needles")));
    EXPECT_TRUE(content.texts.contains(QStringLiteral("Nab")));
    // contains() compares whole entries, so names and latitudes with an N in them don't count;
    // only a lone "N" would.
    EXPECT_FALSE(content.texts.contains(QStringLiteral("N"))) << "a chart needs no north arrow";
}

}  // namespace
}  // namespace keelmark
