#pragma once

// GPX read by expat rather than by the program's XML library, with the
// import's rules written out plainly: the root is <gpx> (whatever its prefix);
// the points are the first <rte>'s <rtept> children, or else the root's <wpt>
// children; each point needs lat and lon as plain decimals on the globe; a
// name is the text directly inside the first <name> child, without the blanks
// around it.
#include <expat.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

struct GpxPoint {
    bool sound = false;
    double latitude = 0.0, longitude = 0.0;
    std::string name;
};

struct Gpx {
    bool wellFormed = false;
    // A DTD may give attributes and entities that the program's XML library
    // does not: the two readings may then differ without a fault.
    bool hasDoctype = false;
    bool isGpx = false;
    bool fromRoute = false;
    std::vector<GpxPoint> routePoints, waypoints;
    std::string routeName;

    const std::vector<GpxPoint>& points() const { return fromRoute ? routePoints : waypoints; }
};

class GpxReader {
public:
    Gpx read(std::string_view bytes)
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, this);
        XML_SetElementHandler(parser, &GpxReader::start, &GpxReader::end);
        XML_SetCharacterDataHandler(parser, &GpxReader::characters);
        XML_SetStartDoctypeDeclHandler(parser, &GpxReader::doctype);
        gpx_.wellFormed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
        XML_ParserFree(parser);
        for (GpxPoint& point : gpx_.routePoints)
            point.name = trimmed(point.name);
        for (GpxPoint& point : gpx_.waypoints)
            point.name = trimmed(point.name);
        gpx_.routeName = trimmed(gpx_.routeName);
        return gpx_;
    }

private:
    // What each open element is to the import.
    enum class Role { Other, Root, Route, OtherRoute, Point, Name };

    struct Open {
        Role role;
        std::string* name = nullptr;  // where a <name> child's text goes, once
    };

    static std::string_view localName(const char* name)
    {
        const std::string_view full = name;
        const std::size_t colon = full.find(':');
        return colon == std::string_view::npos ? full : full.substr(colon + 1);
    }

    static std::optional<double> decimal(const char* text)
    {
        std::string value = trimmed(text ? text : "");
        std::size_t at = 0, digits = 0, points = 0;
        if (at < value.size() && (value[at] == '-' || value[at] == '+'))
            ++at;
        for (; at < value.size(); ++at) {
            if (value[at] == '.')
                ++points;
            else if (value[at] >= '0' && value[at] <= '9')
                ++digits;
            else
                return std::nullopt;
        }
        if (digits == 0 || points > 1)
            return std::nullopt;
        return std::strtod(value.c_str(), nullptr);
    }

    static std::string trimmed(const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(" \t\n\r");
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
    }

    static const char* attribute(const char** attributes, std::string_view wanted)
    {
        for (int i = 0; attributes[i]; i += 2)
            if (wanted == attributes[i])
                return attributes[i + 1];
        return nullptr;
    }

    GpxPoint point(const char** attributes)
    {
        const auto latitude = decimal(attribute(attributes, "lat"));
        const auto longitude = decimal(attribute(attributes, "lon"));
        GpxPoint point;
        point.sound = latitude && longitude && std::fabs(*latitude) <= 90.0 && std::fabs(*longitude) <= 180.0;
        point.latitude = latitude.value_or(0.0);
        point.longitude = longitude.value_or(0.0);
        return point;
    }

    void startElement(const char* name, const char** attributes)
    {
        const std::string_view local = localName(name);
        Role parent = open_.empty() ? Role::Other : open_.back().role;
        Open element{Role::Other};
        if (open_.empty()) {
            gpx_.isGpx = local == "gpx";
            element.role = Role::Root;
        } else if (parent == Role::Root && local == "rte") {
            element.role = gpx_.fromRoute ? Role::OtherRoute : Role::Route;
            if (!gpx_.fromRoute)
                element.name = &gpx_.routeName;
            gpx_.fromRoute = true;
        } else if ((parent == Role::Root && local == "wpt") || (parent == Role::Route && local == "rtept")) {
            auto& list = local == "wpt" ? gpx_.waypoints : gpx_.routePoints;
            list.push_back(point(attributes));
            element = {Role::Point, &list.back().name};
        } else if (local == "name" && (parent == Role::Route || parent == Role::Point) && open_.back().name) {
            element = {Role::Name, open_.back().name};
            open_.back().name = nullptr;  // only the first <name> counts
        }
        if (!gpx_.isGpx)
            element.role = Role::Other;
        open_.push_back(element);
    }

    static void XMLCALL start(void* self, const char* name, const char** attributes)
    {
        static_cast<GpxReader*>(self)->startElement(name, attributes);
    }
    static void XMLCALL end(void* self, const char*) { static_cast<GpxReader*>(self)->open_.pop_back(); }
    static void XMLCALL characters(void* self, const char* text, int length)
    {
        auto* reader = static_cast<GpxReader*>(self);
        if (!reader->open_.empty() && reader->open_.back().role == Role::Name)
            reader->open_.back().name->append(text, static_cast<std::size_t>(length));
    }
    static void XMLCALL doctype(void* self, const char*, const char*, const char*, int)
    {
        static_cast<GpxReader*>(self)->gpx_.hasDoctype = true;
    }

    Gpx gpx_;
    // Pointers into the lists stay good: a name is read before the next point is added.
    std::vector<Open> open_;
};

}  // namespace reference
