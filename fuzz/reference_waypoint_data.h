#pragma once

// A waypoint data file read straight from its format. The lines are the
// file's own once every CR LF is taken as one line end; each starts with
// three numbers (white space, line ends too, between them), then, from line
// 2 on, two characters that are skipped and a text to the end of the line.
// Line 1 gives nothing; lines 2, 3 and 4 the chart (20), the start (40) and
// the end (40); every later line a waypoint (name 65), up to the first line
// whose numbers cannot be read, or 65,535 waypoints. The header's numbers are
// thrown away, so any size will do; a waypoint's must fit a float.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_texts.h"

namespace reference {

struct DataWaypoint {
    CNumber heading, distance, speed;
    std::string name;
};

struct WaypointData {
    std::string chart, start, end;
    std::vector<DataWaypoint> waypoints;
    std::size_t stoppedAtLine = 0;  // 0: read to the end
};

class WaypointDataReader {
public:
    explicit WaypointDataReader(std::string_view file)
    {
        for (std::size_t i = 0; i < file.size(); ++i) {
            if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n')
                continue;
            text_ += file[i];
        }
    }

    WaypointData read()
    {
        WaypointData data;
        if (numbers(false))
            line();
        data.chart = header(21);
        data.start = header(41);
        data.end = header(41);
        while (data.waypoints.size() < 65535 && !dead_) {
            DataWaypoint waypoint;
            if (!number(true, waypoint.heading) || !number(true, waypoint.distance) || !number(true, waypoint.speed))
                break;
            skipTwo();
            waypoint.name = fieldText(line(), 66);
            if (waypoint.distance.value == 0.0f)
                waypoint.heading = waypoint.speed = CNumber{};
            data.waypoints.push_back(waypoint);
        }
        if (!dead_)
            stop();
        data.stoppedAtLine = stoppedAtLine_;
        return data;
    }

private:
    // Reading stops for good; where something other than white space is
    // left, the line it is on is where reading stopped.
    void stop()
    {
        dead_ = true;
        std::size_t at = at_;
        while (at < text_.size() && whiteSpace(text_[at]))
            ++at;
        if (at < text_.size()) {
            stoppedAtLine_ = 1;
            for (std::size_t i = 0; i < at; ++i)
                stoppedAtLine_ += text_[i] == '\n';
        }
    }

    bool number(bool mustFit, CNumber& out)
    {
        if (dead_)
            return false;
        out = cNumber(std::string_view(text_).substr(at_));
        if (out.length == 0 || (mustFit && out.overflow)) {
            stop();
            return false;
        }
        at_ += out.length;
        return true;
    }

    bool numbers(bool mustFit)
    {
        CNumber ignored;
        return number(mustFit, ignored) && number(mustFit, ignored) && number(mustFit, ignored);
    }

    void skipTwo() { at_ = std::min(at_ + 2, text_.size()); }

    std::string_view line()
    {
        const std::size_t begin = at_;
        while (at_ < text_.size() && text_[at_] != '\n')
            ++at_;
        const std::string_view chars = std::string_view(text_).substr(begin, at_ - begin);
        if (at_ < text_.size())
            ++at_;
        return chars;
    }

    std::string header(std::size_t capacity)
    {
        if (!numbers(false))
            return {};
        skipTwo();
        return fieldText(line(), capacity);
    }

    std::string text_;
    std::size_t at_ = 0;
    bool dead_ = false;
    std::size_t stoppedAtLine_ = 0;
};

}  // namespace reference
