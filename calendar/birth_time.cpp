#include "calendar/birth_time.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "calendar/astronomy.h"
#include "calendar/calendar_names.h"
#include "engine/settings.h"

namespace ziwei::calendar {
namespace {

constexpr std::array<std::string_view, 2> kZiRuleValues = {"按零点换日", "按子初换日"};
constexpr std::array<std::string_view, 2> kClockChoiceValues = {"按变更前", "按变更后"};

std::string HourMinute(const ClockTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.date.year, t.date.month, t.date.day, t.hour, t.minute);
  return buf;
}

// "UTC+09:00 夏令时" / "UTC+08:00".
std::string OffsetWords(const ZoneOffset& o) {
  return "UTC" + UtcOffsetText(o.utc_seconds) + (o.daylight ? " 夏令时" : "");
}

ZoneOffset WithoutSummerTime(ZoneOffset o) {
  o.utc_seconds = o.standard_seconds;
  o.daylight = false;
  return o;
}

std::string ChangeNote(const BirthClock& b) {
  const ZoneClock& z = b.readings;
  const bool before = b.choice == ClockChoice::Before;
  const std::string where = TimeZoneCaption(b.zone);
  const std::string standard = "，即标准时间 " + HourMinute(b.standard.standard);
  if (z.fit == ClockFit::Missing)
    return HourMinute(b.clock) + " 在" + where + "并不存在（钟表由 " + OffsetWords(z.before) + " 拨快到 " +
           OffsetWords(z.after) + "）：已按拨快" + (before ? "之前" : "之后") + "的 " + OffsetWords(b.offset) + " 计" +
           standard + "；请核对出生时间。";
  return HourMinute(b.clock) + " 在" + where + "出现两次（钟表由 " + OffsetWords(z.before) + " 拨回 " +
         OffsetWords(z.after) + "）：已按" + (before ? "第一次" : "第二次") + "（" + OffsetWords(b.offset) + "）计" +
         standard + "；若是" + (before ? "第二次" : "第一次") + "，请改选另一种读法。";
}

std::string HourCaption(const char* label, const ClockTime& t, Branch hour) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s %02d:%02d（", label, t.hour, t.minute);
  return std::string(buf) + BranchName(hour) + "时）";
}

}  // namespace

std::string_view ZiHourRuleValue(ZiHourRule r) { return kZiRuleValues[static_cast<std::size_t>(r)]; }

bool TryParseZiHourRule(std::string_view value, ZiHourRule* out) {
  return TryParseSettingValue(value, kZiRuleValues, out);
}

ZiHourRule ParseZiHourRule(std::string_view value) {
  ZiHourRule r = ZiHourRule::AtMidnight;
  return TryParseZiHourRule(value, &r) ? r : ZiHourRule::AtMidnight;
}

std::string_view ClockChoiceValue(ClockChoice c) { return kClockChoiceValues[static_cast<std::size_t>(c)]; }

bool TryParseClockChoice(std::string_view value, ClockChoice* out) {
  return TryParseSettingValue(value, kClockChoiceValues, out);
}

ZoneOffset ChosenOffset(const ZoneClock& z, ClockChoice choice, bool daylightSaving) {
  const ZoneOffset& o = choice == ClockChoice::After ? z.after : z.before;
  return daylightSaving ? o : WithoutSummerTime(o);
}

