#include "persist/waypoint_import.h"

#include <cstddef>

#include "model/number_text.h"
#include "persist/file_bytes.h"

namespace keelmark {
namespace {

// Reads the text line by line as the file's own lines: a carriage return
// right before a line feed is part of the line end.
class WaypointText {
public:
    explicit WaypointText(std::string_view text) : text_(text) {}

    bool failed() const { return failed_; }

    // Three numbers separated by any white space, line ends included. Once
    // they cannot be read, nothing more is read from the text.
    bool readNumbers(float& first, float& second, float& third)
    {
        float* targets[] = {&first, &second, &third};
        for (float* target : targets) {
            std::size_t used = 0;
            const auto value = failed_ ? std::nullopt : readNumber(text_.substr(at_), &used);
            if (!value) {
                failed_ = true;
                return false;
            }
            *target = *value;
            at_ += used;
        }
        return true;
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
    bool lineEndAt(std::size_t i) const
    {
        return text_[i] == '\n' || (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n');
    }
    std::size_t lineEndLength(std::size_t i) const { return text_[i] == '\r' ? 2 : 1; }

    std::string_view text_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// A header line: three numbers that mean nothing here, then, after the two
// skipped characters, its text.
template <std::size_t N>
void readHeaderText(WaypointText& text, FixedText<N>& field)
{
    float ignored[3];
    if (!text.readNumbers(ignored[0], ignored[1], ignored[2])) {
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
    float ignored[3];
    if (text.readNumbers(ignored[0], ignored[1], ignored[2]))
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
    return route;
}

WaypointFileRead readWaypointFile(const std::string& path)
{
    WaypointFileRead result;
    FileBytes file = readFileBytes(path, kMaxWaypointFileBytes);
    result.opened = file.read;
    result.systemError = file.systemError;
    if (file.read)
        result.route = readWaypointData(file.bytes);
    return result;
}

}  // namespace keelmark
