#include "calendar/lunar_months.h"

#include <limits>

#include "calendar/lunar_year.h"
#include "calendar/pillars.h"

namespace ziwei::calendar {
namespace {

// The month of that number in a year's list of month starts, beginning in
// [from, before) (day numbers); its length from the next start.
std::optional<LunarMonthSpan> FindIn(const LunarYearData& data, MonthNumber number, int from, int before) {
  for (std::size_t i = 0; i < data.months.size(); ++i) {
    const MonthStart& m = data.months[i];
    if (m.day < from || m.day >= before || !(m.number == number)) continue;
    const int next = i + 1 < data.months.size() ? data.months[i + 1].day : data.next_month_start;
    return LunarMonthSpan{m.day, next - m.day};
  }
  return std::nullopt;
}

}  // namespace

std::optional<LunarMonthSpan> FindLunarMonth(int lunarYear, int month, bool leap) {
  return LunarMonthFinder().Find(lunarYear, month, leap);
}

const LunarYearData& LunarMonthFinder::Year(int year) {
  auto it = years_.find(year);
  if (it == years_.end()) it = years_.emplace(year, ComputeLunarYear(year)).first;
  return it->second;
}

std::optional<LunarMonthSpan> LunarMonthFinder::Find(int lunarYear, int month, bool leap) {
  if (lunarYear < kFirstLunarYear || lunarYear > kLastLunarYear || month < 1 || month > 12) return std::nullopt;
  const MonthNumber number{month, leap};
  const LunarYearData& here = Year(lunarYear);
  const int first = here.FirstMonthDay();
  if (auto span = FindIn(here, number, first, std::numeric_limits<int>::max())) return span;
  // 冬月 and 腊月 (or a leap month near them) may begin in the next
  // Gregorian year, before that year's 正月.
  const LunarYearData& next = Year(lunarYear + 1);
  return FindIn(next, number, std::numeric_limits<int>::min(), next.FirstMonthDay());
}

std::optional<CivilDate> SolarDateOfLunar(int lunarYear, int month, bool leap, int day) {
  const auto span = FindLunarMonth(lunarYear, month, leap);
  if (!span || day < 1 || day > span->length) return std::nullopt;
  return DateOfDayNumber(span->firstDay + day - 1);
}

int LunarYearOfPair(StemBranch pair, int year) {
  // 1984 is a 甲子 year.
  const auto n = SixtyIndex(pair.stem, pair.branch);
  const int offset = ((year - 1984 - (n ? *n - 1 : 0)) % 60 + 60) % 60;
  return year - offset;
}

std::optional<LunarBirth> FindLunarBirth(StemBranch yearPair, int month, bool leap, int day, StemBranch dayPillar,
                                         int latestYear) {
  for (int y = LunarYearOfPair(yearPair, latestYear); y > latestYear - 240 && y >= kFirstLunarYear; y -= 60) {
    const auto date = SolarDateOfLunar(y, month, leap, day);
    if (date && DayGanZhi(*date) == dayPillar) return LunarBirth{y, *date};
  }
  return std::nullopt;
}

}  // namespace ziwei::calendar