BirthClock ResolveBirthClock(const BirthClockInput& in) {
  BirthClock b;
  b.clock = in.clock;
  b.zone = in.zone;
  b.choice = in.choice;
  std::optional<ZoneClock> z = ReadZoneClock(b.zone, in.clock, in.longitude);
  if (!z) {
    b.zone = std::string(kBeijingTimeZone);
    z = ReadZoneClock(b.zone, in.clock, in.longitude);
  }
  if (!z) {  // no tz database at all: Beijing standard time
    z.emplace();
    z->before.utc_seconds = z->before.standard_seconds = 8 * 3600;
    z->after = z->before;
  }
  b.readings = *z;
  if (!in.daylight_saving) {
    // Summer time ignored: a change that was only summer time is no change.
    b.readings.before = WithoutSummerTime(b.readings.before);
    b.readings.after = WithoutSummerTime(b.readings.after);
    if (b.readings.before.utc_seconds == b.readings.after.utc_seconds) b.readings.fit = ClockFit::Unique;
  }
  b.offset = ChosenOffset(b.readings, b.readings.fit == ClockFit::Unique ? ClockChoice::Before : in.choice, true);
  b.utc = AddSeconds(in.clock, -b.offset.utc_seconds);
  b.standard.standard = AddSeconds(b.utc, b.offset.standard_seconds);
  switch (b.readings.fit) {
    case ClockFit::Unique:
      b.standard.reading = b.offset.daylight ? DstReading::Daylight : DstReading::Standard;
      break;
    case ClockFit::Missing:
      b.standard.reading = DstReading::Missing;
      break;
    case ClockFit::Repeated:
      b.standard.reading = DstReading::Repeated;
      break;
  }
  if (b.readings.fit != ClockFit::Unique) b.standard.note = ChangeNote(b);
  b.chart_time = b.standard.standard;
  if (in.true_solar_time && in.longitude) {
    b.solar = ToApparentSolarTime(b.standard.standard, *in.longitude, b.offset.standard_seconds / 240.0);
    b.chart_time = b.solar->time;
  }
  b.hour = CurrentHourBranch(b.chart_time.hour, b.chart_time.minute, b.chart_time.second);
  b.calendar_date = b.chart_time.date;
  if (in.zi_rule == ZiHourRule::AtZiStart && b.chart_time.hour == 23)
    b.calendar_date = DateOfDayNumber(DayNumberOf(b.calendar_date) + 1);
  return b;
}

std::string HourBoundaryWarning(const ClockTime& t, int minutes) {
  if (minutes <= 0) return {};
  // Seconds since the last odd hour (the start of the branch), 0 … 7199.
  const int intoBranch = ((t.hour + 1) % 2) * 3600 + t.minute * 60 + t.second;
  const Branch here = CurrentHourBranch(t.hour, t.minute, t.second);
  int distance = 0;
  Branch other{};
  if (intoBranch < 3600) {
    distance = intoBranch;
    other = static_cast<Branch>((Index(here) + 10) % 12 + 1);
  } else {
    distance = 7200 - intoBranch;
    other = static_cast<Branch>(Index(here) % 12 + 1);
  }
  if (distance > minutes * 60) return {};
  return "临界：距" + BranchName(other) + "时 " + std::to_string((distance + 59) / 60) + " 分钟";
}

std::string MonthTermWarning(const ClockTime& utc) {
  const int year = utc.date.year;
  if (year < 1600 || year > 9999) return {};
  const double birth = CivilToJulianDate(year, utc.date.month, utc.date.day,
                                         utc.hour + utc.minute / 60.0 + utc.second / 3600.0);
  const double offset = ZoneOffsetForYear(year);  // the terms' own clock: Beijing time, mean time before 1928
  const YearSolarTerms terms = ComputeYearSolarTerms(year);
  for (int i = 0; i < 24; i += 2) {  // the 节
    const double hours = (terms.terms[static_cast<std::size_t>(i)] - offset - birth) * 24.0;
    if (std::abs(hours) > 24.0) continue;
    const ClockTime local = AddSeconds(utc, std::llround((terms.terms[static_cast<std::size_t>(i)] - offset - birth) * 86400.0 +
                                                         offset * 86400.0 + 30.0));  // to the nearest minute
    char when[64];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", local.date.year, local.date.month, local.date.day,
                  local.hour, local.minute);
    const long rounded = std::lround(std::abs(hours));
    return "节气临界：" + std::string(hours >= 0 ? "距" : "过") + std::string(kTermNames[static_cast<std::size_t>(i)]) +
           "交节 " + (rounded == 0 ? std::string("不到 1") : std::to_string(rounded)) + " 小时（" + when +
           (year < 1928 ? " 北京地方平时" : " 北京时间") + "），月柱以交节为界，请核对出生时间";
  }
  return {};
}

std::string BirthClock::Caption() const {
  if (solar) return HourCaption("真太阳时", chart_time, hour);
  if (standard.reading != DstReading::Standard) return HourCaption("标准时间", chart_time, hour);
  return {};
}

std::optional<BirthCalendar> CalendarOfBirth(LunarCalendar& calendar, const BirthClock& birth) {
  const CivilDate d = birth.calendar_date;
  if (d.year < 1600 || d.year > 9999) return std::nullopt;
  const YearTables t = calendar.PaiAll(d.year);
  const DayRow* row = t.Find(d);
  const std::optional<FourPillars> pillars = PillarsOfDate(t, d, birth.hour);
  if (!row || !pillars) return std::nullopt;
  return BirthCalendar{row->lunar, row->lunar_year_pair, row->words, *pillars};
}

}  // namespace ziwei::calendar
