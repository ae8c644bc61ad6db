/*
 * Writes a route as a GPX document and reads one back, with pugixml building and parsing the tree.
 * Reading goes from the file's bytes to the tree, then to the first route or else the waypoints,
 * and each point is checked before it is kept. The first fault ends the reading with a reason and
 * a line number, and the points gathered so far are dropped. Elements are matched by local name
 * and numbers are converted without regard to the locale.
 */
#include "persist/gpx_file.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "persist/file_bytes.h"

namespace keelmark {
namespace {

// The name without its namespace prefix: GPX files come with and without one.
std::string_view localName(const pugi::xml_node& node)
{
    // The view points into the document's own memory, so it must not outlive the document.
    // "gpx:rtept" has its colon at 3 and gives "rtept".
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Looks at direct children only. Without a match it returns a null node, whose child list is
// empty, so childText then yields an empty string rather than failing.
pugi::xml_node firstChild(const pugi::xml_node& parent, std::string_view name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && localName(child) == name)
            return child;
    return {};
}

std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// All the text directly inside the first child of that name, however the
// document splits it (character data, CDATA sections, comments between).
std::string childText(const pugi::xml_node& parent, std::string_view name)
{
    std::string text;
    for (pugi::xml_node part = firstChild(parent, name).first_child(); part; part = part.next_sibling())
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            text += part.value();
    return std::string(trimmed(text));
}

// An xsd:decimal: a sign, digits and a fraction; no exponent, no "nan".
std::optional<double> decimal(std::string_view text)
{
    text = trimmed(text);
    std::string_view digits = text;
    // The sign is taken off by hand because from_chars accepts no leading '+'.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty() || digits == "."
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })
        || std::count(digits.begin(), digits.end(), '.') > 1)
        return std::nullopt;
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Too many digits for a double end here as out of range; otherwise the whole text must have
    // been used.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return text.front() == '-' ? -value : value;
}

class LineCounter {
public:
    explicit LineCounter(std::string_view bytes) : bytes_(bytes) {}
    std::size_t lineAt(std::ptrdiff_t offset) const
    {
        const std::size_t end = offset < 0 ? 0 : std::min(static_cast<std::size_t>(offset), bytes_.size());
        return 1
               + static_cast<std::size_t>(
                   std::count(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
    }

private:
    std::string_view bytes_;
};

// Starts from a fresh result, so that no points read before the fault reach the caller.
GpxRead refused(std::size_t line, std::string reason)
{
    GpxRead read;
    read.error = GpxError{line, std::move(reason)};
    return read;
}

std::string fixedDegrees(double degrees)
{
    // Nine decimals are a millimetre; no "-0.000000000".
    if (degrees == 0.0)
        degrees = 0.0;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, degrees, std::chars_format::fixed, 9);
    return std::string(text, written.ptr);
}

std::string utcTime(std::int64_t seconds)
{
    using namespace std::chrono;
    const sys_seconds at{std::chrono::seconds{seconds}};
    // Rounds down, not towards zero, so the time of day stays positive before 1970 too: -1 second
    // is day -1 plus 86399 seconds, 1969-12-31T23:59:59Z.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{at - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

std::string gpxDocument(const GpxRoute& route, std::int64_t writtenUtcSeconds)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node gpx = document.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    gpx.append_attribute("creator") = "Keelmark";
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    gpx.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    gpx.append_attribute("xsi:schemaLocation") =
        "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
    // pugixml copies the characters it is given, so the temporary strings here and below may end
    // with their statement.
    gpx.append_child("metadata").append_child("time").text() = utcTime(writtenUtcSeconds).c_str();
    pugi::xml_node rte = gpx.append_child("rte");
    rte.append_child("name").text() = route.name.c_str();
    for (const GpxPoint& point : route.points) {
        pugi::xml_node rtept = rte.append_child("rtept");
        rtept.append_attribute("lat") = fixedDegrees(point.position.latitude).c_str();
        rtept.append_attribute("lon") = fixedDegrees(point.position.longitude).c_str();
        rtept.append_child("name").text() = point.name.c_str();
        if (!point.description.empty())
            rtept.append_child("desc").text() = point.description.c_str();
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return std::move(out).str();
}

// A fault in any point refuses the whole document, since leaving the point out would silently
// change the route. Lines are counted in the bytes as passed in.
GpxRead readGpx(std::string_view bytes, std::size_t maxPoints)
{
    const LineCounter lines(bytes);
    pugi::xml_document document;
    // Whitespace between two pieces of text is kept as a node of its own; without this flag a
    // blank between two CDATA sections would vanish and childText would join their words.
    const pugi::xml_parse_result parsed = document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto);
    if (!parsed)
        return refused(lines.lineAt(parsed.offset), std::string("not well-formed XML: ") + parsed.description());

    const pugi::xml_node gpx = document.document_element();
    if (!gpx || localName(gpx) != "gpx")
        return refused(gpx ? lines.lineAt(gpx.offset_debug()) : 1, "not a GPX file");

    GpxRead read;
    pugi::xml_node list = firstChild(gpx, "rte");
    std::string_view pointName = "rtept";
    // Taken before the list may be pointed at the root element. A route without points is still
    // the one chosen: the waypoints are not tried in its place.
    read.fromRoute = bool(list);
    if (list) {
        read.route.name = childText(list, "name");
    } else {
        list = gpx;
        pointName = "wpt";
    }
    for (pugi::xml_node node = list.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element || localName(node) != pointName)
            continue;
        // A missing attribute reads as an empty string, which decimal turns down.
        const std::optional<double> latitude = decimal(node.attribute("lat").value());
        const std::optional<double> longitude = decimal(node.attribute("lon").value());
        if (!latitude || !longitude || std::fabs(*latitude) > 90.0 || std::fabs(*longitude) > 180.0)
            return refused(lines.lineAt(node.offset_debug()),
                           "a point without a latitude from -90 to 90 and a longitude from -180 to 180");
        // Comes after the position check, so a bad point beyond the limit still refuses the
        // document.
        if (read.route.points.size() >= maxPoints) {
            ++read.pointsLeftOut;
            continue;
        }
        read.route.points.push_back(GpxPoint{{*latitude, *longitude}, childText(node, "name"), {}});
    }
    // With a limit of zero every point is left out, and that is no error as long as there was one.
    if (read.route.points.empty() && read.pointsLeftOut == 0)
        return refused(lines.lineAt(list.offset_debug()),
                       read.fromRoute ? "its route has no points" : "it holds no route and no waypoints");
    return read;
}

// When the file was not read, the GPX part stays at its defaults, with no points and no error set,
// so look at the opened flag first. A longer file is parsed only as far as the size limit.
GpxFileRead readGpxFile(const std::string& path, std::size_t maxPoints)
{
    GpxFileRead result;
    const FileBytes file = readFileBytes(path, kMaxGpxFileBytes);
    result.opened = file.read;
    result.systemError = file.systemError;
    if (file.read)
        result.gpx = readGpx(file.bytes, maxPoints);
    return result;
}

}  // namespace keelmark
