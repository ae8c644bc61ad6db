/*
 * Words an error number, catching kNotARegularFile before strerror, which knows only errno values.
 */
#include "persist/file_error.h"

#include <cstring>

namespace keelmark {

std::string fileErrorReason(int systemError)
{
    if (systemError == kNotARegularFile)
        return "Not a regular file";
    return std::strerror(systemError);
}

}  // namespace keelmark
