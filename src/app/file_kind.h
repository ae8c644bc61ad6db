#pragma once

#include <QString>

namespace keelmark {

// What a file named from outside the File menu (on the command line, or
// dropped on the window) is taken for, by its extension in either case.
enum class FileKind {
    Route,         // ".RTE"
    WaypointData,  // ".WPD", read as Ctrl+Shift+O reads it
    Other,
};

FileKind fileKindOf(const QString& path);

}  // namespace keelmark
