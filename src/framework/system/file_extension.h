#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace kmf {

// What a file's extension is, one rule for every file Keelmark names: the
// part of the file's own name from its last dot, where that dot is neither
// the name's first character (a hidden file) nor its last (a name that only
// ends in a dot, "plan.", names no extension). Paths are in the file
// system's own bytes.

// A name typed without an extension gets `extension` ("pdf", "csv", without
// its dot, as the file dialogs take it), as desktop programs do; dots that
// end the name go first. An empty path stays empty.
std::string WithExtension(std::string path, std::string_view extension);
QString WithExtension(const QString& path, std::string_view extension);

// The path without its file's extension, if it has one.
std::string WithoutExtension(std::string path);

// The extension the file's name ends in, without its dot and in lower case;
// empty for none.
std::string ExtensionOf(std::string_view path);

}  // namespace kmf
