#include "calendar/civil_date.h"

#include <cstdio>

#include "calendar/astronomy.h"

namespace ziwei::calendar {

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(const CivilDate& d) { return d.day >= 1 && d.day <= DaysInMonth(d.year, d.month); }

int DayNumberOf(const CivilDate& d) { return JulianDayNumber(d.year, d.month, d.day); }

// Inverse of the Fliegel–Van Flandern day number (Comm. ACM 11, 657, 1968),
// proleptic Gregorian, for day numbers ≥ 0.
CivilDate DateOfDayNumber(int jdn) {
  int l = jdn + 68569;
  const int n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  const int i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  const int j = 80 * l / 2447;
  const int day = l - 2447 * j / 80;
  l = j / 11;
  const int month = j + 2 - 12 * l;
  const int year = 100 * (n - 49) + i + l;
  return {year, month, day};
}

int WeekdayOf(int dayNumber) { return ((dayNumber + 1) % 7 + 7) % 7; }

std::string FormatDate(const CivilDate& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

std::optional<CivilDate> ParseDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  auto digits = [&](std::size_t from, std::size_t count) -> int {
    int v = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (s[i] < '0' || s[i] > '9') return -1;
      v = v * 10 + (s[i] - '0');
    }
    return v;
  };
  const CivilDate d{digits(0, 4), digits(5, 2), digits(8, 2)};
  if (d.year < 0 || d.month < 0 || d.day < 0 || !IsValidDate(d)) return std::nullopt;
  return d;
}

std::optional<TimeOfDay> ParseTimeOfDay(std::string_view s) {
  if ((s.size() != 5 && s.size() != 8) || s[2] != ':' || (s.size() == 8 && s[5] != ':')) return std::nullopt;
  auto twoDigits = [&](std::size_t from) -> int {
    if (s[from] < '0' || s[from] > '9' || s[from + 1] < '0' || s[from + 1] > '9') return -1;
    return (s[from] - '0') * 10 + (s[from + 1] - '0');
  };
  const TimeOfDay t{twoDigits(0), twoDigits(3), s.size() == 8 ? twoDigits(6) : 0};
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) return std::nullopt;
  return t;
}

std::string FormatTimeOfDay(const TimeOfDay& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

}  // namespace ziwei::calendar
