#include "calendar/birth_time.h"

#include <array>
#include <cstdio>

#include "engine/settings.h"

namespace ziwei::calendar {
namespace {

constexpr std::array<std::string_view, 2> kZiRuleValues = {"按零点换日", "按子初换日"};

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

BirthClock ResolveBirthClock(const BirthClockInput& in) {
  BirthClock b;
  b.clock = in.clock;
  b.standard = in.daylight_saving ? ToChinaStandardTime(in.clock)
                                  : StandardClock{in.clock, DstReading::Standard, {}};
  b.chart_time = b.standard.standard;
  if (in.true_solar_time && in.longitude) {
    b.solar = ToApparentSolarTime(b.standard.standard, *in.longitude);
    b.chart_time = b.solar->time;
  }
  b.hour = CurrentHourBranch(b.chart_time.hour, b.chart_time.minute, b.chart_time.second);
  b.calendar_date = b.chart_time.date;
  if (in.zi_rule == ZiHourRule::AtZiStart && b.chart_time.hour == 23)
    b.calendar_date = DateOfDayNumber(DayNumberOf(b.calendar_date) + 1);
  return b;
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
