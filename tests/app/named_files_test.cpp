// Files named outside the File menu: on the command line, or dropped on the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "framework/system/ansi_text.h"
#include "framework/windows/modal_answers.h"
#include "window_fixture.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;
using test::writeWholeFile;

// Falmouth to Fowey on chart BA 32: the starting point Harbour, then 12.5
// miles at 090 and 6 mph to Buoy.
// clang-format off
const std::string kRouteFile =
    "\x02\x5B\x06" "TRoute" "\x08" "Falmouth" "\x05" "Fowey" "\x05" "BA 32" "\x5D"
    "\x02\x5B\x0E" "TWaypointArray" "\x02\x00"
    "\x00\x00\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00" "\x07" "Harbour"
    "\x00\x00\xB4\x42" "\x00\x00\x48\x41" "\x00\x00\xC0\x40" "\x04" "Buoy" "\x5D"s;
// clang-format on
const Lines kRouteLines = {test::kHarbourStart, "090\xB0M\t12.5 mi\t 6 mph\tBuoy"};

// The second line carries the chart and the last two become the listed waypoints: 90 10 5 is a
// heading, a distance and a speed, as in kBuoyLeg. The distance differs from the 12.5 miles in
// kRouteFile, so the lines show which of the two files was read.
const std::string kWaypointFile =
    "0 0 0\r\n0 0 0  BA 32\r\n0 0 0  Falmouth\r\n0 0 0  Fowey\r\n0 0 0  Harbour\r\n90 10 5  Buoy\r\n";
const Lines kWaypointLines = {test::kHarbourStart, test::kBuoyLeg};

// Tests make their files with file(), act on window, and compare either single values or the whole
// state() text. The lists in answers keep growing for the length of a test, so a test that goes
// through several windows notes the counts first and looks only at what was added.
class NamedFilesTest : public test::RouteWindowTest {
protected:
    // A file of the test's own; no content leaves it missing.
    QString file(const std::string& name, const std::optional<std::string>& content = std::nullopt) const
    {
        // The folder comes with its closing separator, and the name is joined to it as Unicode
        // text, so letters outside the code page are kept.
        const QString path = QString::fromStdString(folder.file("")) + QString::fromUtf8(name.c_str());
        if (content) {
            // The same encodeName is used for the paths given to OpenNamedFile, so both sides mean
            // the same file. Folders in the name are made before the file, which could not be
            // written without them.
            const std::filesystem::path onDisk = QFile::encodeName(path).toStdString();
            std::filesystem::create_directories(onDisk.parent_path());
            writeWholeFile(onDisk.string(), *content);
        }
        return path;
    }

    // Everything the user sees of the window and everything it would save,
    // with the boxes shown from `firstBox` on, as one readable text.
    std::string state(const TRouteWindow& w, std::size_t firstBox) const
    {
        std::string text = "caption " + w.Caption() + "\nunnamed " + std::to_string(w.IsUnnamed()) + "\nchanged "
                           + std::to_string(w.IsRouteChanged());
        if (!w.IsUnnamed())
            text += "\nfile " + w.CurrentFileName();
        // The chart and the two places are not among the list lines, so a difference there would
        // otherwise go unseen.
        text += "\nchart " + std::string(w.RouteDescription().chartUsed.view()) + "\nfrom "
                + std::string(w.RouteDescription().startLocation.view()) + "\nto "
                + std::string(w.RouteDescription().endLocation.view());
        for (int i = 0; i < w.List().LineCount(); ++i)
            text += "\nline " + w.List().LineText(i);
        const auto& boxes = answers.messageBoxes();
        for (std::size_t i = firstBox; i < boxes.size(); ++i)
            text += "\nbox " + boxes[i].caption + " | " + boxes[i].text + " | " + std::to_string(boxes[i].style);
        return text;
    }

    void restartWindow()
    {
        // The old window goes, with its pending deletions, before the new one starts, so no route
        // or caption is carried into the next case. The files in folder and the records in answers
        // stay.
        window.reset();
        kmf::test::FlushDeletes();
        startWindow();
    }

    test::TempFolder folder;
    kmf::ScopedModalAnswers answers;
};

