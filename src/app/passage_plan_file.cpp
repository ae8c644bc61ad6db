/*
 * Turns a route into the text of a CSV passage plan and proposes paths for exported files.
 * passagePlanFile() gathers what passagePlanCsv() needs: the departure in UTC seconds with a
 * LocalZone to give its offsets, and the table from utf8OfAnsi(). The zone remembers one offset
 * and the span it holds for.
 */
#include "app/passage_plan_file.h"

#include <limits>
#include <string_view>

#include "framework/system/ansi_text.h"
#include "framework/system/file_extension.h"
#include "persist/passage_plan_csv.h"

namespace keelmark {

const HighByteSpelling& utf8OfAnsi()
{
    // Built on the first call and kept until the program ends, so its address can be handed on.
    static const HighByteSpelling spelling = [] {
        HighByteSpelling utf8;
        for (std::size_t i = 0; i < utf8.size(); ++i) {
            // Entry i stands for byte 0x80 + i: entry 0x10 holds the UTF-8 of byte 0x90.
            const char c = static_cast<char>(0x80 + i);
            utf8[i] = kmf::fromAnsi(std::string_view(&c, 1)).toUtf8().toStdString();
        }
        return utf8;
    }();
    return spelling;
}

LocalZone::LocalZone() : zone_(QTimeZone::systemTimeZone()) {}

// The offset changes a few times a year at most: it is looked up again only
// once an instant falls outside the span between the zone's changes.
int LocalZone::offsetAt(std::int64_t utcSeconds) const
{
    // The span includes its start but not its end. Equal ends hold no instant, so the first call
    // always looks the offset up.
    if (utcSeconds >= validFrom_ && utcSeconds < validUntil_)
        return offset_;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc());
    offset_ = zone_.offsetFromUtc(at);
    validFrom_ = validUntil_ = utcSeconds;
    if (!zone_.hasTransitions()) {
        validFrom_ = std::numeric_limits<std::int64_t>::min();
        validUntil_ = std::numeric_limits<std::int64_t>::max();
        return offset_;
    }
    // previousTransition() looks strictly before its argument. The added second lets a change at
    // the instant itself open the span: for a change at 1000 and an instant of 1000, asking from
    // 1001 finds it.
    const QTimeZone::OffsetData previous = zone_.previousTransition(at.addSecs(1));
    const QTimeZone::OffsetData next = zone_.nextTransition(at);
    validFrom_ =
        previous.atUtc.isValid() ? previous.atUtc.toSecsSinceEpoch() : std::numeric_limits<std::int64_t>::min();
    validUntil_ = next.atUtc.isValid() ? next.atUtc.toSecsSinceEpoch() : std::numeric_limits<std::int64_t>::max();
    // A span that does not hold the instant would cache a wrong offset.
    if (utcSeconds < validFrom_ || utcSeconds >= validUntil_)
        validFrom_ = validUntil_ = utcSeconds;
    return offset_;
}

std::string passagePlanFile(const TWaypointArray& route, const std::optional<QDateTime>& departure,
                            std::optional<GeoPosition> startFix)
{
    // The departure keeps only a pointer to the zone, which must therefore outlive the call below.
    const LocalZone zone;
    std::optional<Departure> start;
    if (departure)
        start = Departure{departure->toSecsSinceEpoch(), &zone};
    return passagePlanCsv(route, start, &utf8OfAnsi(), startFix);
}

std::string proposedExportPath(const std::string& routePath, std::string_view extension)
{
    if (routePath.empty())
        return {};
    return kmf::WithoutExtension(routePath) + "." + std::string(extension);
}

std::string proposedPlanPath(const std::string& routePath) { return proposedExportPath(routePath, "csv"); }

}  // namespace keelmark
