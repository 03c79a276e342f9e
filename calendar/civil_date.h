// Gregorian civil dates and their day numbers.
//
// A day number is the integer Julian day number of a local civil date
// (2000-01-01 is 2451545). The calendar keeps month starts and term days as
// day numbers and turns them into dates only where text is written.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace ziwei::calendar {

struct CivilDate {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// Days in a Gregorian month (February by the leap-year rule); 0 outside 1..12.
int DaysInMonth(int year, int month);
// True for an existing proleptic Gregorian date.
bool IsValidDate(const CivilDate& d);

// Day number of a date (Fliegel & Van Flandern) and its inverse.
int DayNumberOf(const CivilDate& d);
CivilDate DateOfDayNumber(int dayNumber);

// Weekday of a day number: 0 = Sunday … 6 = Saturday.
int WeekdayOf(int dayNumber);

// "yyyy-mm-dd" with leading zeros (years 1000..9999 give four digits).
std::string FormatDate(const CivilDate& d);
// Strict "yyyy-mm-dd" (four-digit year, two-digit month and day) naming an
// existing date; nullopt otherwise.
std::optional<CivilDate> ParseDate(std::string_view text);

// A time of day on the 24-hour clock.
struct TimeOfDay {
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};
// Strict "hh:mm" or "hh:mm:ss": two digits each, nothing before or after,
// from 00:00 to 23:59:59; nullopt otherwise ("8:30", "08:3", "12:3x",
// "1:30:", "+8:30" and "24:00" all are).
std::optional<TimeOfDay> ParseTimeOfDay(std::string_view text);
// "hh:mm:ss".
std::string FormatTimeOfDay(const TimeOfDay& t);

}  // namespace ziwei::calendar
