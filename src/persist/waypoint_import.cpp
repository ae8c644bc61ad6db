#include "persist/waypoint_import.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <cstddef>

#include "model/number_text.h"
#include "model/text_classes.h"
#include "persist/file_bytes.h"

namespace keelmark {
namespace {

// Reads the text line by line as the file's own lines: a carriage return
// right before a line feed is part of the line end.
class WaypointText {
public:
    explicit WaypointText(std::string_view text) : text_(text) {}

    // Three numbers separated by any white space, line ends included. Once
    // they cannot be read, nothing more is read from the text.
    bool readNumbers(float& first, float& second, float& third)
    {
        float* targets[] = {&first, &second, &third};
        for (float* target : targets) {
            std::size_t used = 0;
            const auto value = failed_ ? std::nullopt : readNumber(text_.substr(at_), &used);
            if (!value)
                return stop();
            *target = *value;
            at_ += used;
        }
        return true;
    }

    // Three numbers that are thrown away, so of any size at all.
    bool skipNumbers()
    {
        for (int i = 0; i < 3; ++i) {
            const std::size_t used = failed_ ? 0 : numberLength(text_.substr(at_));
            if (used == 0)
                return stop();
            at_ += used;
        }
        return true;
    }

    // The line where reading stopped short of the end, or 0 when nothing but
    // white space was left.
    std::size_t stoppedAtLine() const { return stoppedAtLine_; }
    void stopAtNextLine()
    {
        if (!failed_)
            stop();
    }

    // Whatever the two characters are, a line end among them.
    void skipTwo()
    {
        for (int i = 0; i < 2 && at_ < text_.size(); ++i)
            at_ += lineEndAt(at_) ? lineEndLength(at_) : 1;
    }

    // The rest of the line, of which the field keeps what fits; the rest of a
    // longer line is passed over rather than read as the next line's numbers.
    std::string_view restOfLine()
    {
        const std::size_t begin = at_;
        while (at_ < text_.size() && !lineEndAt(at_))
            ++at_;
        const std::string_view line = text_.substr(begin, at_ - begin);
        if (at_ < text_.size())
            at_ += lineEndLength(at_);
        return line;
    }

private:
    bool stop()
    {
        if (!failed_) {
            std::size_t next = at_;
            while (next < text_.size() && isBlank(text_[next]))
                ++next;
            if (next < text_.size())
                stoppedAtLine_ = 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.begin() + next, '\n'));
        }
        failed_ = true;
        return false;
    }

    bool lineEndAt(std::size_t i) const
    {
        return text_[i] == '\n' || (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n');
    }
    std::size_t lineEndLength(std::size_t i) const { return text_[i] == '\r' ? 2 : 1; }

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
    std::size_t stoppedAtLine_ = 0;
};

// A header line: three numbers that mean nothing here, then, after the two
// skipped characters, its text.
template <std::size_t N>
void readHeaderText(WaypointText& text, FixedText<N>& field)
{
    if (!text.skipNumbers()) {
        field.clear();
        return;
    }
    text.skipTwo();
    field = text.restOfLine();
}

}  // namespace

ImportedRoute readWaypointData(std::string_view data)
{
    ImportedRoute route;
    route.waypoints = std::make_unique<TWaypointArray>();
    WaypointText text(data);
    if (text.skipNumbers())
        text.restOfLine();
    readHeaderText(text, route.chartUsed);
    readHeaderText(text, route.startLocation);
    readHeaderText(text, route.endLocation);

    // The count is a 16-bit number in the route file: the rest of a longer
    // file stays unread rather than wrapping it.
    while (route.waypoints->count() < TWaypointArray::kMaxWaypoints) {
        auto waypoint = std::make_unique<TWaypoint>();
        if (!text.readNumbers(waypoint->heading, waypoint->distance, waypoint->speed))
            break;
        text.skipTwo();
        waypoint->name = text.restOfLine();
        if (waypoint->distance == 0.0f) {
            waypoint->heading = 0.0f;
            waypoint->speed = 0.0f;
        }
        route.waypoints->add(std::move(waypoint));
    }
    // A full route with more lines to come stops there too.
    text.stopAtNextLine();
    route.stoppedAtLine = text.stoppedAtLine();
    return route;
}

WaypointFileRead readWaypointFile(const std::string& path)
{
    WaypointFileRead result;
    try {
        FileBytes file = readWholeFile(path, kMaxWaypointFileBytes);
        result.systemError = file.systemError;
        result.tooLarge = file.tooLarge;
        result.fileSize = file.fileSize;
        if (file.read)
            result.route = readWaypointData(file.bytes);
        result.opened = file.read;
    } catch (const std::bad_alloc&) {
        result = {};
        result.systemError = ENOMEM;
    }
    return result;
}

}  // namespace keelmark