// Each case is read twice, by a fresh window each time: once through OpenNamedFile and once
// through the menu command with the path queued for its dialog. The two state() texts have to be
// equal, so a change to one way of opening must show in the other as well.
TEST_F(NamedFilesTest, ANamedFileOpensAsTheFileCommandsOpenIt)
{
    // Only the closing byte is cut off, so reading fails at the very end, and the expected message
    // gives the shortened size as the position.
    const std::string damaged = kRouteFile.substr(0, kRouteFile.size() - 1);
    // Building the table also writes the files, so they exist before the first case runs. The
    // caption column holds the word named or unnamed, from which the loop works out the expected
    // caption.
    const struct {
        const char* name;
        QString path;
        int command;  // the command that reads the same file through its dialog
        std::string caption;
        Lines lines;
        std::string message;  // the start of the one box shown, if any
    } cases[] = {
        // clang-format off
        {"a route file", file("falmouth.RTE", kRouteFile), CM_FILEOPEN, "named", kRouteLines, ""},
        {"a route file in lower case", file("falmouth.rte", kRouteFile), CM_FILEOPEN, "named", kRouteLines, ""},
        {"a route file by another name", file("falmouth", kRouteFile), CM_FILEOPEN, "named", kRouteLines, ""},
        {"a name beyond ASCII", file("K\u00FCste.RTE", kRouteFile), CM_FILEOPEN, "named", kRouteLines, ""},
        {"a name beyond the code page", file("\u03A9mega.RTE", kRouteFile), CM_FILEOPEN, "named", kRouteLines, ""},
        {"folders beyond the code page", file("\u0141\u00F3d\u017A/\u017Beglarstwo/falmouth.RTE", kRouteFile),
         CM_FILEOPEN, "named", kRouteLines, ""},
        {"a missing file beyond the code page", file("\u03A9mega/missing.RTE"), CM_FILEOPEN, "unnamed", {},
         "Unable to open file (No such file or directory)\n" + folder.file("?mega/missing.RTE")},
        {"a damaged route file", file("damaged.RTE", damaged), CM_FILEOPEN, "unnamed", {},
         "Not a valid route file (the data ends inside a record at byte " + std::to_string(damaged.size()) + ")\n"
             + folder.file("damaged.RTE")},
        {"a waypoint data file in a route's name", file("passage.RTE", kWaypointFile), CM_FILEOPEN, "unnamed", {},
         "Not a valid route file ("},
        {"a missing route file", file("missing.RTE"), CM_FILEOPEN, "unnamed", {},
         "Unable to open file (No such file or directory)\n" + folder.file("missing.RTE")},
        {"a folder", file(""), CM_FILEOPEN, "unnamed", {}, "Unable to open file (Is a directory)\n" + folder.file("")},
        {"a waypoint data file", file("passage.wpd", kWaypointFile), CM_IMPORT, "unnamed", kWaypointLines, ""},
        {"a waypoint data file in upper case", file("PASSAGE.WPD", kWaypointFile), CM_IMPORT, "unnamed",
         kWaypointLines, ""},
        {"a missing waypoint data file", file("missing.Wpd"), CM_IMPORT, "unnamed", {},
         "Unable to open file (No such file or directory)\n" + folder.file("missing.Wpd")},
        {"a waypoint data file beyond the code page", file("\u03A9mega/passage.WPD", kWaypointFile), CM_IMPORT,
         "unnamed", kWaypointLines, ""},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartWindow();
        std::size_t firstBox = answers.messageBoxes().size();
        const std::size_t dialogs = answers.fileDialogs().size();
        window->OpenNamedFile(QFile::encodeName(c.path).toStdString());
        const std::string named = state(*window, firstBox);

        const std::string path = QFile::encodeName(c.path).toStdString();
        // The caption shows the path in the ANSI code page, with a question mark for what does not
        // fit, while CurrentFileName keeps the real bytes. For Ωmega.RTE the caption ends in
        // ?mega.RTE, which would not find the file again.
        EXPECT_EQ(window->Caption(),
                  c.caption == "named" ? "Keelmark - " + kmf::toAnsi(c.path) : "Keelmark - (Unnamed)");
        if (c.caption == "named") {
            EXPECT_EQ(window->CurrentFileName(), path);
        }
        EXPECT_EQ(window->IsUnnamed(), c.caption != "named");
        EXPECT_FALSE(window->IsRouteChanged());
        EXPECT_EQ(lines(), c.lines);
        const std::size_t boxes = answers.messageBoxes().size() - firstBox;
        if (c.message.empty()) {
            EXPECT_EQ(boxes, 0u) << named;
        } else {
            ASSERT_EQ(boxes, 1u) << named;
            // Only the start is compared, so a case may leave the end of its message open, as the
            // waypoint data in a route's name does after the bracket.
            EXPECT_EQ(answers.messageBoxes().back().text.substr(0, c.message.size()), c.message);
            EXPECT_EQ(answers.messageBoxes().back().caption, "File Error");
            EXPECT_EQ(answers.messageBoxes().back().style, unsigned(kmf::MB_OK | kmf::MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(answers.fileDialogs().size(), dialogs) << "a named file needs no dialog";

        restartWindow();
        firstBox = answers.messageBoxes().size();
        // The answer is queued first, since the command asks for a file while it runs. That no
        // answer is left over afterwards shows that the command took this path from its dialog.
        answers.queueFileDialog(path);
        window->Command(c.command);
        EXPECT_EQ(named, state(*window, firstBox));
        EXPECT_EQ(answers.unusedAnswers(), 0u);
        restartWindow();
    }
}

TEST_F(NamedFilesTest, ANameBeyondTheCodePageOpensAfterTheQuestionAboutChanges)
{
    // Planning a waypoint marks the route changed, which is what brings up the question. No then
    // lets the file replace the route.
    planRoute({{"Harbour", "0", "0", "0"}});
    const QString path = file("\u0141\u00F3d\u017A/\u017Beglarstwo/Passage.RTE", kRouteFile);
    answers.queueMessageBox(kmf::IDNO);
    window->OpenNamedFile(QFile::encodeName(path).toStdString());
    ASSERT_EQ(answers.messageBoxes().size(), 1u) << "the question, and nothing else";
    EXPECT_EQ(answers.messageBoxes()[0].caption, "ORVANE - Data has changed");
    EXPECT_EQ(lines(), kRouteLines);
    // Of the letters beyond ASCII in the folder names only \xF3 has a place in the code page; the
    // others become question marks. The literal is split after \xF3 because a hex escape takes in
    // every hex digit that follows, and the d would be read as part of it.
    EXPECT_EQ(window->Caption(), "Keelmark - "
                                     + folder.file("?\xF3"
                                                   "d?/?eglarstwo/Passage.RTE"));
    EXPECT_EQ(window->CurrentFileName(), folder.file("\u0141\u00F3d\u017A/\u017Beglarstwo/Passage.RTE"));
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_FALSE(window->IsUnnamed());
}

// A drag from a file manager: the URLs of the files, and the text of their paths.
std::unique_ptr<QMimeData> dragged(const QList<QUrl>& urls)
{
    // The caller owns the data. The drag and drop events hold only a pointer to it, so it has to
    // outlive them.
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

QUrl local(const QString& path) { return QUrl::fromLocalFile(path); }

// Sends drag and drop events straight to the window, without the platform's drag handling. A drop
// can therefore reach a window that has just refused the drag, and its drop handler has to refuse
// on its own.
class FileDropTest : public NamedFilesTest {
protected:
    static constexpr Qt::DropActions kActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    bool dragEnter(const QMimeData& data)
    {
        QDragEnterEvent enter(QPoint(40, 40), kActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        // The move is sent even if the entry was refused, and the window has to give both events
        // the same answer.
        QDragMoveEvent move(QPoint(41, 41), kActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &move);
        EXPECT_EQ(enter.isAccepted(), move.isAccepted());
        return enter.isAccepted();
    }

    // A drop always follows the drag onto the window. The window takes the
    // files up once the drop has ended.
    bool drop(const QMimeData& data)
    {
        dragEnter(data);
        QDropEvent event(QPointF(40, 40), kActions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        // The window takes the files up in an event of its own, posted by the drop.
        QCoreApplication::processEvents();
        return event.isAccepted();
    }
};

TEST_F(FileDropTest, ADroppedRouteFileOpensAfterTheQuestionAboutChanges)
{
    const QString path = file("\u03A9mega/falmouth.RTE", kRouteFile);
    planRoute({{"Beacon", "0", "0", "0"}, {"Buoy", "45", "6", "4"}});
    const Lines planned = lines();
    const auto data = dragged({local(path)});
    EXPECT_TRUE(dragEnter(*data));

    // Cancel keeps the route; No throws it away for the dropped one.
    answers.queueMessageBox(kmf::IDCANCEL);
    // The drop counts as accepted even though the user then cancels: the question comes in the
    // later event and does not alter the answer to the drop.
    EXPECT_TRUE(drop(*data));
    ASSERT_EQ(answers.messageBoxes().size(), 1u);
    EXPECT_EQ(answers.messageBoxes()[0].caption, "ORVANE - Data has changed");
    EXPECT_EQ(answers.messageBoxes()[0].text, "Do you want to save?");
    EXPECT_EQ(answers.messageBoxes()[0].style, unsigned(kmf::MB_YESNOCANCEL | kmf::MB_ICONQUESTION));
    EXPECT_EQ(lines(), planned);
    EXPECT_TRUE(window->IsRouteChanged());

    answers.queueMessageBox(kmf::IDNO);
    EXPECT_TRUE(drop(*data));
    ASSERT_EQ(answers.messageBoxes().size(), 2u) << "the question, and nothing else";
    EXPECT_EQ(answers.messageBoxes()[1].caption, "ORVANE - Data has changed");
    EXPECT_EQ(lines(), kRouteLines);
    EXPECT_EQ(window->Caption(), "Keelmark - " + folder.file("?mega/falmouth.RTE"));
    EXPECT_EQ(window->CurrentFileName(), folder.file("\u03A9mega/falmouth.RTE"));
    EXPECT_FALSE(window->IsRouteChanged());
    EXPECT_FALSE(window->IsUnnamed());
    EXPECT_EQ(answers.fileDialogs().size(), 0u);
    EXPECT_EQ(answers.unusedAnswers(), 0u);
}

TEST_F(FileDropTest, ADroppedWaypointDataFileImports)
{
    const auto data = dragged({local(file("Passage.WPD", kWaypointFile))});
    EXPECT_TRUE(dragEnter(*data));
    EXPECT_TRUE(drop(*data));
    EXPECT_EQ(lines(), kWaypointLines);
    EXPECT_EQ(window->RouteDescription().chartUsed, "BA 32");
    // An import fills the route but does not tie it to the file, so the window stays unnamed.
    EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)");
    EXPECT_TRUE(window->IsUnnamed());
    EXPECT_EQ(answers.messageBoxes().size(), 0u) << "an unchanged route needs no question";
}

TEST_F(FileDropTest, AnythingElseIsRefused)
{
    const QString route = file("falmouth.RTE", kRouteFile);
    const QString waypoints = file("passage.WPD", kWaypointFile);
    auto text = std::make_unique<QMimeData>();
    text->setText(route);
    // The files with a wrong or missing extension hold the same valid bytes as a route file, so it
    // is their names that get them refused. OpenNamedFile is more generous: there falmouth without
    // an extension opens as a route.
    const struct {
        const char* name;
        std::unique_ptr<QMimeData> data;
    } cases[] = {
        {"a file of another kind", dragged({local(file("notes.txt", kRouteFile))})},
        {"a file without an extension", dragged({local(file("falmouth", kRouteFile))})},
        {"two route files", dragged({local(route), local(route)})},
        {"a route file and a waypoint data file", dragged({local(route), local(waypoints)})},
        {"a route file on the web", dragged({QUrl(QStringLiteral("https://example.org/falmouth.RTE"))})},
        {"a path as text", std::move(text)},
    };
    // With a changed route, a file taken up by mistake would bring up the question, so the empty
    // list of boxes shows that nothing was begun.
    planRoute({{"Beacon", "0", "0", "0"}});
    const Lines planned = lines();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(dragEnter(*c.data));
        EXPECT_FALSE(drop(*c.data));
        EXPECT_EQ(answers.messageBoxes().size(), 0u);
        EXPECT_EQ(lines(), planned);
        EXPECT_EQ(window->Caption(), "Keelmark - (Unnamed)");
    }
}

TEST_F(FileDropTest, NoFileIsTakenWhileCreateWaypointIsOpen)
{
    const auto data = dragged({local(file("falmouth.RTE", kRouteFile))});
    TWaypointDialog* dialog = openCreateDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dragEnter(*data)) << "the File menu is grayed";
    EXPECT_FALSE(drop(*data));
    EXPECT_EQ(list().LineCount(), 0);

    // The same data is accepted once the dialog is gone, so the earlier refusal came from the open
    // dialog and not from the file.
    QTest::mouseClick(button(*dialog, kmf::IDCANCEL), Qt::LeftButton);
    kmf::test::FlushDeletes();
    EXPECT_TRUE(dragEnter(*data));
    EXPECT_TRUE(drop(*data));
    EXPECT_EQ(lines(), kRouteLines);
}

}  // namespace
}  // namespace keelmark
