// From a clock time and a birthplace to the hour and day of a chart: the
// equation of time, China's daylight saving time, true solar time and the
// 子时 rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "calendar/astronomy.h"
#include "calendar/birth_time.h"
#include "calendar/china_dst.h"
#include "calendar/solar_time.h"

namespace ziwei::calendar {
namespace {

// Meeus, Astronomical Algorithms (1998), example 28.a: 1992 October 13.0 TD,
// E = +13 min 42.6 s.
TEST(EquationOfTime, MeeusExample28a) {
  EXPECT_NEAR(EquationOfTimeMinutes(2448908.5), 13.0 + 42.6 / 60.0, 1.0 / 60.0);
}

// The yearly extremes, as the almanacs print them: about −14 min 15 s near
// 11 February and +16 min 25 s near 3 November; zero near 15 April.
TEST(EquationOfTime, YearlyExtremes) {
  for (int year : {1950, 2000, 2024}) {
    double least = 99, most = -99;
    CivilDate leastDay{}, mostDay{};
    for (int day = 1; day <= 365; ++day) {
      const double jd = CivilToJulianDate(year, 1, 1, 4) + day - 1;  // 12:00 Beijing time
      const double e = EquationOfTimeMinutes(jd);
      const CivilDate d = DateOfDayNumber(DayNumber(jd));
      if (e < least) least = e, leastDay = d;
      if (e > most) most = e, mostDay = d;
    }
    EXPECT_NEAR(least, -(14 + 15 / 60.0), 0.1) << year;
    EXPECT_NEAR(most, 16 + 25 / 60.0, 0.1) << year;
    EXPECT_EQ(leastDay.month, 2) << year;
    EXPECT_NEAR(leastDay.day, 11, 2) << year;
    EXPECT_EQ(mostDay.month, 11) << year;
    EXPECT_NEAR(mostDay.day, 3, 2) << year;
    EXPECT_NEAR(EquationOfTimeMinutes(CivilToJulianDate(year, 4, 15, 4)), 0.0, 0.5) << year;
  }
}

TEST(ClockTime, AddSecondsCrossesDaysMonthsAndYears) {
  const ClockTime newYearsEve{{1999, 12, 31}, 23, 59, 30};
  EXPECT_EQ(AddSeconds(newYearsEve, 45), (ClockTime{{2000, 1, 1}, 0, 0, 15}));
  EXPECT_EQ(AddSeconds(ClockTime{{2000, 3, 1}, 0, 10, 0}, -11 * 60), (ClockTime{{2000, 2, 29}, 23, 59, 0}));
  EXPECT_EQ(SecondsBetween(newYearsEve, AddSeconds(newYearsEve, -100000)), -100000);
}

// The table carried in the program against the tz database on this machine:
// every half hour of 1985–1992, the clock time that Asia/Shanghai shows and
// whether it is daylight time.
TEST(ChinaDst, PeriodsEqualTheTzDatabase) {
  if (!std::filesystem::exists("/usr/share/zoneinfo/Asia/Shanghai")) GTEST_SKIP() << "no tz database";
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  int daylightHalfHours = 0;
  const std::time_t from = 473385600;  // 1985-01-01 00:00 UT
  const std::time_t to = 725846400;    // 1993-01-01 00:00 UT
  for (std::time_t t = from; t < to; t += 1800) {
    std::tm tm{};
    localtime_r(&t, &tm);
    const ClockTime clock{{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
    const DstReading r = ReadChinaDst(clock);
    ASSERT_NE(r, DstReading::Missing) << tm.tm_year + 1900 << "-" << tm.tm_mon + 1 << "-" << tm.tm_mday;
    if (r == DstReading::Repeated) continue;  // shown once in each; both are right
    ASSERT_EQ(r == DstReading::Daylight, tm.tm_isdst > 0)
        << tm.tm_year + 1900 << "-" << tm.tm_mon + 1 << "-" << tm.tm_mday << " " << tm.tm_hour << ":" << tm.tm_min;
    if (tm.tm_isdst > 0) ++daylightHalfHours;
  }
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  // Six summers of about 130–155 days.
  EXPECT_GT(daylightHalfHours, 6 * 130 * 48);
  EXPECT_LT(daylightHalfHours, 6 * 160 * 48);
}

TEST(ChinaDst, PublishedPeriods) {
  // 1986: 4 May – 14 September; 1987–1991: the Sunday from 11 April to the
  // Sunday from 11 September (Asia/Shanghai in the tz database, after the
  // State Council's notices).
  EXPECT_EQ(kChinaDstPeriods.front().year, 1986);
  EXPECT_EQ(kChinaDstPeriods.front().first_month, 5);
  EXPECT_EQ(kChinaDstPeriods.front().first_day, 4);
  EXPECT_EQ(kChinaDstPeriods.front().last_day, 14);
  for (const DstPeriod& p : kChinaDstPeriods) {
    const int firstWeekday = WeekdayOf(DayNumberOf({p.year, p.first_month, p.first_day}));
    const int lastWeekday = WeekdayOf(DayNumberOf({p.year, p.last_month, p.last_day}));
    EXPECT_EQ(firstWeekday, 0) << p.year;  // Sundays
    EXPECT_EQ(lastWeekday, 0) << p.year;
    if (p.year > 1986) {
      EXPECT_EQ(p.first_month, 4);
      EXPECT_GE(p.first_day, 11);
      EXPECT_LE(p.first_day, 17);
      EXPECT_EQ(p.last_month, 9);
      EXPECT_GE(p.last_day, 11);
      EXPECT_LE(p.last_day, 17);
    }
  }
}

TEST(ChinaDst, RepeatedAndMissingHoursCarryANote) {
  const StandardClock missing = ToChinaStandardTime({{1988, 4, 17}, 2, 30, 0});
  EXPECT_EQ(missing.reading, DstReading::Missing);
  EXPECT_EQ(missing.standard, (ClockTime{{1988, 4, 17}, 2, 30, 0}));
  EXPECT_NE(missing.note.find("不存在"), std::string::npos);
  const StandardClock repeated = ToChinaStandardTime({{1988, 9, 11}, 1, 30, 0});
  EXPECT_EQ(repeated.reading, DstReading::Repeated);
  EXPECT_EQ(repeated.standard, (ClockTime{{1988, 9, 11}, 0, 30, 0}));
  EXPECT_NE(repeated.note.find("两次"), std::string::npos);
  const StandardClock summer = ToChinaStandardTime({{1988, 7, 1}, 9, 20, 0});
  EXPECT_EQ(summer.reading, DstReading::Daylight);
  EXPECT_TRUE(summer.note.empty());
  EXPECT_EQ(ToChinaStandardTime({{1992, 7, 1}, 9, 20, 0}).reading, DstReading::Standard);
  EXPECT_EQ(ToChinaStandardTime({{1986, 5, 4}, 1, 59, 0}).reading, DstReading::Standard);
  EXPECT_EQ(ToChinaStandardTime({{1986, 9, 14}, 2, 0, 0}).reading, DstReading::Standard);
}

TEST(ZiHourRule, ValuesAsStored) {
  ZiHourRule r{};
  EXPECT_TRUE(TryParseZiHourRule(" 按子初换日 ", &r));
  EXPECT_EQ(r, ZiHourRule::AtZiStart);
  EXPECT_FALSE(TryParseZiHourRule("晚子时", &r));
  EXPECT_EQ(ParseZiHourRule(""), ZiHourRule::AtMidnight);
  EXPECT_EQ(ZiHourRuleValue(ZiHourRule::AtMidnight), "按零点换日");
}

// Births with their hour branch and lunar date. The lunar dates are fixed by
// festivals the almanacs print: 2000-09-12 中秋 (庚辰年八月十五), 2023-01-22
// 春节 (癸卯年正月初一), 1990-01-27 春节 (庚午年正月初一), 1988-06-18 端午
// (戊辰年五月初五), 2020-05-23 闰四月初一 (庚子). Longitudes: Urumqi 87.6°,
// Harbin 126.6°, Kashgar 76.0°, Beijing 116.4° E. Each hour lies at least
// four minutes inside its branch, well beyond the equation of time's error.
TEST(BirthClock, TableOfBirths) {
  struct Case {
    const char* what;
    ClockTime clock;
    double longitude;
    bool trueSolar;
    ZiHourRule zi;
    Branch hour;
    CivilDate day;       // the calendar day of the chart
    const char* lunar;   // lunar date words
  } cases[] = {
      {"Urumqi, 中秋 09:30 by the clock: 07:24 solar", {{2000, 9, 12}, 9, 30, 0}, 87.6, true, ZiHourRule::AtMidnight,
       Branch::Chen, {2000, 9, 12}, "庚辰(龙)年八月十五"},
      {"Urumqi without true solar time", {{2000, 9, 12}, 9, 30, 0}, 87.6, false, ZiHourRule::AtMidnight, Branch::Si,
       {2000, 9, 12}, "庚辰(龙)年八月十五"},
      {"Harbin, 春节 10:50: 11:05 solar", {{2023, 1, 22}, 10, 50, 0}, 126.6, true, ZiHourRule::AtMidnight,
       Branch::Wu, {2023, 1, 22}, "癸卯(兔)年正月初一"},
      {"Kashgar, 01:30 on 正月初二: 22:21 solar the day before", {{1990, 1, 28}, 1, 30, 0}, 76.0, true,
       ZiHourRule::AtMidnight, Branch::Hai, {1990, 1, 27}, "庚午(马)年正月初一"},
      {"Beijing, DST summer 09:20: 08:20 standard", {{1988, 7, 1}, 9, 20, 0}, 116.4, false, ZiHourRule::AtMidnight,
       Branch::Chen, {1988, 7, 1}, "戊辰(龙)年五月十八"},
      {"23:30 on the eve of 中秋, 按零点换日", {{2000, 9, 11}, 23, 30, 0}, 120.0, false, ZiHourRule::AtMidnight,
       Branch::Zi, {2000, 9, 11}, "庚辰(龙)年八月十四"},
      {"23:30 on the eve of 中秋, 按子初换日", {{2000, 9, 11}, 23, 30, 0}, 120.0, false, ZiHourRule::AtZiStart,
       Branch::Zi, {2000, 9, 12}, "庚辰(龙)年八月十五"},
      {"a leap-month birth", {{2020, 5, 23}, 10, 0, 0}, 120.0, false, ZiHourRule::AtMidnight, Branch::Si,
       {2020, 5, 23}, "庚子(鼠)年闰四月初一"},
  };
  LunarCalendar calendar;
  for (const Case& c : cases) {
    BirthClockInput in;
    in.clock = c.clock;
    in.longitude = c.longitude;
    in.true_solar_time = c.trueSolar;
    in.zi_rule = c.zi;
    const BirthClock b = ResolveBirthClock(in);
    EXPECT_EQ(b.hour, c.hour) << c.what;
    EXPECT_EQ(b.calendar_date, c.day) << c.what;
    const std::optional<BirthCalendar> cal = CalendarOfBirth(calendar, b);
    ASSERT_TRUE(cal) << c.what;
    EXPECT_EQ(cal->lunar_words, c.lunar) << c.what;
    EXPECT_EQ(cal->pillars.day, DayGanZhi(c.day)) << c.what;
    EXPECT_EQ(cal->pillars.hour, HourGanZhi(cal->pillars.day.stem, c.hour)) << c.what;
  }
}

TEST(BirthClock, CaptionShowsTheCorrectedTime) {
  BirthClockInput in;
  in.clock = {{2000, 9, 12}, 9, 30, 0};
  in.longitude = 87.6;
  in.true_solar_time = true;
  const BirthClock b = ResolveBirthClock(in);
  ASSERT_TRUE(b.solar);
  EXPECT_NEAR(b.solar->longitude_minutes, -129.6, 1e-9);
  EXPECT_NEAR(b.solar->equation_minutes, 4.0, 0.5);  // about +4 min in mid-September
  EXPECT_EQ(b.Caption().substr(0, std::string("真太阳时 07:2").size()), "真太阳时 07:2");
  EXPECT_NE(b.Caption().find("（辰时）"), std::string::npos);
  in.true_solar_time = false;
  EXPECT_EQ(ResolveBirthClock(in).Caption(), "");
  in.clock = {{1988, 7, 1}, 9, 20, 0};
  EXPECT_EQ(ResolveBirthClock(in).Caption(), "标准时间 08:20（辰时）");
  in.daylight_saving = false;
  EXPECT_EQ(ResolveBirthClock(in).hour, Branch::Si);
}

}  // namespace
}  // namespace ziwei::calendar
