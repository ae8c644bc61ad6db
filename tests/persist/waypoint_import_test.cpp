/*
 * Checks the import of waypoint text, first from strings in memory and then from files on disk.
 * The string tests run tables of small inputs through readWaypointData and compare either a
 * printed listing of the route or the line where reading stopped. The file tests go through
 * readWaypointFile and look at what surrounds the parsing: a missing file, a very long one, one
 * over the size limit, and memory running out. Most inputs start with the same four header lines,
 * whose expected listing is kept beside them, so a case spells out only what it adds.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <cerrno>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "persist/route_file.h"
#include "persist/waypoint_import.h"
#include "support/temp_folder.h"

namespace keelmark {
namespace {

using namespace std::string_literals;
using test::TempFolder;
using test::writeWholeFile;

// "chart|start|end" and then one "heading distance speed [name]" line per waypoint.
std::string listing(const ImportedRoute& route)
{
    // The waypoints pointer is used unchecked, so this is only for routes that have an array. Text
    // read from memory gives one even when it is empty; a file that was not opened does not.
    std::string out = std::string(route.chartUsed.view()) + "|" + std::string(route.startLocation.view()) + "|"
                      + std::string(route.endLocation.view()) + "\n";
    for (std::size_t i = 0; i < route.waypoints->count(); ++i) {
        const TWaypoint& w = route.waypoints->waypointAt(static_cast<int>(i));
        // Room enough: %g writes at most 13 characters, so three numbers with their blanks and the
        // end take 43.
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "%g %g %g ", static_cast<double>(w.heading),
                      static_cast<double>(w.distance), static_cast<double>(w.speed));
        // The inner parentheses make a std::string first, since two char arrays cannot be added.
        // The brackets show an empty name as [] and make stray blanks visible.
        out += numbers + ("[" + std::string(w.name.view()) + "]\n");
    }
    return out;
}

const std::string kHeader = "1 2 3 anything at all\n"
                            "0 0 0  BA 32\n"
                            "0 0 0  Falmouth\n"
                            "0 0 0  Fowey\n";
// What listing() gives for kHeader alone; change the two together.
const std::string kDescription = "BA 32|Falmouth|Fowey\n";

TEST(WaypointImport, ReadsEveryRuleOfTheFormat)
{
    // Texts exactly as long as their fields: 20 for the chart, 40 for a place, 65 for a waypoint's
    // name. The case that uses them puts more digits behind each, which must not be read as the
    // next line's numbers.
    const std::string c20(20, 'C'), s40(40, 'S'), n65(65, 'n');
    // The two skipped characters may be anything, even a line end: in "1 2 3\nXName" they are the
    // newline and the X, which leaves "Name". CR LF counts as one of them, so the same text with
    // CR LF gives the same name. A number too large for a float stops the reading only where it
    // would be stored, not on the header lines. The text with a NUL needs its explicit length, or
    // it would end there.
    const struct {
        const char* name;
        std::string text;
        std::string listing;
    } cases[] = {
        {"four lines: a description and no waypoints", kHeader, kDescription},
        {"one waypoint per line, the last line ended", kHeader + "90 12.5 6  Buoy\n45 3 4  Dock\n",
         kDescription + "90 12.5 6 [Buoy]\n45 3 4 [Dock]\n"},
        {"a last line without its end", kHeader + "90 12.5 6  Buoy", kDescription + "90 12.5 6 [Buoy]\n"},
        {"zero distance clears heading and speed", kHeader + "270 0 5  Anchor\n", kDescription + "0 0 0 [Anchor]\n"},
        {"signs, bare points and exponents", kHeader + "+5. .5 1E1  P\n", kDescription + "5 0.5 10 [P]\n"},
        {"values stored as they are", kHeader + "400 1e1 -2.5  Odd\n", kDescription + "400 10 -2.5 [Odd]\n"},
        {"any two characters are skipped", kHeader + "1 1 1 Buoy\n1 1 1\t\tTab\n1 1 1xyName\n",
         kDescription + "1 1 1 [uoy]\n1 1 1 [Tab]\n1 1 1 [Name]\n"},
        {"numbers across line ends and blanks", kHeader + "  10\n\n  20 \t 30  Spread\n",
         kDescription + "10 20 30 [Spread]\n"},
        {"a line ending after its third number takes its name from the next", kHeader + "1 2 3\nXName\n4 5 6  Next\n",
         kDescription + "1 2 3 [Name]\n4 5 6 [Next]\n"},
        {"CR LF line ends",
         "1 2 3 x\r\n0 0 0  BA 32\r\n0 0 0  Falmouth\r\n0 0 0  Fowey\r\n"
         "90 12.5 6  Buoy\r\n1 2 3\r\nXName\r\n",
         kDescription + "90 12.5 6 [Buoy]\n1 2 3 [Name]\n"},
        {"texts cut to their fields, the rest of the line passed over",
         "1 1 1 " + std::string(200, '7') + "\n0 0 0  " + c20 + " 9 9 9\n0 0 0  " + s40 + "41 42 43\n"
             + "0 0 0  E\n1 2 3  " + n65 + " 8 8 8\n4 5 6  After\n",
         c20 + "|" + s40 + "|E\n1 2 3 [" + n65 + "]\n4 5 6 [After]\n"},
        {"waypoints up to the first line without numbers", kHeader + "1 2 3  A\nnot a number\n4 5 6  B\n",
         kDescription + "1 2 3 [A]\n"},
        {"two numbers only", kHeader + "1 2  A\n", kDescription},
        {"a number out of range ends the waypoints", kHeader + "1 2 3  A\n1e99 2 3  B\n", kDescription + "1 2 3 [A]\n"},
        {"a header that breaks off leaves the rest empty", "1 2 3\n0 0 0  Chart\n0 0  Start\n0 0 0  End\n1 2 3  W\n",
         "Chart||\n"},
        {"an empty file", "", "||\n"},
        {"a first line without numbers", "header\n0 0 0  Chart\n", "||\n"},
        {"ends right after the last numbers", kHeader + "1 2 3", kDescription + "1 2 3 []\n"},
        {"numbers beyond any float on the header lines are only passed over",
         "1234567890123456789012345678901234567890 0 0 device\n0 0 1e39  BA 32\n-1e999 0 0  Falmouth\n"
         "0 0 0  Fowey\n90 12.5 6  Buoy\n",
         kDescription + "90 12.5 6 [Buoy]\n"},
        {"a text with a NUL and a lone CR", kHeader + std::string("1 2 3  a\0b\rc\n", 14),
         kDescription + "1 2 3 [a]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listing(readWaypointData(c.text)), c.listing);
    }
}

TEST(WaypointImport, SaysWhereReadingStoppedShortOfTheEnd)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t waypoints;
        std::size_t line;  // 0: read to the end
        // Independent of the line: header numbers with empty texts are read to the end and still
        // give an empty route, while a header that breaks off after its chart does not.
        bool empty;
    } cases[] = {
        {"read to the end", kHeader + "90 12.5 6  Buoy\n", 1, 0, false},
        {"blank lines after the last waypoint", kHeader + "90 12.5 6  Buoy\n\n \t\r\n\n", 1, 0, false},
        {"a description alone", kHeader, 0, 0, false},
        {"a line without numbers", kHeader + "1 2 3  A\n4 5 6  B\nnot a number\n7 8 9  C\n", 2, 7, false},
        {"a number out of range", kHeader + "1 2 3  A\n\n1 1e99 3  B\n", 1, 7, false},
        {"a header that breaks off", "1 2 3\n0 0 0  Chart\n0 0  Start\n0 0 0  End\n", 0, 3, false},
        {"an empty file", "", 0, 0, true},
        {"blank lines only", "\n\n  \n", 0, 0, true},
        {"no numbers at all", "PK\x03\x04 anything but numbers\n", 0, 1, true},
        {"header numbers with empty texts", "0 0 0\n0 0 0  \n0 0 0  \n0 0 0  \n", 0, 0, true},
        {"a route file picked by mistake", "\x02\x5B\x06TRoute\x00\x00\x00\x5D"s, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedRoute route = readWaypointData(c.text);
        EXPECT_EQ(route.waypoints->count(), c.waypoints);
        EXPECT_EQ(route.stoppedAtLine, c.line);
        EXPECT_EQ(route.empty(), c.empty);
    }
}

TEST(WaypointImport, StopsAtTheMostARouteCanHold)
{
    std::string text = kHeader;
    // Two lines too many, so that the first unread line differs from the last one in the text.
    const std::size_t lines = TWaypointArray::kMaxWaypoints + 2;
    // A line takes at most 11 bytes: three digits of heading and eight more.
    text.reserve(text.size() + lines * 12);
    for (std::size_t i = 0; i < lines; ++i)
        text += std::to_string(i % 360) + " 1 2  W\n";
    const ImportedRoute route = readWaypointData(text);
    // Must stop the test on failure, as the next line reads by index. There, 65534 % 360 is 14.
    ASSERT_EQ(route.waypoints->count(), TWaypointArray::kMaxWaypoints);
    EXPECT_EQ(route.waypoints->waypointAt(65534).heading, float(65534 % 360));
    EXPECT_EQ(route.stoppedAtLine, 4 + TWaypointArray::kMaxWaypoints + 1) << "the first line left unread";
}

TEST(WaypointImport, ReadsAFileOrSaysItCannot)
{
    TempFolder folder;
    const std::string path = folder.file("Passage.wpd");
    writeWholeFile(path, kHeader + "90 12.5 6  Buoy\n");
    const WaypointFileRead read = readWaypointFile(path);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(listing(read.route), kDescription + "90 12.5 6 [Buoy]\n");

    // Differs from the file written above only in its first letter, so this relies on a file
    // system that tells case apart.
    const WaypointFileRead missing = readWaypointFile(folder.file("passage.wpd"));
    EXPECT_FALSE(missing.opened) << "names differ in letter case";
    // No array at all, unlike the empty one that empty text gives: look at opened before using the
    // route.
    EXPECT_FALSE(missing.route.waypoints);
}

// Long lines, as another program might write them: the file is larger than
// the import once read, and its last number is still read whole.
TEST(WaypointImport, ReadsAFileOverSixtyFourMebibytesToItsEnd)
{
    TempFolder folder;
    const std::string path = folder.file("long lines.wpd");
    // Makes each line at least 1109 bytes, so 62,000 of them come to over 68 million, past the
    // 67,108,864 of 64 MiB. Fewer legs or less padding could fall below it.
    const std::string padding(1100, ' ');
    std::string text = kHeader;
    const std::size_t legs = 62000;
    text.reserve(text.size() + legs * (padding.size() + 40));
    for (std::size_t i = 0; i < legs; ++i)
        text += std::to_string(i % 360) + " 1 2  W" + padding + "\n";
    // No line end, so the file stops right after the name. 123.375 is exact in binary, which
    // allows the plain comparison below; a number cut at a buffer's edge would differ.
    text += "45 7.25 123.375  Last";
    ASSERT_GT(text.size(), std::size_t{64} << 20);
    writeWholeFile(path, text);

    const WaypointFileRead read = readWaypointFile(path);
    ASSERT_TRUE(read.opened);
    EXPECT_FALSE(read.tooLarge);
    ASSERT_EQ(read.route.waypoints->count(), legs + 1);
    const TWaypoint& last = read.route.waypoints->waypointAt(static_cast<int>(legs));
    EXPECT_EQ(last.speed, 123.375f) << "the last number read whole";
    EXPECT_EQ(last.name.view(), "Last");
    EXPECT_EQ(read.route.stoppedAtLine, 0u) << "read to its end";
}

TEST(WaypointImport, AFileTooLargeToBeARouteIsRefusedUnread)
{
    TempFolder folder;
    const std::string path = folder.file("huge.wpd");
    // A good header, so that only the size can be the reason for the refusal.
    writeWholeFile(path, kHeader);
    // Sparse: as large as it says, without the disk.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(kMaxWaypointFileBytes + 1)), 0);
    const WaypointFileRead read = readWaypointFile(path);
    EXPECT_FALSE(read.opened);
    EXPECT_TRUE(read.tooLarge);
    // The size is reported even though nothing was read.
    EXPECT_EQ(read.fileSize, kMaxWaypointFileBytes + 1);
    EXPECT_FALSE(read.route.waypoints);
}

// Memory that runs out while a file is read gives no route and a reason,
// in a process of its own whose address space is too small for the file.
TEST(WaypointImport, MemoryThatRunsOutGivesNoRouteAndSaysSo)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit would leave";
#else
    // Written a line at a time, so that the test leaves no large free room in
    // the heap of its own.
    const std::size_t size = 8 << 20;
    TempFolder folder;
    const std::string waypoints = folder.file("large.wpd");
    const std::string route = folder.file("large.RTE");
    {
        std::FILE* file = std::fopen(waypoints.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(kHeader.c_str(), file);
        const char line[] = "90 1 2  Waypoint with a name of some length\n";
        for (std::size_t written = 0; written < size; written += sizeof line - 1)
            std::fputs(line, file);
        std::fclose(file);
        file = std::fopen(route.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // Written by count because the record holds zero bytes, at which fputs would stop: 13 is
        // its full length.
        std::fwrite("\x02\x5B\x06TRoute\x00\x00\x00\x5D", 1, 13, file);
        for (std::size_t written = 0; written < size; ++written)
            std::fputc('x', file);
        std::fclose(file);
    }
    // The limit is set in the child alone, so the tests that follow keep their memory.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Room for small things beyond what the process has mapped already,
        // not for either file, once the heap has given back what it holds free.
        ::malloc_trim(0);
        // The first field of statm is the whole mapped size in pages, the same measure that
        // RLIMIT_AS limits.
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_AS, &limit);
        // Only the soft limit changes. With 50,000 pages of 4096 bytes it becomes 204,800,000 +
        // 2,097,152, which leaves 2 MiB of room against files of 8 MiB.
        limit.rlim_cur = static_cast<rlim_t>(pages * ::sysconf(_SC_PAGESIZE)) + (2 << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        // Earlier tests may have left free room inside the heap, which needs no
        // new address space: take it, without growing the heap, so that only
        // the limit decides.
        const std::size_t heapSize = ::mallinfo2().arena;
        // Ends when less than 64 KiB is free, when the heap changes size, or when malloc fails.
        // The blocks are never freed, as that would give the room back; they go with the child.
        while (::mallinfo2().fordblks >= (64 << 10) && ::mallinfo2().arena == heapSize)
            if (!std::malloc(32 << 10))
                break;
        // The route first: what the import takes and gives back stays in the heap.
        const RouteFileRead opened = readRouteFile(route);
        const WaypointFileRead read = readWaypointFile(waypoints);
        // The child's assertions would not reach the parent, so the results leave as bits of the
        // exit code, 3 if both failed. _exit also skips the exit handlers and stdio buffers copied
        // from the parent.
        const bool importSaid = !read.opened && read.systemError == ENOMEM;
        const bool openSaid = !opened.opened && opened.systemError == ENOMEM;
        ::_exit((importSaid ? 0 : 1) | (openSaid ? 0 : 2));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // An allocation failure that escaped as an exception would abort the child, which shows here
    // as a signal and not as an exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the import, 2: the open did not say the memory ran out";
#endif
}

}  // namespace
}  // namespace keelmark
