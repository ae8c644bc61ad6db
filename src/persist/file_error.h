#pragma once

#include <string>

namespace keelmark {

// A reason of the program's own beside the system's errno values: the path
// names something that is not a plain file (a pipe, a device, a socket).
inline constexpr int kNotARegularFile = -1;

// The reason for a message, as the system words it: "No such file or directory",
// in the language and the encoding of the user's locale.
std::string fileErrorReason(int systemError);

}  // namespace keelmark
