#include "app/passage_plan_file.h"

#include "framework/ansi_text.h"
#include "persist/passage_plan_csv.h"

namespace keelmark {
namespace {

// Where the file's own name starts, after its folders.
std::size_t nameStart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// A dot inside the name; one that starts it marks a hidden file, not an extension.
std::size_t extensionDot(const std::string& path)
{
    const std::size_t start = nameStart(path);
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && dot > start ? dot : std::string::npos;
}

}  // namespace

int LocalZone::offsetAt(std::int64_t utcSeconds) const
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::LocalTime).offsetFromUtc();
}

QByteArray passagePlanFile(const TWaypointArray& route, const std::optional<QDateTime>& departure)
{
    const LocalZone zone;
    std::optional<Departure> start;
    if (departure)
        start = Departure{departure->toSecsSinceEpoch(), &zone};
    return kmf::fromAnsi(passagePlanCsv(route, start)).toUtf8();
}

std::string proposedPlanPath(const std::string& routePath)
{
    if (routePath.empty())
        return {};
    const std::size_t dot = extensionDot(routePath);
    return routePath.substr(0, dot) + ".csv";
}

std::string withCsvExtension(std::string path)
{
    const std::size_t dot = extensionDot(path);
    if (dot == std::string::npos)
        return path + ".csv";
    // "plan." names no extension either.
    if (dot + 1 == path.size())
        return path + "csv";
    return path;
}

}  // namespace keelmark
