// Lunar months as runs of days and a birth found again from its day pillar,
// against published dates of the Chinese calendar (新年 and leap months as the
// almanacs give them) and day pillars counted from the 甲子 day 1978-10-29.
#include <gtest/gtest.h>

#include "calendar/lunar_months.h"

namespace ziwei::calendar {
namespace {

StemBranch P(std::string_view two) { return *ParsePair(two); }

TEST(LunarMonths, FirstDaysAndLengths) {
  const struct {
    int year, month;
    bool leap;
    CivilDate first;
    int length;
  } cases[] = {
      {1984, 1, false, {1984, 2, 2}, 0},    // 甲子年正月初一
      {2024, 1, false, {2024, 2, 10}, 29},  // 甲辰年正月: 二月初一 is 2024-03-10
      {2023, 2, false, {2023, 2, 20}, 30},  // 癸卯年二月, then 闰二月
      {2023, 2, true, {2023, 3, 22}, 0},
      {2020, 4, true, {2020, 5, 23}, 0},    // 庚子年闰四月
      {1990, 5, true, {1990, 6, 23}, 0},    // 庚午年闰五月
      {2033, 11, true, {2033, 12, 22}, 0},  // 癸丑年闰十一月
      {2033, 12, false, {2034, 1, 20}, 0},  // its 腊月 begins in the next Gregorian year
      {1983, 12, false, {1984, 1, 3}, 0},   // 癸亥年腊月
  };
  for (const auto& k : cases) {
    const auto span = FindLunarMonth(k.year, k.month, k.leap);
    ASSERT_TRUE(span) << k.year << " " << k.month << (k.leap ? " 闰" : "");
    EXPECT_EQ(DateOfDayNumber(span->firstDay), k.first) << k.year << " " << k.month;
    EXPECT_TRUE(span->length == 29 || span->length == 30);
    if (k.length) {
      EXPECT_EQ(span->length, k.length) << k.year << " " << k.month;
    }
  }
  // No leap month there, or outside the calendar's years.
  EXPECT_FALSE(FindLunarMonth(2024, 3, true));
  EXPECT_FALSE(FindLunarMonth(1599, 1));
  EXPECT_FALSE(FindLunarMonth(2024, 13));
}

TEST(LunarMonths, DatesOfLunarDays) {
  EXPECT_EQ(SolarDateOfLunar(1990, 5, true, 23), (CivilDate{1990, 7, 15}));
  EXPECT_EQ(SolarDateOfLunar(2024, 1, false, 29), (CivilDate{2024, 3, 9}));
  EXPECT_FALSE(SolarDateOfLunar(2024, 1, false, 30));  // 甲辰年正月 has 29 days
}

TEST(LunarMonths, TheYearOfAPair) {
  EXPECT_EQ(LunarYearOfPair(P("甲子"), 2000), 1984);
  EXPECT_EQ(LunarYearOfPair(P("甲子"), 1984), 1984);
  EXPECT_EQ(LunarYearOfPair(P("癸亥"), 2000), 1983);
  EXPECT_EQ(LunarYearOfPair(P("乙丑"), 1984), 1925);
}

TEST(LunarMonths, ABirthFoundAgainFromItsDayPillar) {
  // 甲子年正月初一 fell on a 丙寅 day in 1984 and on a 甲寅 day in 1924.
  const auto b1984 = FindLunarBirth(P("甲子"), 1, false, 1, P("丙寅"), 2026);
  ASSERT_TRUE(b1984);
  EXPECT_EQ(b1984->lunarYear, 1984);
  EXPECT_EQ(b1984->date, (CivilDate{1984, 2, 2}));
  const auto b1924 = FindLunarBirth(P("甲子"), 1, false, 1, P("甲寅"), 2026);
  ASSERT_TRUE(b1924);
  EXPECT_EQ(b1924->date, (CivilDate{1924, 2, 5}));
  // 庚午年闰五月廿三, a 辛巳 day: 1990-07-15.
  const auto leap = FindLunarBirth(P("庚午"), 5, true, 23, P("辛巳"), 2026);
  ASSERT_TRUE(leap);
  EXPECT_EQ(leap->date, (CivilDate{1990, 7, 15}));
  // A pillar no year of the window gives, and a later year than allowed.
  EXPECT_FALSE(FindLunarBirth(P("甲子"), 1, false, 1, P("乙丑"), 2026));
  EXPECT_EQ(FindLunarBirth(P("甲子"), 1, false, 1, P("丙寅"), 1984)->lunarYear, 1984);
  const auto before = FindLunarBirth(P("甲子"), 1, false, 1, P("丙寅"), 1983);
  EXPECT_TRUE(!before || before->lunarYear <= 1983);
}

}  // namespace
}  // namespace ziwei::calendar
