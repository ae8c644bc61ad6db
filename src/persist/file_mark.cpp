/*
 * Reduces bytes to their length and hash; for a file, changes past the first maxBytes bytes leave
 * the mark the same.
 */
#include "persist/file_mark.h"

#include <functional>

#include "persist/file_bytes.h"

namespace keelmark {

FileMark markOf(std::string_view bytes) { return {bytes.size(), std::hash<std::string_view>{}(bytes)}; }

std::optional<FileMark> markOfFile(const std::string& path, std::size_t maxBytes)
{
    const FileBytes file = readFileBytes(path, maxBytes);
    if (!file.read)
        return std::nullopt;
    return markOf(file.bytes);
}

}  // namespace keelmark
