/*
 * Drives the open and import commands on a route window and notes the override cursor at the
 * moment each change is announced. All four cases share one window: the two good files must be
 * announced once under the wait cursor, the two bad ones must announce nothing and raise one
 * message box. After each case the override cursor has to be gone again.
 */
#include <QCursor>
#include <QGuiApplication>

#include <optional>

#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using namespace std::string_literals;

// An empty result means no override is in force, which differs from an override that happens to be
// an arrow.
std::optional<Qt::CursorShape> overrideShape()
{
    if (const QCursor* cursor = QGuiApplication::overrideCursor())
        return cursor->shape();
    return std::nullopt;
}

// A route of thousands of waypoints takes a moment to read and to show: the
// pointer says so meanwhile, and is itself again for whatever comes next.
using BusyCursorTest = test::RouteWindowTest;

TEST_F(BusyCursorTest, OpenAndImportShowTheWaitCursorWhileTheRouteIsReadAndShown)
{
    kmf::ScopedModalAnswers answers;
    test::TempFolder folder;
    const std::string route = folder.file("route.RTE");
    // The s suffix keeps the zero bytes: a plain literal turned into a std::string would end at
    // the first one.
    test::writeWholeFile(route, "\x02\x5B\x06TRoute\x00\x00\x00\x5D\x02\x5B\x0ETWaypointArray\x00\x00\x5D"s);
    const std::string data = folder.file("passage.WPD");
    test::writeWholeFile(data, "0 0 0\n0 0 0  BA 32\n0 0 0  Falmouth\n0 0 0  Fowey\n0 0 0  Start\n");

    std::vector<std::optional<Qt::CursorShape>> whileShown;
    QObject::connect(window.get(), &TRouteWindow::ChangeAnnounced, &list(),
                     [&whileShown] { whileShown.push_back(overrideShape()); });
    const struct {
        const char* name;
        int command;
        std::string path;
        std::size_t shown;
    } cases[] = {
        {"open", CM_FILEOPEN, route, 1},
        {"import", CM_IMPORT, data, 1},
        {"a file that will not open", CM_FILEOPEN, folder.file("missing.RTE"), 0},
        {"a file that is not a route", CM_FILEOPEN, data, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        whileShown.clear();
        // The answers object serves all the cases, so boxes are counted as a difference from here.
        const std::size_t boxes = answers.messageBoxes().size();
        answers.queueFileDialog(c.path);
        window->Command(c.command);
        // Checks number and shape at once: shown 1 wants exactly one wait cursor, shown 0 an empty
        // vector.
        EXPECT_EQ(whileShown, std::vector<std::optional<Qt::CursorShape>>(c.shown, Qt::WaitCursor));
        EXPECT_EQ(answers.messageBoxes().size(), boxes + (c.shown ? 0 : 1));
        EXPECT_EQ(overrideShape(), std::nullopt) << "the pointer is itself again";
    }
}

}  // namespace
}  // namespace keelmark
