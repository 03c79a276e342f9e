// A birth as the user knows it — a clock time of a zone, perhaps a
// birthplace — turned into the hour and the calendar day a chart needs: the
// zone's summer time removed (from the tz database, for that place and
// date), local apparent solar time (真太阳时) when asked for, and the
// school's rule for the day of a birth after 23:00 (子时换日).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/day_table.h"
#include "calendar/lunar_calendar.h"
#include "calendar/pillars.h"
#include "calendar/solar_time.h"
#include "calendar/time_zone.h"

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

// Which reading a clock time that was skipped or shown twice takes.
enum class ClockChoice : std::uint8_t {
  Before,  // "按变更前" (default): the offset before the change — a skipped
           // time as the standard time it would have been, a repeated one
           // as its first showing (summer time)
  After,   // "按变更后": the offset after the change
};
// "按变更前" / "按变更后".
std::string_view ClockChoiceValue(ClockChoice c);
bool TryParseClockChoice(std::string_view value, ClockChoice* out);

// How a clock reading falls against the zone's summer time and changes.
enum class DstReading : std::uint8_t {
  Standard,  // no summer time in force
  Daylight,  // summer time: ahead of the zone's standard time
  Repeated,  // shown twice when the clocks were put back
  Missing,   // never shown: the clocks were put forward over it
};

struct StandardClock {
  ClockTime standard;   // the zone's standard time (the clock less summer time)
  DstReading reading = DstReading::Standard;
  std::string note;     // Chinese note for Repeated and Missing, else empty
};

struct BirthClockInput {
  ClockTime clock;                  // as the clock showed it, in `zone`
  std::optional<double> longitude;  // birthplace, degrees east
  std::string zone{kBeijingTimeZone};  // IANA name or 本地平时
  bool true_solar_time = false;     // take the hour from local apparent solar time (needs longitude)
  bool daylight_saving = true;      // read summer clock times as summer time
  ClockChoice choice = ClockChoice::Before;
  ZiHourRule zi_rule = ZiHourRule::AtMidnight;
};

struct BirthClock {
  ClockTime clock;                         // as given
  std::string zone;                        // as given, or Asia/Shanghai for an unknown one
  ZoneClock readings;                      // how the clock time falls in the zone
  ClockChoice choice = ClockChoice::Before;
  ZoneOffset offset;                       // the offset the clock time was read with
  ClockTime utc;                           // the instant of the birth
  StandardClock standard;                  // the zone's standard time, with the note
  std::optional<ApparentSolarTime> solar;  // when true solar time was used
  ClockTime chart_time;                    // the time the hour branch is taken from
  Branch hour = Branch::Zi;
  CivilDate calendar_date;                 // the day whose lunar date and day pillar count
  // The corrected time for display: "真太阳时 07:21（辰时）", or
  // "标准时间 08:20（辰时）" when only daylight saving moved it; empty when
  // the clock time is used as it stands.
  std::string Caption() const;
};

// The birthplace is used only with true_solar_time and for 本地平时; without
// a longitude the zone's standard time is used as it stands. An unknown zone
// is read as Beijing time.
BirthClock ResolveBirthClock(const BirthClockInput& input);

// The clock time read with one of its offsets: `readings.before` or
// `readings.after` by `choice`, without summer time when daylight_saving is
// off.
ZoneOffset ChosenOffset(const ZoneClock& readings, ClockChoice choice, bool daylightSaving);

// "临界：距未时 6 分钟" when `t` lies within `minutes` of the boundary of its
// hour branch (at the odd hours); empty when not, or when minutes is 0.
std::string HourBoundaryWarning(const ClockTime& t, int minutes);

// "节气临界：距立春交节 5 小时（1990-02-04 10:14 北京时间）" when the instant
// `utc` lies within a day of a sectional term (节), where the month pillar
// changes; empty otherwise. Years 1600–9999.
std::string MonthTermWarning(const ClockTime& utc);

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
