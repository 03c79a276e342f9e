// From a clock time and a birthplace to the hour and day of a chart: the
// equation of time, each zone's clock from the tz database, true solar time,
// the hour-boundary warning and the 子时 rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "calendar/astronomy.h"
#include "calendar/birth_time.h"
#include "calendar/time_zone.h"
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

// The zone library against the C library's clock, which reads the same tz
// database on its own: at instants spread over 1930–1995 (an odd step, so
// every hour of the day comes round), each zone's offset and summer time,
// and the clock time the C library shows read back to that offset.
TEST(TimeZones, EqualTheSystemClock) {
  if (!std::filesystem::exists("/usr/share/zoneinfo/Asia/Shanghai")) GTEST_SKIP() << "no tz database";
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  for (const char* zone : {"Asia/Shanghai", "Asia/Hong_Kong", "Asia/Taipei", "Asia/Macau", "Asia/Urumqi",
                           "Asia/Singapore", "America/New_York", "Europe/London"}) {
    setenv("TZ", zone, 1);
    tzset();
    int daylight = 0;
    const std::time_t from = -1262304000;  // 1930-01-01 00:00 UT
    const std::time_t to = 820454400;      // 1996-01-01 00:00 UT
    for (std::time_t t = from; t < to; t += 9990) {
      std::tm tm{};
      localtime_r(&t, &tm);
      const ClockTime local{{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
      std::tm utm{};
      gmtime_r(&t, &utm);
      const ClockTime utc{{utm.tm_year + 1900, utm.tm_mon + 1, utm.tm_mday}, utm.tm_hour, utm.tm_min, utm.tm_sec};
      const std::optional<ZoneOffset> at = ZoneOffsetAtUtc(zone, utc);
      ASSERT_TRUE(at) << zone;
      ASSERT_EQ(at->utc_seconds, tm.tm_gmtoff) << zone << " " << t;
      ASSERT_EQ(at->daylight, tm.tm_isdst > 0) << zone << " " << t;
      const std::optional<ZoneClock> read = ReadZoneClock(zone, local);
      ASSERT_TRUE(read) << zone;
      ASSERT_NE(read->fit, ClockFit::Missing) << zone << " " << t;
      if (read->fit == ClockFit::Unique) {
        ASSERT_EQ(read->before, *at) << zone << " " << t;
      } else {
        ASSERT_TRUE(read->before.utc_seconds == tm.tm_gmtoff || read->after.utc_seconds == tm.tm_gmtoff) << zone;
      }
      daylight += at->daylight;
    }
    // Every zone here but Singapore's and Urumqi's kept summer time in those years.
    if (std::string_view(zone) != "Asia/Singapore" && std::string_view(zone) != "Asia/Urumqi") {
      EXPECT_GT(daylight, 0) << zone;
    }
  }
  if (old) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

// Births read with their place's clock. Offsets as `zdump -v` prints them
// for each zone and year (tzdata 2025b): Taipei kept no summer time in 1988
// (gmtoff=28800) and kept it in 1974 (CDT, 32400, 1 April – 30 September);
// Hong Kong 1970 HKST 32400 from 19 April; Shanghai 1946 CDT 32400 from 15
// May; Singapore +0730 (27000) until 1981-12-31; New York 1990 EDT −14400
// from 1 April 02:00 (the clock went to 03:00) to 28 October 02:00 (back to
// 01:00); London 1990 BST 3600. 本地平时 at Beijing's 116.4053° E is
// UTC+7:45:37.
TEST(TimeZones, BirthsAgainstTheTzDatabase) {
  struct Case {
    const char* what;
    const char* zone;
    ClockTime clock;
    std::optional<double> longitude;
    bool trueSolar;
    ClockChoice choice;
    int offset;        // the UTC offset the clock is read with, seconds
    ClockFit fit;
    Branch hour;
    CivilDate day;     // the calendar day of the chart
  } cases[] = {
      {"Taipei 1988 summer: no summer time", "Asia/Taipei", {{1988, 7, 1}, 9, 20, 0}, 121.56, false,
       ClockChoice::Before, 28800, ClockFit::Unique, Branch::Si, {1988, 7, 1}},
      {"Taipei 1974 summer: summer time", "Asia/Taipei", {{1974, 7, 1}, 9, 20, 0}, 121.56, false,
       ClockChoice::Before, 32400, ClockFit::Unique, Branch::Chen, {1974, 7, 1}},
      {"Hong Kong 1970-07-01 00:30: 23:30 standard the day before", "Asia/Hong_Kong", {{1970, 7, 1}, 0, 30, 0},
       114.17, false, ClockChoice::Before, 32400, ClockFit::Unique, Branch::Zi, {1970, 6, 30}},
      {"Shanghai 1946 summer", "Asia/Shanghai", {{1946, 7, 1}, 9, 20, 0}, 121.47, false, ClockChoice::Before, 32400,
       ClockFit::Unique, Branch::Chen, {1946, 7, 1}},
      {"Singapore 1981, UTC+7:30, true solar time 11:2x", "Asia/Singapore", {{1981, 7, 1}, 12, 0, 0}, 103.85, true,
       ClockChoice::Before, 27000, ClockFit::Unique, Branch::Wu, {1981, 7, 1}},
      {"New York 1990-07-01 12:30, true solar time 11:3x", "America/New_York", {{1990, 7, 1}, 12, 30, 0}, -74.0,
       true, ClockChoice::Before, -14400, ClockFit::Unique, Branch::Wu, {1990, 7, 1}},
      {"London 1990 summer 13:30: 12:30 standard", "Europe/London", {{1990, 7, 1}, 13, 30, 0}, -0.13, false,
       ClockChoice::Before, 3600, ClockFit::Unique, Branch::Wu, {1990, 7, 1}},
      {"New York gap 02:30, read before the change", "America/New_York", {{1990, 4, 1}, 2, 30, 0}, -74.0, false,
       ClockChoice::Before, -18000, ClockFit::Missing, Branch::Chou, {1990, 4, 1}},
      {"New York gap 02:30, read after the change", "America/New_York", {{1990, 4, 1}, 2, 30, 0}, -74.0, false,
       ClockChoice::After, -14400, ClockFit::Missing, Branch::Chou, {1990, 4, 1}},
      {"New York repeated 01:30, first showing", "America/New_York", {{1990, 10, 28}, 1, 30, 0}, -74.0, false,
       ClockChoice::Before, -14400, ClockFit::Repeated, Branch::Zi, {1990, 10, 28}},
      {"New York repeated 01:30, second showing", "America/New_York", {{1990, 10, 28}, 1, 30, 0}, -74.0, false,
       ClockChoice::After, -18000, ClockFit::Repeated, Branch::Chou, {1990, 10, 28}},
      {"Beijing mean time 1910, true solar time", "本地平时", {{1910, 5, 1}, 11, 5, 0}, 116.4053, true,
       ClockChoice::Before, 27937, ClockFit::Unique, Branch::Wu, {1910, 5, 1}},
      {"the same clock read as UTC+8", "Asia/Shanghai", {{1910, 5, 1}, 11, 5, 0}, 116.4053, true,
       ClockChoice::Before, 28800, ClockFit::Unique, Branch::Si, {1910, 5, 1}},
      {"Kashgar in Xinjiang time, true solar time", "Asia/Urumqi", {{1990, 1, 28}, 1, 30, 0}, 75.99, true,
       ClockChoice::Before, 21600, ClockFit::Unique, Branch::Zi, {1990, 1, 28}},
  };
  for (const Case& c : cases) {
    BirthClockInput in;
    in.clock = c.clock;
    in.zone = c.zone;
    in.longitude = c.longitude;
    in.true_solar_time = c.trueSolar;
    in.choice = c.choice;
    const BirthClock b = ResolveBirthClock(in);
    EXPECT_EQ(b.zone, c.zone) << c.what;
    EXPECT_EQ(b.offset.utc_seconds, c.offset) << c.what;
    EXPECT_EQ(b.readings.fit, c.fit) << c.what;
    EXPECT_EQ(b.hour, c.hour) << c.what;
    EXPECT_EQ(b.calendar_date, c.day) << c.what;
    EXPECT_EQ(b.utc, AddSeconds(c.clock, -c.offset)) << c.what;
    EXPECT_EQ(b.standard.note.empty(), c.fit == ClockFit::Unique) << c.what;
  }
}

// China's summer time of 1986–1991 as the tz database keeps it: 1986 from 4
// May to 14 September, then from the Sunday of 11–17 April to the Sunday of
// 11–17 September; the clock went from 02:00 to 03:00 and back from 02:00
// to 01:00 (Asia/Shanghai, after the State Council's notices).
TEST(TimeZones, ChinaSummerTimeOf1986To1991) {
  int years = 0;
  for (int year = 1986; year <= 1991; ++year) {
    std::optional<CivilDate> skipped, repeated;
    for (int day = DayNumberOf({year, 1, 1}); day < DayNumberOf({year + 1, 1, 1}); ++day) {
      const CivilDate d = DateOfDayNumber(day);
      if (ReadZoneClock(kBeijingTimeZone, {d, 2, 30, 0})->fit == ClockFit::Missing) skipped = d;
      if (ReadZoneClock(kBeijingTimeZone, {d, 1, 30, 0})->fit == ClockFit::Repeated) repeated = d;
    }
    ASSERT_TRUE(skipped && repeated) << year;
    EXPECT_EQ(WeekdayOf(DayNumberOf(*skipped)), 0) << year;
    EXPECT_EQ(WeekdayOf(DayNumberOf(*repeated)), 0) << year;
    if (year == 1986) {
      EXPECT_EQ(*skipped, (CivilDate{1986, 5, 4}));
      EXPECT_EQ(*repeated, (CivilDate{1986, 9, 14}));
    } else {
      EXPECT_EQ(skipped->month, 4) << year;
      EXPECT_GE(skipped->day, 11) << year;
      EXPECT_LE(skipped->day, 17) << year;
      EXPECT_EQ(repeated->month, 9) << year;
      EXPECT_GE(repeated->day, 11) << year;
      EXPECT_LE(repeated->day, 17) << year;
    }
    ++years;
  }
  EXPECT_EQ(years, 6);
  for (const ClockTime& standard : {ClockTime{{1992, 7, 1}, 9, 20, 0}, ClockTime{{1986, 5, 4}, 1, 59, 0},
                                    ClockTime{{1986, 9, 14}, 2, 0, 0}, ClockTime{{1985, 7, 1}, 9, 20, 0}}) {
    const auto z = ReadZoneClock(kBeijingTimeZone, standard);
    EXPECT_EQ(z->fit, ClockFit::Unique);
    EXPECT_FALSE(z->before.daylight);
  }
}

TEST(TimeZones, RepeatedAndMissingHoursCarryANote) {
  BirthClockInput in;
  in.clock = {{1988, 4, 17}, 2, 30, 0};
  const BirthClock missing = ResolveBirthClock(in);
  EXPECT_EQ(missing.standard.reading, DstReading::Missing);
  EXPECT_EQ(missing.standard.standard, (ClockTime{{1988, 4, 17}, 2, 30, 0}));
  EXPECT_NE(missing.standard.note.find("不存在"), std::string::npos);
  in.clock = {{1988, 9, 11}, 1, 30, 0};
  const BirthClock repeated = ResolveBirthClock(in);
  EXPECT_EQ(repeated.standard.reading, DstReading::Repeated);
  EXPECT_EQ(repeated.standard.standard, (ClockTime{{1988, 9, 11}, 0, 30, 0}));
  EXPECT_NE(repeated.standard.note.find("两次"), std::string::npos);
  EXPECT_NE(repeated.standard.note.find("第一次"), std::string::npos);
  in.choice = ClockChoice::After;
  const BirthClock second = ResolveBirthClock(in);
  EXPECT_EQ(second.standard.standard, (ClockTime{{1988, 9, 11}, 1, 30, 0}));
  EXPECT_NE(second.standard.note.find("第二次"), std::string::npos);
  in.clock = {{1988, 7, 1}, 9, 20, 0};
  const BirthClock summer = ResolveBirthClock(in);
  EXPECT_EQ(summer.standard.reading, DstReading::Daylight);
  EXPECT_TRUE(summer.standard.note.empty());
  // Summer time ignored: the clock as it stands, with no gap to note.
  in.daylight_saving = false;
  in.clock = {{1988, 4, 17}, 2, 30, 0};
  const BirthClock plain = ResolveBirthClock(in);
  EXPECT_EQ(plain.standard.reading, DstReading::Standard);
  EXPECT_TRUE(plain.standard.note.empty());
  // A change that was no summer time stays a change: Singapore's clocks went
  // from 23:30 on 31 December 1981 to 00:00.
  in.zone = "Asia/Singapore";
  in.clock = {{1981, 12, 31}, 23, 45, 0};
  EXPECT_EQ(ResolveBirthClock(in).standard.reading, DstReading::Missing);
}

TEST(TimeZones, NamesOffsetsAndLongitudes) {
  EXPECT_TRUE(IsKnownTimeZone("Asia/Taipei"));
  EXPECT_TRUE(IsKnownTimeZone(kLocalMeanTimeZone));
  for (const char* bad : {"", "Mars/Base", "../../etc/passwd", "asia/taipei"}) EXPECT_FALSE(IsKnownTimeZone(bad)) << bad;
  EXPECT_EQ(UtcOffsetText(28800), "+08:00");
  EXPECT_EQ(UtcOffsetText(-14400), "-04:00");
  EXPECT_EQ(UtcOffsetText(27000), "+07:30");
  EXPECT_EQ(UtcOffsetText(29143), "+08:05:43");
  const ClockTime when{{1990, 7, 1}, 12, 0, 0};
  EXPECT_TRUE(LongitudeFitsZone("America/New_York", -74.0, when));
  EXPECT_FALSE(LongitudeFitsZone("America/New_York", 74.0, when));  // the sign forgotten
  EXPECT_FALSE(LongitudeFitsZone("America/New_York", 120.0, when));
  EXPECT_TRUE(LongitudeFitsZone("Asia/Shanghai", 73.5, when));      // China's one zone
  EXPECT_TRUE(LongitudeFitsZone("Pacific/Kiritimati", -157.4, when));  // across the date line
  EXPECT_TRUE(LongitudeFitsZone(kLocalMeanTimeZone, -74.0, when));
  // An unknown zone is read as Beijing time.
  BirthClockInput in;
  in.zone = "Mars/Base";
  in.clock = when;
  EXPECT_EQ(ResolveBirthClock(in).zone, kBeijingTimeZone);
}

// The 节 warning: within a day of a sectional term, where the month pillar
// changes. 1990's 立春 fell on 4 February at 10:14 Beijing time (the
// almanacs' 1990年2月4日10时14分).
TEST(MonthTerm, WarnsWithinADayOfAJie) {
  struct Case { ClockTime utc; const char* start; } cases[] = {
      {{{1990, 2, 3}, 21, 0, 0}, "节气临界：距立春交节 5 小时（1990-02-04 10:14 北京时间）"},
      {{{1990, 2, 5}, 0, 0, 0}, "节气临界：过立春交节 22 小时（1990-02-04 10:14 北京时间）"},
      {{{1990, 2, 6}, 12, 0, 0}, ""},
      {{{1990, 2, 19}, 2, 14, 0}, ""},  // 雨水 is a principal term: no month change
  };
  for (const Case& c : cases) {
    const std::string w = MonthTermWarning(c.utc);
    EXPECT_EQ(w.substr(0, std::string(c.start).size()), c.start) << c.utc.date.day << " " << w;
    EXPECT_EQ(w.empty(), std::string(c.start).empty()) << w;
  }
}

// The hour-branch boundary warning: within the set minutes of an odd hour.
TEST(HourBoundary, WarnsNearTheEdgeOfABranch) {
  struct Case { ClockTime t; int minutes; const char* warning; } cases[] = {
      {{{2000, 1, 1}, 12, 54, 0}, 10, "临界：距未时 6 分钟"},
      {{{2000, 1, 1}, 13, 4, 0}, 10, "临界：距午时 4 分钟"},
      {{{2000, 1, 1}, 22, 59, 30}, 10, "临界：距子时 1 分钟"},
      {{{2000, 1, 1}, 23, 0, 0}, 10, "临界：距亥时 0 分钟"},
      {{{2000, 1, 1}, 0, 55, 0}, 10, "临界：距丑时 5 分钟"},
      {{{2000, 1, 1}, 12, 49, 0}, 10, ""},
      {{{2000, 1, 1}, 12, 0, 0}, 60, "临界：距未时 60 分钟"},
      {{{2000, 1, 1}, 12, 54, 0}, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HourBoundaryWarning(c.t, c.minutes), c.warning) << c.t.hour << ":" << c.t.minute;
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
