/*
 * Takes the current day from the local time zone's clock and prints days with English month names,
 * whatever the locale.
 */
#include "model/date.h"

#include <ctime>

namespace keelmark {

Date::Date(int month, int day, int year) : month_(month), day_(day), year_(year) {}

Date Date::today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts months from 0 and years from 1900: 11 and 126 become 12 and 2026.
    return Date(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900);
}

std::string Date::printed() const
{
    static constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    // A month outside 1 to 12 gets an empty name.
    const char* month = month_ >= 1 && month_ <= 12 ? kMonths[month_ - 1] : "";
    return std::string(month) + " " + std::to_string(day_) + ", " + std::to_string(year_);
}

}  // namespace keelmark
