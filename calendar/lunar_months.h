// Lunar months as runs of days, and a lunar birth date found again from its
// day pillar.
//
// The lunar year Y is the one whose 正月 begins in Gregorian year Y (the
// LunarDate convention of day_table.h); its 冬月 and 腊月 may begin in
// Y + 1. Valid for the calendar's years 1600 … 9998.
#pragma once

#include <map>
#include <optional>

#include "calendar/civil_date.h"
#include "calendar/lunar_year.h"
#include "engine/vocabulary.h"

namespace ziwei::calendar {

inline constexpr int kFirstLunarYear = 1600;
inline constexpr int kLastLunarYear = 9998;

struct LunarMonthSpan {
  int firstDay = 0;  // day number of 初一
  int length = 0;    // 29 or 30
};

// Month `month` (1 正月 … 12 腊月; leap: the 闰 month after it) of lunar year
// `lunarYear`; nullopt when the year has no such month (most years have no
// leap month) or lies outside the calendar's years.
std::optional<LunarMonthSpan> FindLunarMonth(int lunarYear, int month, bool leap = false);

// The same, keeping the lunar years it has computed (each costs the
// astronomy of a whole year), for a caller that asks for many months.
class LunarMonthFinder {
 public:
  std::optional<LunarMonthSpan> Find(int lunarYear, int month, bool leap = false);

 private:
  const LunarYearData& Year(int year);
  std::map<int, LunarYearData> years_;
};

// The civil date of a lunar date; nullopt when the month lacks the day (the
// 30th of a 29-day month) or the month does not exist.
std::optional<CivilDate> SolarDateOfLunar(int lunarYear, int month, bool leap, int day);

// The lunar year number of a pair nearest before or in `year` (甲子 → 1984
// for 2000): the pair's years are 60 apart.
int LunarYearOfPair(StemBranch pair, int year);

// The lunar year a chart's year list shows at `age`: the list starts at the
// chart's year pair (`recordPair`), which is the pair of the birth's lunar
// year, or of the next one for a leap 腊月 counted into the next year.
int ListedLunarYear(StemBranch recordPair, int birthLunarYear, int age);

// The day pillar of day `day` (1 = 初一) of a lunar month.
StemBranch DayPillarIn(const LunarMonthSpan& month, int day);

// A lunar birth found from its day pillar: the latest lunar year not after
// `latestYear` (and not before latestYear − 239, four turns of the sixty
// years, within which the day pillar tells the turns apart) whose pair is
// `yearPair` and whose lunar date month/day falls on a day of pillar
// `dayPillar`. nullopt when none does: the pillars do not belong to that
// lunar date in those years.
struct LunarBirth {
  int lunarYear = 0;
  CivilDate date;
};
std::optional<LunarBirth> FindLunarBirth(StemBranch yearPair, int month, bool leap, int day, StemBranch dayPillar,
                                         int latestYear);

}  // namespace ziwei::calendar
