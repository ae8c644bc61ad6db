#include "framework/system/path_elision.h"

namespace kmf {
namespace {

constexpr std::string_view kEllipsis = "...";

// The longest "head...tail" of the name that fits, the tail one longer when odd.
std::string elideMiddle(std::string_view name, const std::function<bool(std::string_view)>& fits)
{
    std::string best;
    for (std::size_t keep = 0; keep < name.size(); ++keep) {
        const std::size_t tail = (keep + 1) / 2;
        const std::size_t head = keep - tail;
        std::string candidate(name.substr(0, head));
        candidate += kEllipsis;
        candidate += name.substr(name.size() - tail);
        if (!fits(candidate))
            break;
        best = std::move(candidate);
    }
    return best;
}

}  // namespace

std::string elidePath(std::string_view path, const std::function<bool(std::string_view)>& fits)
{
    if (fits(path))
        return std::string(path);
    const std::size_t lastSlash = path.find_last_of('/');
    const std::string_view name = lastSlash == std::string_view::npos ? path : path.substr(lastSlash + 1);
    // Each cut keeps a '/' after the "...", so it is plain that folders were dropped.
    for (std::size_t cut = path.find('/', 1); cut != std::string_view::npos; cut = path.find('/', cut + 1)) {
        std::string candidate(kEllipsis);
        candidate += path.substr(cut);
        if (fits(candidate))
            return candidate;
    }
    if (fits(name))
        return std::string(name);
    return elideMiddle(name, fits);
}

}  // namespace kmf
