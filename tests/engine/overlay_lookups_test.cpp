// The luck overlays' lookups: decade palace and decade of an age, the year of
// an age, 斗君 and the month ring, 小限, the month pillar, the flowing cycles,
// and the whole overlay of a choice with its JSON.
#include <gtest/gtest.h>

#include "engine/overlay_lookups.h"
#include "tests/engine/chart_test_util.h"

namespace ziwei {
namespace {

using testing::Chars;
using testing::CompleteCast;
using testing::Pair;
using testing::PalaceOf;

std::string_view B(Palace p) { return PalaceBranchText(p); }

TEST(DecadePalace, CountsFromTheLifePalaceByTheYinYangSexClass) {
  const struct {
    const char* life;
    int k;
    bool forward;
    const char* want;
  } cases[] = {
      {"寅", 1, true, "寅"},  {"寅", 1, false, "寅"},  // the first decade is the life palace either way
      {"寅", 2, true, "卯"},  // 阳男 / 阴女: forward
      {"寅", 2, false, "丑"},  // 阴男 / 阳女: backward
      {"寅", 12, true, "丑"}, {"寅", 12, false, "卯"},  // wrapping within 1..12
      {"亥", 2, true, "子"},  {"子", 2, false, "亥"},
  };
  for (const auto& c : cases) EXPECT_EQ(B(DecadePalace(PalaceOf(c.life), c.k, c.forward)), c.want) << c.life << c.k;
  EXPECT_EQ(DecadePalace(PalaceOf("寅"), 0, true), 0);
  EXPECT_EQ(DecadePalace(PalaceOf("寅"), 13, true), 0);
  EXPECT_EQ(DecadePalace(0, 1, true), 0);

  // The record's form reads the class: 阳男 and 阴男 with life in 寅.
  MingLi r;
  r.LifePalace = static_cast<std::int16_t>(PalaceOf("寅"));
  r.YinYangSex = "阳男";
  EXPECT_EQ(B(DecadePalace(r, 2)), "卯");
  r.YinYangSex = "阴男";
  EXPECT_EQ(B(DecadePalace(r, 2)), "丑");
  r.YinYangSex = "阴女";
  EXPECT_EQ(B(DecadePalace(r, 2)), "卯");
  r.YinYangSex = "阳女";
  EXPECT_EQ(B(DecadePalace(r, 2)), "丑");
}

TEST(DecadeOfAge, StartsAtTheBureauNumber) {
  const struct {
    int age, bureau, want;
  } cases[] = {
      {1, 2, 0},  {2, 2, 1},  {11, 2, 1}, {12, 2, 2},  // 水二局
      {5, 6, 0},  {6, 6, 1},  {15, 6, 1}, {16, 6, 2},  // 火六局
      {99, 2, 10}, {99, 6, 10}, {3, 3, 1}, {4, 4, 1},  {4, 5, 0},
      {20, 0, 0},  // no bureau
  };
  for (const auto& c : cases) EXPECT_EQ(DecadeOfAge(c.age, c.bureau), c.want) << c.age << " " << c.bureau;
}

TEST(YearPairOfAge, AdvancesAlongTheSixty) {
  EXPECT_EQ(PairName(YearPairOfAge(Pair("甲子"), 1)), "甲子");
  EXPECT_EQ(PairName(YearPairOfAge(Pair("甲子"), 60)), "癸亥");
  EXPECT_EQ(PairName(YearPairOfAge(Pair("甲子"), 61)), "甲子");
  EXPECT_EQ(PairName(YearPairOfAge(Pair("癸亥"), 2)), "甲子");
  EXPECT_EQ(PairName(YearPairOfAge(Pair("戊辰"), 9)), "丙子");
  EXPECT_EQ(YearEntryText(YearPairOfAge(Pair("甲子"), 99), 99), "壬寅[99]岁");
  EXPECT_EQ(YearEntryText(Pair("甲子"), 1), "甲子[01]岁");
}

TEST(DouJun, YearBranchBackByTheBirthMonthThenOnByTheBirthHour) {
  const struct {
    const char* branch;
    int month, hour;
    const char* want;
  } cases[] = {
      {"子", 1, 1, "子"},    // 正月子时: the year branch itself
      {"子", 2, 1, "亥"},    // one month back
      {"子", 1, 2, "丑"},    // one hour on
      {"子", 3, 3, "子"},    // back two, on two
      {"寅", 5, 7, "辰"},    // back four to 戌, on six to 辰
      {"亥", 12, 12, "亥"},  // back eleven to 子, on eleven to 亥
      {"午", 7, 1, "子"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(B(FindDouJunPalace(*ParseBranch(c.branch), c.month, c.hour)), c.want) << c.branch << c.month << c.hour;
  EXPECT_EQ(FindDouJunPalace(Branch::Zi, 0, 1), 0);
  EXPECT_EQ(FindDouJunPalace(Branch::Zi, 1, 13), 0);

  MingLi r;
  r.Month = 3;
  r.Hour = 5;  // 辰时
  // 戌 back two = 申, on four = 子.
  EXPECT_EQ(B(FindDouJunPalace(r, Branch::Xu)), "子");
}

TEST(MonthRing, 正月InThe斗君PalaceAndTheMonthsForward) {
  // 斗君 in 子: the literal itself.
  EXPECT_EQ(BuildMonthRing(Branch::Zi, 1, 1), "正月二月三月四月五月六月七月八月九月十月冬月腊月");
  // 斗君 in 巳 (year 巳, 正月, 子时): 正月 at palace 6, 腊月 at 5, 二月 at 7.
  const std::string ring = BuildMonthRing(Branch::Si, 1, 1);
  ASSERT_EQ(text::Length(ring), 24u);
  auto at = [&](Palace p) { return text::Mid(ring, static_cast<std::size_t>(2 * (p - 1)), 2); };
  EXPECT_EQ(at(PalaceOf("巳")), "正月");
  EXPECT_EQ(at(PalaceOf("午")), "二月");
  EXPECT_EQ(at(PalaceOf("辰")), "腊月");
  EXPECT_EQ(at(PalaceOf("子")), "八月");
  EXPECT_EQ(BuildMonthRing(Branch::Zi, 0, 1), "");
  MingLi r;
  r.Month = 2;
  r.Hour = 1;
  EXPECT_EQ(BuildMonthRing(r, Branch::Zi), BuildMonthRing(Branch::Zi, 2, 1));
}

TEST(MinorLimitPalace, StepsFromTheStartForwardForMenBackwardForWomen) {
  const Palace xu = PalaceOf("戌");
  const struct {
    int age;
    bool male;
    const char* want;
  } cases[] = {
      {1, true, "戌"},  {1, false, "戌"},  {2, true, "亥"},  {2, false, "酉"},  // a woman's 2 is one palace before
      {13, true, "戌"}, {13, false, "戌"},  // twelve steps wrap to none
      {14, true, "亥"}, {12, true, "酉"},  {12, false, "亥"}, {99, true, "子"},
  };
  for (const auto& c : cases) EXPECT_EQ(B(FindMinorLimitPalace(c.age, xu, c.male)), c.want) << c.age << c.male;
  EXPECT_EQ(FindMinorLimitPalace(0, xu, true), 0);
  EXPECT_EQ(FindMinorLimitPalace(5, 0, true), 0);

  MingLi r;
  r.MinorLimitStart = static_cast<std::int16_t>(xu);
  r.YinYangSex = "阴男";
  EXPECT_EQ(B(FindMinorLimitPalace(r, 2)), "亥");
  r.YinYangSex = "阳女";
  EXPECT_EQ(B(FindMinorLimitPalace(r, 2)), "酉");
}

TEST(MonthPillar, 五虎遁) {
  // The stem of 正月 by year stem, then one stem a month.
  const char* first[] = {"丙", "戊", "庚", "壬", "甲", "丙", "戊", "庚", "壬", "甲"};
  for (int s = 1; s <= 10; ++s) {
    const auto p = MonthPillar(static_cast<Stem>(s), 1);
    EXPECT_EQ(StemText(p.stem), first[s - 1]) << s;
    EXPECT_EQ(p.branch, Branch::Yin);
  }
  EXPECT_EQ(PairName(MonthPillar(Stem::Jia, 1)), "丙寅");
  EXPECT_EQ(PairName(MonthPillar(Stem::Jia, 11)), "丙子");  // 冬月
  EXPECT_EQ(PairName(MonthPillar(Stem::Jia, 12)), "丁丑");  // 腊月
  EXPECT_EQ(PairName(MonthPillar(Stem::Gui, 3)), "丙辰");
  EXPECT_EQ(MonthBranch(11), Branch::Zi);
  EXPECT_EQ(MonthBranch(12), Branch::Chou);
}

TEST(FlowingCycles, 博士将前岁前Rings) {
  // 博士 at the 禄存 of 甲 (寅): forward 力士 卯 官府 丑; backward 官府 卯 力士 丑.
  const CycleRing fwd = FlowingBoShi(FindLuCunPalace(Stem::Jia), true);
  EXPECT_EQ(fwd[PalaceOf("寅")], "博士");
  EXPECT_EQ(fwd[PalaceOf("卯")], "力士");
  EXPECT_EQ(fwd[PalaceOf("丑")], "官府");
  const CycleRing back = FlowingBoShi(FindLuCunPalace(Stem::Jia), false);
  EXPECT_EQ(back[PalaceOf("卯")], "官府");
  EXPECT_EQ(back[PalaceOf("丑")], "力士");
  // 将星 by the year branch's group; 岁建 in the branch itself.
  const struct {
    const char* branch;
    const char* jiangXing;
  } groups[] = {{"子", "子"}, {"辰", "子"}, {"申", "子"}, {"丑", "酉"}, {"巳", "酉"}, {"酉", "酉"},
                {"寅", "午"}, {"午", "午"}, {"戌", "午"}, {"卯", "卯"}, {"未", "卯"}, {"亥", "卯"}};
  for (const auto& g : groups) {
    const Branch b = *ParseBranch(g.branch);
    EXPECT_EQ(FlowingJiangQian(b)[PalaceOf(g.jiangXing)], "将星") << g.branch;
    EXPECT_EQ(FlowingSuiQian(b)[Index(b)], "岁建") << g.branch;
  }
  EXPECT_EQ(FlowingJiangQian(Branch::Zi)[PalaceOf("丑")], "攀鞍");
  EXPECT_EQ(FlowingSuiQian(Branch::Zi)[PalaceOf("亥")], "病符");
}

// ---- A whole overlay on cast charts ---------------------------------------------------

TEST(LuckOverlay, 水二局AtAges1_2And12) {
  // 戊辰年正月初一子时, 男: 阳男, life 寅, 水二局.
  const ChartState st = CompleteCast("戊辰", 1, 1, 1);
  ASSERT_EQ(st.placed.bureau, 2);
  ASSERT_EQ(B(st.record.LifePalace), "寅");
  const struct {
    int age;
    const char* pair;
    int decade;
    const char* decadePalace;
  } cases[] = {{1, "戊辰", 0, ""}, {2, "己巳", 1, "寅"}, {11, "戊寅", 1, "寅"}, {12, "己卯", 2, "卯"}};
  for (const auto& c : cases) {
    const LuckOverlay o = ComputeLuckOverlay(st, {.age = c.age});
    ASSERT_TRUE(o.year) << c.age;
    EXPECT_EQ(PairName(o.year->pair), c.pair);
    EXPECT_EQ(o.StateName(), "year");
    if (c.decade == 0) {
      EXPECT_FALSE(o.decade) << c.age;
    } else {
      ASSERT_TRUE(o.decade) << c.age;
      EXPECT_EQ(o.decade->number, c.decade);
      EXPECT_EQ(B(o.decade->palace), c.decadePalace);
      EXPECT_EQ(o.decade->stem, st.placed.palaceStem[static_cast<std::size_t>(o.decade->palace)]);
    }
  }
}

TEST(LuckOverlay, AYearWithBranch子) {
  const ChartState st = CompleteCast("戊辰", 1, 1, 1);
  const LuckOverlay o = ComputeLuckOverlay(st, {.age = 9});  // 丙子
  ASSERT_TRUE(o.year);
  EXPECT_EQ(PairName(o.year->pair), "丙子");
  EXPECT_EQ(B(o.year->palace), "子");
  EXPECT_EQ(o.year->suiQian[PalaceOf("子")], "岁建");
  EXPECT_EQ(o.year->jiangQian[PalaceOf("子")], "将星");
  EXPECT_EQ(o.year->boShi[PalaceOf("巳")], "博士");  // 禄存 of 丙
  // The year's stars: 丙 and 子.
  EXPECT_EQ(B(o.year->stemStars.luCun), "巳");
  EXPECT_EQ(B(o.year->branchStars.hongLuan), "卯");
  EXPECT_EQ(B(o.year->branchStars.tianXi), "酉");
  EXPECT_EQ(B(o.year->branchStars.nianJie), "戌");
  EXPECT_EQ(o.year->siHua[0], Star::TianTong);
  EXPECT_EQ(o.year->siHua[3], Star::LianZhen);
  // 斗君 of 子 with 正月 子时: 子; the month names start there.
  EXPECT_EQ(B(o.year->douJun), "子");
  EXPECT_EQ(text::Mid(o.year->months, 0, 2), "正月");
}

TEST(LuckOverlay, MonthAndDecadeChoices) {
  const ChartState st = CompleteCast("甲子", 1, 1, 1);  // 阳男, life 寅, 火六局
  // 正月 of 甲子[01]岁: 丙寅, at the 斗君 palace, with 丙's four stars.
  LuckOverlay o = ComputeLuckOverlay(st, {.age = 1, .month = 1});
  ASSERT_TRUE(o.month);
  EXPECT_EQ(o.StateName(), "month");
  EXPECT_EQ(PairName(o.month->pillar), "丙寅");
  EXPECT_EQ(o.month->palace, o.year->douJun);
  EXPECT_EQ(o.month->siHua, (std::array<Star, 4>{Star::TianTong, Star::TianJi, Star::WenChang, Star::LianZhen}));
  o = ComputeLuckOverlay(st, {.age = 1, .month = 12});
  EXPECT_EQ(PairName(o.month->pillar), "丁丑");
  EXPECT_EQ(B(o.month->palace), B(StepPalace(o.year->douJun, 11, Direction::Forward)));

  // 第2大运 of a 阳男 with life in 寅: 卯, stem 丁.
  o = ComputeLuckOverlay(st, {.decade = 2});
  EXPECT_EQ(o.StateName(), "decade");
  ASSERT_TRUE(o.decade);
  EXPECT_FALSE(o.year);
  EXPECT_EQ(B(o.decade->palace), "卯");
  EXPECT_EQ(o.decade->stem, Stem::Ding);
  EXPECT_EQ(B(o.decade->stars.luCun), "午");

  // Nothing chosen, or out of range: natal.
  for (const LuckChoice c : {LuckChoice{}, LuckChoice{.decade = 13}, LuckChoice{.age = 100}, LuckChoice{.month = 3}})
    EXPECT_EQ(ComputeLuckOverlay(st, c).StateName(), "natal");
  // A chart not cast has no overlay.
  EXPECT_EQ(ComputeLuckOverlay(ChartState{}, {.age = 5}).StateName(), "natal");
}

TEST(LuckOverlay, JsonListsEveryPlacement) {
  const ChartState st = CompleteCast("甲子", 1, 1, 1);
  JsonWriter w;
  w.BeginObject();
  WriteLuckOverlayJson(w, ComputeLuckOverlay(st, {.age = 13, .month = 1}));
  w.EndObject();
  const std::string& j = w.str();
  // 丙子[13]岁 in the first decade (寅, 丙): 运禄 and 流禄 both in 巳.
  for (const char* f : {
           R"({"overlay":{"state":"month","decade":{"number":1,"entry":"第1大运","palace":"寅","stem":"丙",)",
           R"("ring":["夫妻","兄弟","命宫","父母","福德","田宅","官禄","奴仆","迁移","疾厄","财帛","子女"])",
           R"("stars":{"运禄":"巳","运羊":"午","运陀":"辰","运钺":"酉","运魁":"亥","运昌":"申","运曲":"午"})",
           R"("siHua":{"禄":"天同","权":"天机","科":"文昌","忌":"廉贞"})",
           R"("year":{"age":13,"entry":"丙子[13]岁","pair":"丙子","palace":"子",)",
           R"("流禄":"巳","流羊":"午","流陀":"辰","流钺":"酉","流魁":"亥","流昌":"申","流曲":"午","流鸾":"卯","流喜":"酉","流解":"戌"})",
           R"("boShi":["喜神","病符","大耗","伏兵","官府","博士","力士","青龙","小耗","将军","奏书","飞廉"])",
           R"("jiangQian":["将星",)", R"("suiQian":["岁建",)",
           R"("minorLimit":"戌","douJun":"子","months":["正月","二月",)",
           R"("month":{"entry":"正月","pillar":"庚寅","label":"庚寅[正月]","palace":"子","siHua":{"禄":"太阳",)",
       })
    EXPECT_NE(j.find(f), std::string::npos) << f << "\n" << j;
}

// ---- Day and hour ----------------------------------------------------------------------

TEST(DayAndHour, 初一InTheMonthPalace子InTheDayPalace) {
  const struct {
    const char* month;
    int day;
    const char* want;
  } days[] = {{"寅", 1, "寅"}, {"寅", 2, "卯"}, {"寅", 12, "丑"}, {"寅", 13, "寅"}, {"寅", 30, "未"}, {"亥", 2, "子"}};
  for (const auto& k : days) EXPECT_EQ(B(FindDayPalace(PalaceOf(k.month), k.day)), k.want) << k.month << k.day;
  EXPECT_EQ(FindDayPalace(PalaceOf("寅"), 0), 0);
  EXPECT_EQ(FindDayPalace(PalaceOf("寅"), 31), 0);
  EXPECT_EQ(FindDayPalace(0, 1), 0);
  const struct {
    const char* day;
    const char* hour;
    const char* want;
  } hours[] = {{"未", "子", "未"}, {"未", "丑", "申"}, {"未", "亥", "午"}, {"子", "午", "午"}};
  for (const auto& k : hours)
    EXPECT_EQ(B(FindHourPalace(PalaceOf(k.day), *ParseBranch(k.hour))), k.want) << k.day << k.hour;
}

TEST(DayAndHour, TheHourPillarIs五鼠遁) {
  // 甲己 甲子, 乙庚 丙子, 丙辛 戊子, 丁壬 庚子, 戊癸 壬子; each later hour one stem on.
  const struct {
    const char* day;
    const char* hour;
    const char* want;
  } cases[] = {{"甲", "子", "甲子"}, {"己", "亥", "乙亥"}, {"乙", "子", "丙子"}, {"庚", "午", "壬午"},
               {"丙", "子", "戊子"}, {"辛", "卯", "辛卯"}, {"丁", "子", "庚子"}, {"壬", "亥", "辛亥"},
               {"戊", "子", "壬子"}, {"癸", "亥", "癸亥"}};
  for (const auto& k : cases)
    EXPECT_EQ(PairName(HourPillar(*ParseStem(k.day), *ParseBranch(k.hour))), k.want) << k.day << k.hour;
}

TEST(DayAndHour, TheOverlayOfADayAndAnHour) {
  const ChartState st = CompleteCast("甲子", 1, 1, 1);
  // 丙子[13]岁, 正月 in 子 (the 斗君); 初五 a 甲子 day: its palace four on, 辰.
  const LuckOverlay o =
      ComputeLuckOverlay(st, {.age = 13, .month = 1, .day = 5, .hour = 3, .dayPillar = Pair("甲子")});
  EXPECT_EQ(o.StateName(), "hour");
  ASSERT_TRUE(o.day && o.hour);
  EXPECT_EQ(B(o.month->palace), "子");
  EXPECT_EQ(B(o.day->palace), "辰");
  EXPECT_EQ(DayLabel(*o.day), "甲子[初五]");
  // 甲: 禄存 寅, 擎羊 卯, 陀罗 丑, 天钺 未, 天魁 丑, 文昌 巳, 文曲 酉; 廉贞 破军 武曲 太阳.
  EXPECT_EQ(B(o.day->stars.luCun), "寅");
  EXPECT_EQ(B(o.day->stars.wenQu), "酉");
  EXPECT_EQ(o.day->siHua[0], Star::LianZhen);
  // 寅时 of a 甲 day: 丙寅, in the palace two on from 辰, 午; 丙: 天同 禄, 廉贞 忌, 禄存 巳.
  EXPECT_EQ(HourLabel(*o.hour), "丙寅[寅时]");
  EXPECT_EQ(B(o.hour->palace), "午");
  EXPECT_EQ(o.hour->siHua[0], Star::TianTong);
  EXPECT_EQ(B(o.hour->stars.luCun), "巳");
  // Without its pillar a day is not drawn; an hour needs its day.
  EXPECT_EQ(ComputeLuckOverlay(st, {.age = 13, .month = 1, .day = 5}).StateName(), "month");
  EXPECT_FALSE(ComputeLuckOverlay(st, {.age = 13, .month = 1, .hour = 3, .dayPillar = Pair("甲子")}).hour);

  JsonWriter w;
  w.BeginObject();
  WriteLuckOverlayJson(w, o);
  w.EndObject();
  for (const char* f : {R"("state":"hour")",
                        R"("day":{"entry":"初五","pillar":"甲子","label":"甲子[初五]","palace":"辰","ring":["财帛","子女",)",
                        R"("stars":{"日禄":"寅","日羊":"卯","日陀":"丑","日钺":"未","日魁":"丑","日昌":"巳","日曲":"酉"})",
                        R"("hour":{"entry":"寅时","pillar":"丙寅","label":"丙寅[寅时]","palace":"午",)",
                        R"("时禄":"巳")"})
    EXPECT_NE(w.str().find(f), std::string::npos) << f << "\n" << w.str();
  // 运马 运鸾 运喜 and 流马 only when asked for.
  EXPECT_EQ(w.str().find("运马"), std::string::npos);
}

TEST(DayAndHour, ParsingAChoice) {
  const auto ok = ParseLuckChoice("", "13", "正", "初五", "寅时");
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->day, 5);
  EXPECT_EQ(ok->hour, 3);
  EXPECT_EQ(ParseLuckChoice("", "13", "1", "30", "亥")->day, 30);
  const struct {
    const char* month;
    const char* day;
    const char* hour;
    const char* error;
  } refused[] = {{"", "5", "", "流日须与流月同时指定！"},
                 {"1", "", "子", "流时须与流日同时指定！"},
                 {"1", "31", "", "日"},
                 {"1", "5", "午时时", "时"}};
  for (const auto& k : refused) {
    const auto r = ParseLuckChoice("", "13", k.month, k.day, k.hour);
    ASSERT_FALSE(r) << k.day << k.hour;
    EXPECT_NE(r.error().find(k.error), std::string::npos) << r.error();
  }
}

TEST(PeriodMaLuanXi, ByThePeriodsBranch) {
  // 天马: 寅午戌 申, 申子辰 寅, 巳酉丑 亥, 亥卯未 巳; 鸾喜 as the year's.
  const char* ma = "寅亥申巳寅亥申巳寅亥申巳";
  for (int b = 1; b <= 12; ++b) {
    const Branch br = static_cast<Branch>(b);
    const PeriodMaLuanXi m = FindPeriodMaLuanXi(br);
    EXPECT_EQ(B(m.tianMa), Chars(ma)[static_cast<std::size_t>(b - 1)]) << BranchText(br);
    EXPECT_EQ(m.hongLuan, FindHongLuanPalace(br));
    EXPECT_EQ(m.tianXi, FindTianXiPalace(br));
  }
  const ChartState st = CompleteCast("甲子", 1, 1, 1);
  // 第1大运 in 寅: 运马 申, 运鸾 丑, 运喜 未; 丙子[13]岁: 流马 寅.
  const LuckOverlay o = ComputeLuckOverlay(st, {.age = 13});
  EXPECT_EQ(B(o.decade->maLuanXi.tianMa), "申");
  EXPECT_EQ(B(o.decade->maLuanXi.hongLuan), "丑");
  EXPECT_EQ(B(o.decade->maLuanXi.tianXi), "未");
  EXPECT_EQ(B(o.year->tianMa), "寅");
  JsonWriter w;
  w.BeginObject();
  WriteLuckOverlayJson(w, o, {.maLuanXi = true});
  w.EndObject();
  EXPECT_NE(w.str().find(R"("运曲":"午","运马":"申","运鸾":"丑","运喜":"未")"), std::string::npos) << w.str();
  EXPECT_NE(w.str().find(R"("流解":"戌","流马":"寅")"), std::string::npos) << w.str();
}

}  // namespace
}  // namespace ziwei
