/*
 * Sorts a path by the extension of its last component, in either case, without opening the file.
 */
#include "app/file_kind.h"

#include <algorithm>
#include <cctype>

namespace keelmark {
namespace {

bool sameLetters(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // A byte above 0x7F may be a negative char, which tolower must not be given.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

FileKind fileKindOf(std::string_view path)
{
    // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    // A name that only starts with a dot has no extension: ".rte" is Other, "a.b.RTE" a Route.
    if (dot == std::string_view::npos || dot == 0)
        return FileKind::Other;
    const std::string_view extension = name.substr(dot + 1);
    if (sameLetters(extension, "rte"))
        return FileKind::Route;
    if (sameLetters(extension, "wpd"))
        return FileKind::WaypointData;
    return FileKind::Other;
}

}  // namespace keelmark
