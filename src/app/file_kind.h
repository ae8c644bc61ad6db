#pragma once

#include <string_view>

namespace keelmark {

// What a file named from outside the File menu (on the command line, or
// dropped on the window) is taken for, by its extension in either case.
enum class FileKind {
    Route,         // ".RTE"
    WaypointData,  // ".WPD", read as Ctrl+Shift+O reads it
    Other,
};

FileKind fileKindOf(std::string_view path);

}  // namespace keelmark
