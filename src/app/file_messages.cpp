#include "app/file_messages.h"

#include "framework/system/ansi_text.h"
#include "persist/file_error.h"

namespace keelmark {

std::string fileMessage(std::string_view what, std::string_view reason, const std::string& path)
{
    std::string text(what);
    if (!reason.empty())
        text += " (" + std::string(reason) + ")";
    return text + "\n" + kmf::fileNameToAnsi(path);
}

// Worded by the system in the user's language and encoding; the message is in the code page.
std::string systemReason(int systemError)
{
    return systemError != 0 ? kmf::toAnsi(kmf::fromLocaleText(fileErrorReason(systemError))) : "";
}

}  // namespace keelmark
