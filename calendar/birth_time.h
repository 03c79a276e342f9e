// A birth as the user knows it — a Beijing clock time, perhaps a birthplace —
// turned into the hour and the calendar day a chart needs: daylight saving
// time removed (1986–1991), local apparent solar time (真太阳时) when asked
// for, and the school's rule for the day of a birth after 23:00 (子时换日).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/china_dst.h"
#include "calendar/day_table.h"
#include "calendar/lunar_calendar.h"
#include "calendar/pillars.h"
#include "calendar/solar_time.h"

namespace ziwei::calendar {

// When the day changes for a birth in the 子 hour.
enum class ZiHourRule : std::uint8_t {
  AtMidnight,  // "按零点换日" (default): 23:00–23:59 keeps its calendar day
  AtZiStart,   // "按子初换日" (the 晚子时 school): from 23:00 the next day's lunar date and day pillar
};

// "按零点换日" / "按子初换日".
std::string_view ZiHourRuleValue(ZiHourRule r);
// Strict: false when the text (blanks at both ends ignored) is neither value.
bool TryParseZiHourRule(std::string_view value, ZiHourRule* out);
// Lenient, for set.ini: anything else gives the default.
ZiHourRule ParseZiHourRule(std::string_view value);

struct BirthClockInput {
  ClockTime clock;                  // Beijing time as the clock showed it
  std::optional<double> longitude;  // birthplace, degrees east
  bool true_solar_time = false;     // take the hour from local apparent solar time (needs longitude)
  bool daylight_saving = true;      // read 1986–1991 summer clock times as daylight time
  ZiHourRule zi_rule = ZiHourRule::AtMidnight;
};

struct BirthClock {
  ClockTime clock;                         // as given
  StandardClock standard;                  // Beijing standard time, with the daylight-saving note
  std::optional<ApparentSolarTime> solar;  // when true solar time was used
  ClockTime chart_time;                    // the time the hour branch is taken from
  Branch hour = Branch::Zi;
  CivilDate calendar_date;                 // the day whose lunar date and day pillar count
  // The corrected time for display: "真太阳时 07:21（辰时）", or
  // "标准时间 08:20（辰时）" when only daylight saving moved it; empty when
  // the clock time is used as it stands.
  std::string Caption() const;
};

// The birthplace is used only with true_solar_time; without a longitude the
// clock (standard) time is used as it stands.
BirthClock ResolveBirthClock(const BirthClockInput& input);

// The lunar date and the four pillars of a resolved birth; nullopt for a date
// outside the calendar (1600–9999).
struct BirthCalendar {
  LunarDate lunar;               // lunar.year is the Gregorian year of its 正月
  StemBranch lunar_year_pair{};  // the pair of the lunar year (the birth year of a chart)
  std::string lunar_words;       // 戊辰(龙)年五月十八
  FourPillars pillars;
};
std::optional<BirthCalendar> CalendarOfBirth(LunarCalendar& calendar, const BirthClock& birth);

}  // namespace ziwei::calendar
