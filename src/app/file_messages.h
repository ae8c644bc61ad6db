#pragma once

#include <string>
#include <string_view>

namespace keelmark {

inline constexpr const char* kUnableToOpen = "Unable to open file";
inline constexpr const char* kOpenCaption = "File Open";

// Every file message: what went wrong, why in brackets, then the file itself.
std::string fileMessage(std::string_view what, std::string_view reason, const std::string& path);

// The system's words for an errno value; empty for none.
std::string systemReason(int systemError);

}  // namespace keelmark
