#pragma once

#include <string>

namespace keelmark {

// A calendar day, as the report prints it: "December 22, 2026".
class Date {
public:
    Date(int month, int day, int year);
    static Date today();

    int month() const { return month_; }
    int day() const { return day_; }
    int year() const { return year_; }
    std::string printed() const;

private:
    int month_;
    int day_;
    int year_;
};

}  // namespace keelmark
