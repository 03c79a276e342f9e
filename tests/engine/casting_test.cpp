#include <gtest/gtest.h>

#include "engine/base_chart.h"
#include "engine/casting.h"
#include "engine/completion.h"
#include "engine/luck.h"
#include "engine/overlay_lookups.h"
#include "tests/engine/chart_test_util.h"

namespace ziwei {
namespace {

using testing::Pair;
using testing::PalaceOf;

EntryInput Entry(const char* pair, int month, int day, int hour, bool leap, Sex sex = Sex::Male) {
  EntryInput in;
  in.sex = sex;
  in.birth = BirthData{Pair(pair), month, day, hour, leap};
  return in;
}

std::string LibraryLine(const std::string& name, const char* sex, const char* birth, const char* leap,
                        const char* pillars = "未知年未知月未知日未知时") {
  return "命例" + text::PadRight(name, 10) + sex + text::PadRight(birth, 14) + leap + text::PadRight("天机太阴在寅", 6) +
         "2012年12月24日09时05分33秒" + pillars;
}

TEST(CheckBirthData, SystemMessagesInOrder) {
  struct Case {
    BirthData birth;
    const char* want;
  } cases[] = {
      {{Pair("甲子"), 1, 1, 1, false}, ""},
      {{Pair("乙丑"), 4, 30, 12, true}, ""},
      {{{Stem::Jia, Branch::Chou}, 1, 1, 1, false}, "不存在  甲丑  年！"},
      {{Pair("甲子"), 1, 1, 1, true}, "有没有搞错，没有闰正月啊！请重新输入！"},
      // Leap 正月 is refused before the pair, as 排盘 checks it first.
      {{{Stem::Jia, Branch::Chou}, 1, 1, 1, true}, "有没有搞错，没有闰正月啊！请重新输入！"},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckBirthData(c.birth), c.want);
  EXPECT_NE(CheckBirthData({Pair("甲子"), 13, 1, 1, false}), "");
  EXPECT_NE(CheckBirthData({Pair("甲子"), 0, 1, 1, false}), "");
  EXPECT_NE(CheckBirthData({Pair("甲子"), 1, 31, 1, false}), "");
  EXPECT_NE(CheckBirthData({Pair("甲子"), 1, 1, 13, false}), "");
}

TEST(ParseBirthText, StoredForms) {
  const auto plain = ParseBirthText("甲子年正月初一日子时");
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(*plain, (BirthData{Pair("甲子"), 1, 1, 1, false}));
  const auto leap = ParseBirthText("甲子年闰四月初一日子时");
  ASSERT_TRUE(leap.ok());
  EXPECT_EQ(*leap, (BirthData{Pair("甲子"), 4, 1, 1, true}));
  const auto padded = ParseBirthText("癸亥年腊月卅十日亥时 ");
  ASSERT_TRUE(padded.ok());
  EXPECT_EQ(*padded, (BirthData{Pair("癸亥"), 12, 30, 12, false}));
  EXPECT_EQ(ParseBirthText("壬辰年三月廿十日午时")->day, 20);
  // Round trip of every composed text.
  for (int m = 1; m <= 12; ++m)
    for (int d = 1; d <= 30; d += 7) {
      const BirthData b{Pair("庚申"), m, d, (m + d) % 12 + 1, m > 1};
      EXPECT_EQ(*ParseBirthText(ComposeBirthText(b)), b);
    }
}

TEST(ParseBirthText, MalformedTextsGiveAMessage) {
  const char* bad[] = {
      "",
      "甲子",
      "甲子年十三月初一日子时",
      "甲子年正月二十日子时",  // 二十 is not a day name (廿十 is)
      "甲子年正月初一日X时",
      "XY年正月初一日子时",
      "甲子年闰月初一日子时",
  };
  for (const char* t : bad) {
    const auto r = ParseBirthText(t);
    EXPECT_FALSE(r.ok()) << t;
    EXPECT_FALSE(r.error().empty()) << t;
  }
  EXPECT_EQ(ParseBirthText("甲丑年正月初一日子时").error(), "不存在  甲丑  年！");
}

TEST(ParseInputs, NumbersNamesAndMessages) {
  EXPECT_EQ(*ParseMonthInput("1"), 1);
  EXPECT_EQ(*ParseMonthInput("正"), 1);
  EXPECT_EQ(*ParseMonthInput("腊月"), 12);
  EXPECT_EQ(*ParseMonthInput("冬"), 11);
  EXPECT_FALSE(ParseMonthInput("0").ok());
  EXPECT_FALSE(ParseMonthInput("13").ok());
  EXPECT_FALSE(ParseMonthInput("1x").ok());
  EXPECT_EQ(*ParseDayInput("30"), 30);
  EXPECT_EQ(*ParseDayInput("廿十"), 20);
  EXPECT_FALSE(ParseDayInput("31").ok());
  EXPECT_EQ(*ParseDayInput("二十"), 20);  // typed as usually written; stored as 廿十
  EXPECT_EQ(*ParseDayInput("三十"), 30);
  EXPECT_FALSE(ParseDayInput("四十").ok());
  EXPECT_FALSE(ParseDayInput("十二十").ok());
  EXPECT_EQ(*ParseHourInput("亥"), 12);
  EXPECT_EQ(*ParseHourInput("子时"), 1);
  EXPECT_FALSE(ParseHourInput("甲").ok());
  EXPECT_EQ(*ParseSexInput("女"), Sex::Female);
  EXPECT_FALSE(ParseSexInput("M").ok());
  EXPECT_EQ(ParseYearInput("甲丑").error(), "不存在  甲丑  年！");
  EXPECT_FALSE(ParseYearInput("甲").ok());
  EXPECT_FALSE(ParseYearInput("子甲").ok());
  EXPECT_EQ(PairName(*ParseYearInput("癸亥")), "癸亥");
}

TEST(CastFromEntry, RecordFieldsAtTheirWidths) {
  ChartState st;
  EntryInput in = Entry("甲子", 1, 1, 1, false);
  in.category = "家人";
  ASSERT_TRUE(CastFromEntry(st, in));
  EXPECT_EQ(st.record.Category, "家人");
  EXPECT_EQ(st.record.Name.view(), "无名氏       ");
  EXPECT_EQ(st.record.Sex, "男");
  EXPECT_EQ(st.record.LeapFlag, "否");
  EXPECT_EQ(st.record.PillarsText, kUnknownPillars);
  EXPECT_EQ(st.record.LifeStarText, "天机太阴在寅");
  in.name = "一二三四五六七八九十十一";
  in.pillarsText = "甲子年丙寅月甲子日甲子时";
  CastFromEntry(st, in);
  EXPECT_EQ(st.record.Name.view(), "一二三四五六七八九十");
  EXPECT_EQ(st.record.PillarsText, "甲子年丙寅月甲子日甲子时");
  in.name = "  ";  // a name of blanks is stored as blanks
  CastFromEntry(st, in);
  EXPECT_EQ(st.record.Name.view(), "          ");
}

TEST(PlaceholderName, NumberedFromTheSecondOn) {
  EXPECT_EQ(PlaceholderName(1), "无名氏");
  EXPECT_EQ(PlaceholderName(2), "无名氏2");
  EXPECT_EQ(PlaceholderName(12), "无名氏12");
  const struct {
    const char* name;
    bool placeholder;
  } cases[] = {
      {"无名氏", true},   {"无名氏2", true},  {"无名氏10", true}, {"无名氏1", false}, {"无名氏0", false},
      {"无名氏02", false}, {"无名氏2a", false}, {"無名氏", false}, {"无名", false},    {"张无名氏", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlaceholderName(c.name), c.placeholder) << c.name;
}

TEST(CastFromEntry, LeapMonths) {
  struct Case {
    const char* what;
    const char* pair;
    int month;
    const char* birthText;
    const char* yearPair;
    int placing;
    const char* yinYangSex;
  } cases[] = {
      {"闰四月", "甲子", 4, "甲子年闰四月初一日子时", "甲子", 5, "阳男"},
      {"闰冬月", "甲子", 11, "甲子年闰冬月初一日子时", "甲子", 12, "阳男"},
      {"闰腊月 of 癸亥: the next year, 癸 for the class", "癸亥", 12, "癸亥年闰腊月初一日子时", "甲子", 1, "阴男"},
  };
  for (const auto& c : cases) {
    ChartState st;
    ASSERT_TRUE(CastFromEntry(st, Entry(c.pair, c.month, 1, 1, true))) << c.what;
    EXPECT_EQ(st.record.BirthText.Trimmed(), c.birthText) << c.what;
    EXPECT_EQ(st.record.LeapFlag, "是") << c.what;
    EXPECT_EQ(st.record.YearPair, c.yearPair) << c.what;
    EXPECT_EQ(st.record.Month, c.placing) << c.what;
    EXPECT_EQ(st.record.YinYangSex, c.yinYangSex) << c.what;
  }
  // The leap 腊月 of 癸亥 places from 甲子: palace stems of a 甲 year, decades
  // backward for 阴男.
  ChartState st;
  CastFromEntry(st, Entry("癸亥", 12, 1, 1, true));
  EXPECT_EQ(st.record.PalaceStems, BuildPalaceStems(Stem::Jia));
  EXPECT_FALSE(st.placed.decadesForward);
  // A leap month gives the same placements as the following ordinary month.
  ChartState leap4, month5;
  CastFromEntry(leap4, Entry("丙寅", 4, 9, 6, true));
  CastFromEntry(month5, Entry("丙寅", 5, 9, 6, false));
  EXPECT_EQ(leap4.record.DecadeAges, month5.record.DecadeAges);
  for (Palace p = 1; p <= 12; ++p) EXPECT_EQ(leap4.PalaceMajorStars[p], month5.PalaceMajorStars[p]);
}

TEST(CastFromLibraryRow, ParsesTheStoredLine) {
  ChartState st;
  st.record.Category = "研究";
  const std::string line = LibraryLine("张三", "女", "甲子年闰四月初一日子时", "是", "甲子年己巳月甲子日甲子时");
  ASSERT_EQ(text::Length(line), 66u);
  ASSERT_TRUE(CastFromLibraryRow(st, line));
  EXPECT_EQ(st.record.Category, "研究");  // kept
  EXPECT_EQ(st.record.Name.view(), "张三        ");
  EXPECT_EQ(st.record.Sex, "女");
  EXPECT_EQ(st.record.BirthText.view(), "甲子年闰四月初一日子时   ");
  EXPECT_EQ(st.record.LeapFlag, "是");
  EXPECT_EQ(st.record.Month, 5);
  EXPECT_EQ(st.record.YinYangSex, "阳女");
  EXPECT_EQ(st.record.PillarsText, "甲子年己巳月甲子日甲子时");
  // The same as the entry window's cast of those data.
  ChartState entry;
  CastFromEntry(entry, Entry("甲子", 4, 1, 1, true, Sex::Female));
  EXPECT_EQ(st.record.LifeStarText, entry.record.LifeStarText);
  EXPECT_EQ(st.record.DecadeAges, entry.record.DecadeAges);
}

TEST(CastFromLibraryRow, MalformedRowCastsNothing) {
  ChartState st;
  ASSERT_TRUE(CastFromEntry(st, Entry("丙寅", 3, 3, 3, false)));
  const ChartState before = st;
  const std::string rows[] = {
      LibraryLine("李四", "男", "甲丑年正月初一日子时", "否"),
      LibraryLine("李四", "男", "甲子年正月二十日子时", "否"),
      "命例李四",
      "",
  };
  for (const auto& row : rows) {
    const Status s = CastFromLibraryRow(st, row);
    EXPECT_FALSE(s.ok()) << row;
    EXPECT_FALSE(s.error.empty());
    EXPECT_EQ(st.record.BirthText, before.record.BirthText);
    EXPECT_EQ(st.record.Name, before.record.Name);
    EXPECT_EQ(st.record.LifePalace, before.record.LifePalace);
  }
}

TEST(ChartWindow, LoadKeepsYinYangSexAndCompletes) {
  ChartState st;
  CastFromEntry(st, Entry("癸亥", 12, 1, 1, true));
  EngineSettings settings;
  settings.gengSiHua = GengSiHua::YangWuYinTong;
  ASSERT_TRUE(LoadChartWindow(st, settings));
  EXPECT_EQ(st.record.YinYangSex, "阴男");  // not recomputed from 甲子
  EXPECT_EQ(st.SiHuaTable[7].view(), "太阳武曲太阴天同");
  EXPECT_TRUE(st.placed.minorsPlaced);
  EXPECT_FALSE(st.PalaceStars[st.record.LuCunPalace].empty());
}

TEST(ChartWindow, HourButtonsStopAtZiAndHai) {
  ChartState st;
  CastFromEntry(st, Entry("甲子", 1, 1, 1, false));
  LoadChartWindow(st, {});
  EXPECT_FALSE(StepChartHour(st, -1, {}));
  EXPECT_EQ(st.record.Hour, 1);
  ASSERT_TRUE(StepChartHour(st, +1, {}));
  EXPECT_EQ(st.record.Hour, 2);
  EXPECT_EQ(st.record.LifePalace, PalaceOf("丑"));
  EXPECT_EQ(st.record.BirthText.Trimmed(), "甲子年正月初一日子时");  // unchanged
  st.record.Hour = 12;
  EXPECT_FALSE(StepChartHour(st, +1, {}));
  EXPECT_EQ(st.record.Hour, 12);
}

TEST(CastExample, FromBirthCode) {
  ChartState st;
  st.record.Category = "朋友";
  st.record.PillarsText = "x";
  ASSERT_TRUE(CastExample(st, "例一", "女乙丑年三月十五日午时", {}));
  EXPECT_EQ(st.record.Name.Trimmed(), "例一");
  EXPECT_EQ(st.record.Sex, "女");
  EXPECT_EQ(st.record.YinYangSex, "阴女");
  EXPECT_EQ(st.record.BirthText.Trimmed(), "乙丑年三月十五日午时");
  EXPECT_EQ(st.record.Category, "朋友");
  EXPECT_EQ(st.record.PillarsText, "x");
  EXPECT_TRUE(st.placed.minorsPlaced);
  EXPECT_FALSE(CastExample(st, "坏", "男甲丑年正月初一日子时", {}).ok());
  EXPECT_FALSE(CastExample(st, "坏", "甲子年正月初一日子时", {}).ok());
}

TEST(CastPractice, YinYangSexFromYearAndRecordUntouched) {
  ChartState st;
  st.record.Name = "某人";
  st.record.LeapFlag = "是";
  ASSERT_TRUE(CastPractice(st, Sex::Female, Pair("戊午"), 9, 28, 10, {}));
  EXPECT_EQ(st.record.YinYangSex, "阳女");
  EXPECT_EQ(st.record.BirthText.Trimmed(), "戊午年九月廿八日酉时");
  EXPECT_EQ(st.record.Name.Trimmed(), "某人");
  EXPECT_EQ(st.record.LeapFlag, "是");
  EXPECT_TRUE(st.placed.minorsPlaced);
}

// The date search's minimal cast agrees with the full base chart on every
// one of the 259 200 dates.
TEST(DoIt, MinimalCastAgreesWithTheBaseChartEverywhere) {
  ChartState full, minimal;
  full.record.Sex = "男";
  int mismatches = 0;
  for (int n = 1; n <= 60; ++n) {
    const StemBranch y = PairAt(n);
    full.record.YearPair = PairName(y);
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 30; ++d)
        for (int h = 1; h <= 12; ++h) {
          full.record.Month = static_cast<std::int16_t>(m);
          full.record.Day = static_cast<std::int16_t>(d);
          full.record.Hour = static_cast<std::int16_t>(h);
          CastBaseChart(full);
          DoItCast(minimal, y, m, d, h);
          const MinimalCast c = CastMinimal(y, m, d, h);
          const bool same = minimal.record.LifeStarText == full.record.LifeStarText &&
                            LifeStarTextOf(c) == full.record.LifeStarText &&
                            minimal.record.ZiWeiPalace == full.record.ZiWeiPalace &&
                            c.ziWeiPalace == full.record.ZiWeiPalace &&
                            minimal.record.BureauElement == full.record.BureauElement &&
                            minimal.record.BirthText == ComposeBirthText(y, m, d, h, false) &&
                            c.borrowed == full.placed.lifeStarsBorrowed;
          if (!same && ++mismatches < 5) ADD_FAILURE() << PairName(y) << " " << m << " " << d << " " << h;
        }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(DoIt, DateSearchExamples) {
  // 甲子年正月初一, every hour: the first and last lines of the list.
  EXPECT_EQ(LifeStarTextOf(CastMinimal(Pair("甲子"), 1, 1, 1)), "天机太阴在寅");
  EXPECT_EQ(LifeStarTextOf(CastMinimal(Pair("甲子"), 1, 1, 12)), "紫微贪狼在卯");
  // 紫微 in the life palace 子 on that day: never.
  for (int h = 1; h <= 12; ++h) {
    const MinimalCast c = CastMinimal(Pair("甲子"), 1, 1, h);
    EXPECT_FALSE(c.Has(Star::ZiWei) && c.lifePalace == PalaceOf("子")) << h;
  }
  // 甲子年正月 子时, every day: 紫微 in the life palace 寅 on 初六 十一 廿一.
  std::vector<int> days;
  for (int d = 1; d <= 30; ++d) {
    const MinimalCast c = CastMinimal(Pair("甲子"), 1, d, 1);
    if (c.Has(Star::ZiWei) && c.lifePalace == PalaceOf("寅")) {
      days.push_back(d);
      EXPECT_EQ(LifeStarTextOf(c), "紫微天府在寅");
    }
  }
  EXPECT_EQ(days, (std::vector<int>{6, 11, 21}));
}

}  // namespace
}  // namespace ziwei

namespace ziwei {
namespace {

// 闰月设定: where a leap-month birth is placed. A table of births in 闰四月
// on the 1st, 15th and 16th under the three rules, with the month placed.
TEST(LeapMonthRule, PlacesTheMonthByTheRule) {
  struct Case { LeapMonthRule rule; int day; int placing; } cases[] = {
      {LeapMonthRule::NextMonth, 1, 5},         {LeapMonthRule::NextMonth, 16, 5},
      {LeapMonthRule::ThisMonth, 1, 4},         {LeapMonthRule::ThisMonth, 16, 4},
      {LeapMonthRule::SplitAtMidMonth, 1, 4},   {LeapMonthRule::SplitAtMidMonth, 15, 4},
      {LeapMonthRule::SplitAtMidMonth, 16, 5},  {LeapMonthRule::SplitAtMidMonth, 30, 5},
  };
  for (const auto& c : cases) {
    ChartState st;
    ASSERT_TRUE(CastFromEntry(st, Entry("丙寅", 4, c.day, 6, true), c.rule));
    EXPECT_EQ(st.record.Month, c.placing) << LeapMonthRuleValue(c.rule) << " day " << c.day;
    // The birth text keeps 闰 whatever the rule.
    EXPECT_EQ(st.record.BirthText.Trimmed().substr(0, std::string("丙寅年闰").size()), "丙寅年闰");
    EXPECT_EQ(st.record.LeapFlag, "是");
    ChartState ordinary;
    CastFromEntry(ordinary, Entry("丙寅", c.placing, c.day, 6, false));
    for (Palace p = 1; p <= 12; ++p) EXPECT_EQ(st.PalaceMajorStars[p], ordinary.PalaceMajorStars[p]);
  }
  // A leap 腊月 counted as its own month stays in its year.
  ChartState st;
  CastFromEntry(st, Entry("癸亥", 12, 1, 1, true), LeapMonthRule::ThisMonth);
  EXPECT_EQ(st.record.YearPair, "癸亥");
  EXPECT_EQ(st.record.Month, 12);
}

// An independent statement of the rules (a reader's worked example): 丁亥年
// 闰二月初一日丑时, female. Counted as 二月 (按本月计) the 斗君 of a 辰 year
// stands in 辰; counted as 三月 (按下月计) in 卯: 斗君 counts the birth month
// back from the year's branch and the hour forward from there, so counting
// the leap month one month later moves 斗君 one palace back in every year.
// 月中分界 gives 按本月计 for 初一.
TEST(LeapMonthRule, DouJunOfALeapSecondMonth) {
  auto douJun = [](LeapMonthRule rule, Branch yearBranch) {
    ChartState st;
    CastFromEntry(st, Entry("丁亥", 2, 1, 2, true, Sex::Female), rule);
    return FindDouJunPalace(st.record, yearBranch);
  };
  EXPECT_EQ(douJun(LeapMonthRule::ThisMonth, Branch::Chen), Index(Branch::Chen));
  EXPECT_EQ(douJun(LeapMonthRule::NextMonth, Branch::Chen), Index(Branch::Mao));
  EXPECT_EQ(douJun(LeapMonthRule::SplitAtMidMonth, Branch::Chen), Index(Branch::Chen));
  for (int b = 1; b <= 12; ++b) {
    const Branch year = BranchAt(b);
    EXPECT_EQ(douJun(LeapMonthRule::NextMonth, year),
              StepPalace(douJun(LeapMonthRule::ThisMonth, year), 1, Direction::Backward));
  }
}

TEST(LeapMonthRule, ValuesAsStored) {
  LeapMonthRule r{};
  EXPECT_TRUE(TryParseLeapMonthRule("月中分界", &r));
  EXPECT_EQ(r, LeapMonthRule::SplitAtMidMonth);
  EXPECT_FALSE(TryParseLeapMonthRule("按上月计", &r));
  EXPECT_EQ(ParseLeapMonthRule(""), LeapMonthRule::NextMonth);
  EXPECT_EQ(ParseLeapMonthRule("按本月计"), LeapMonthRule::ThisMonth);
  EXPECT_EQ(LeapMonthRuleValue(LeapMonthRule::NextMonth), "按下月计");
}

}  // namespace
}  // namespace ziwei
