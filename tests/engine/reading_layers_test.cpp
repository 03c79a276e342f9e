// Flying from the luck layers, 向心自化, 来因宫, 禄忌 chains and the life
// timeline, on the chart of flying_test.cpp worked out by hand: 甲子年正月初一
// 子时 男, 命宫 寅, 火六局, 阳男 (decades forward from 寅 at 6, 16, 26 …).
// Stars: 天梁 子; 廉贞 七杀 丑; 天同 文曲 左辅 辰; 武曲 破军 巳; 太阳 午;
// 天府 未; 天机 太阴 申; 紫微 贪狼 酉; 巨门 文昌 右弼 戌; 天相 亥.
// Natal stems (五虎遁 of 甲): 子丙 丑丁 寅丙 卯丁 辰戊 巳己 午庚 未辛 申壬
// 酉癸 戌甲 亥乙. Names: 寅命宫 卯父母 辰福德 巳田宅 午官禄 未奴仆 申迁移
// 酉疾厄 戌财帛 亥子女 子夫妻 丑兄弟.
#include <gtest/gtest.h>

#include "engine/chains.h"
#include "engine/flying.h"
#include "engine/luck.h"
#include "engine/timeline.h"
#include "tests/engine/chart_test_util.h"

namespace ziwei {
namespace {

using testing::PalaceOf;

ChartState Chart(std::string_view pair = "甲子", Sex sex = Sex::Male) {
  ChartState st = testing::CompleteCast(pair, 1, 1, 1, sex);
  LoadSiHuaTable(st, GengSiHua::YangWuFuTong);
  return st;
}

std::string Describe(const std::array<FlyingTransformation, 4>& fly) {
  std::string out = std::string(StemText(fly[0].stem)) + ":";
  for (const FlyingTransformation& f : fly)
    out.append(" ").append(TransformationChar(f.kind)).append(StarName(f.star)).append(PalaceBranchText(f.to));
  return out;
}

TEST(LayerFlying, EachLayerFliesThePalaceWithTheStemItGivesIt) {
  const ChartState st = Chart();
  // 第3大运 stands in 辰; its 官禄 is 申, whose own stem 壬 flies.
  // 38岁 is 辛丑: 流年命宫 丑; 流年宫干 by 五虎遁 from 辛 (丙辛 庚寅 …): 丑 辛, 午 甲.
  // Its 正月 (斗君 丑: from 丑 back 0 months, on 0 hours) is 庚寅; 流月宫干
  // from 庚 (乙庚 戊寅 …): 丑 己.
  const LuckOverlay decade = ComputeLuckOverlay(st, LuckChoice{.decade = 3});
  const LuckOverlay year = ComputeLuckOverlay(st, LuckChoice{.age = 38});
  const LuckOverlay month = ComputeLuckOverlay(st, LuckChoice{.age = 38, .month = 1});
  const struct {
    const LuckOverlay* overlay;
    FlyingLayer layer;
    const char* palace;
    const char* name;
    const char* fly;
  } cases[] = {
      {&decade, FlyingLayer::Decade, "申", "大限官禄", "壬: 禄天梁子 权紫微酉 科左辅辰 忌武曲巳"},
      {&decade, FlyingLayer::Decade, "辰", "大限命宫", "戊: 禄贪狼酉 权太阴申 科右弼戌 忌天机申"},
      {&year, FlyingLayer::Year, "丑", "流年命宫", "辛: 禄巨门戌 权太阳午 科文曲辰 忌文昌戌"},
      {&year, FlyingLayer::Year, "午", "流年奴仆", "甲: 禄廉贞丑 权破军巳 科武曲巳 忌太阳午"},
      {&month, FlyingLayer::Month, "丑", "流月命宫", "己: 禄武曲巳 权贪狼酉 科天梁子 忌文曲辰"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShownFlyingLayer(*c.overlay), c.layer);
    EXPECT_EQ(LayerPalaceName(st, *c.overlay, c.layer, PalaceOf(c.palace)), c.name);
    EXPECT_EQ(Describe(FlyFromLayerPalace(st, *c.overlay, c.layer, PalaceOf(c.palace))), c.fly) << c.name;
  }
  // 午 of the year flies 太阳 into itself: a 自化 of the layer.
  EXPECT_TRUE(FlyFromLayerPalace(st, year, FlyingLayer::Year, PalaceOf("午"))[3].Self());
  // A layer that is not shown flies nothing.
  EXPECT_EQ(FlyFromLayerPalace(st, decade, FlyingLayer::Year, 1)[0].kind, Transformation::None);
}

TEST(LayerFlying, TheListingNamesTheLayersPalaces) {
  const ChartState st = Chart();
  const std::string listing = LayerFlyingListing(st, ComputeLuckOverlay(st, LuckChoice{.age = 38}));
  EXPECT_NE(listing.find("丑 流年命宫 辛干： 禄 巨门→戌 权 太阳→午 科 文曲→辰 忌 文昌→戌\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("午 流年奴仆 甲干： 禄 廉贞→丑 权 破军→巳 科 武曲→巳 太阳自化忌\n"), std::string::npos) << listing;
}

TEST(SelfTransformation, OutwardAndInwardOnAChartWithBoth) {
  const ChartState st = Chart();
  auto list = [](const std::vector<FlyingTransformation>& v) {
    std::vector<std::string> out;
    for (const FlyingTransformation& f : v)
      out.push_back(std::string(PalaceBranchText(f.from)) + ">" + std::string(PalaceBranchText(f.to)) +
                    std::string(StarName(f.star)) + std::string(TransformationChar(f.kind)));
    return out;
  };
  // 离心: 巳 己 武曲禄, 午 庚 太阳禄, 酉 癸 贪狼忌.
  EXPECT_EQ(list(SelfTransformations(st)), (std::vector<std::string>{"巳>巳武曲禄", "午>午太阳禄", "酉>酉贪狼忌"}));
  // 向心: 寅 丙 gives 天机 (in 申, opposite) 权; 辰 戊 gives 右弼 (in 戌) 科.
  EXPECT_EQ(list(InwardSelfTransformations(st)), (std::vector<std::string>{"寅>申天机权", "辰>戌右弼科"}));
}

TEST(LaiYin, ThePalaceOfTheYearStemForEachStem) {
  // 五虎遁: 甲戌 乙酉 丙申 丁未 戊午 己巳 庚辰 辛卯 (not 辛丑) 壬寅 (not 壬子) 癸亥.
  const struct {
    const char* pair;
    const char* palace;
  } cases[] = {{"甲子", "戌"}, {"乙丑", "酉"}, {"丙寅", "申"}, {"丁卯", "未"}, {"戊辰", "午"},
               {"己巳", "巳"}, {"庚午", "辰"}, {"辛未", "卯"}, {"壬申", "寅"}, {"癸酉", "亥"}};
  for (const auto& c : cases) EXPECT_EQ(PalaceBranchText(LaiYinPalace(Chart(c.pair))), c.palace) << c.pair;
  EXPECT_EQ(LaiYinPalace(ChartState{}), 0);
}

TEST(Chains, A忌ChainThatClosesAndOneThatRepeats) {
  const ChartState st = Chart();
  const LuckOverlay natal;
  const TransformationChain closes = FollowChain(st, natal, FlyingLayer::Natal, PalaceOf("辰"), Transformation::Ji);
  EXPECT_TRUE(closes.closes);
  EXPECT_EQ(ChainText(st, natal, FlyingLayer::Natal, closes),
            "福德(戊)忌→天机@迁移 → 迁移(壬)忌→武曲@田宅 → 田宅(己)忌→文曲@福德（回到福德）");
  const TransformationChain repeats = FollowChain(st, natal, FlyingLayer::Natal, PalaceOf("寅"), Transformation::Ji);
  EXPECT_FALSE(repeats.closes);
  EXPECT_EQ(repeats.end, PalaceOf("辰"));
  EXPECT_EQ(ChainText(st, natal, FlyingLayer::Natal, repeats),
            "命宫(丙)忌→廉贞@兄弟 → 兄弟(丁)忌→巨门@财帛 → 财帛(甲)忌→太阳@官禄 → 官禄(庚)忌→天同@福德 → "
            "福德(戊)忌→天机@迁移 → 迁移(壬)忌→武曲@田宅 → 田宅(己)忌→文曲@福德（重复：福德）");
  // A 自化忌 comes back at once: 酉 癸 贪狼.
  const TransformationChain self = FollowChain(st, natal, FlyingLayer::Natal, PalaceOf("酉"), Transformation::Ji);
  EXPECT_TRUE(self.closes);
  EXPECT_EQ(self.steps.size(), 1u);
  // 禄: 寅 丙 天同@辰 → 辰 戊 贪狼@酉 → 酉 癸 破军@巳 → 巳 己 武曲@巳 (repeats 巳).
  EXPECT_EQ(ChainText(st, natal, FlyingLayer::Natal, FollowChain(st, natal, FlyingLayer::Natal, PalaceOf("寅"), Transformation::Lu)),
            "命宫(丙)禄→天同@福德 → 福德(戊)禄→贪狼@疾厄 → 疾厄(癸)禄→破军@田宅 → 田宅(己)禄→武曲@田宅（重复：田宅）");
  // 忌冲 命宫: the 忌 that land in 申: 辰 戊 天机, 亥 乙 太阴.
  std::vector<std::string> strikes;
  for (const auto& f : JiStrikes(st, natal, FlyingLayer::Natal, PalaceOf("寅")))
    strikes.push_back(StrikeText(st, natal, FlyingLayer::Natal, f));
  EXPECT_EQ(strikes, (std::vector<std::string>{"福德(戊)忌→天机@迁移 冲命宫", "子女(乙)忌→太阴@迁移 冲命宫"}));
}

TEST(Timeline, YearsOfAManAndAWomanMatchTheOverlays) {
  // Both 甲子 火六局, 命宫 寅: the man (阳男) counts the decades forward, the
  // woman (阳女) backward. 6岁 is 己巳 (甲子 + 5), 流年 in 巳.
  const struct {
    Sex sex;
    const char* decade2;  // palace and stem of 第2大运
    const char* decade2Natal;
  } cases[] = {{Sex::Male, "卯丁", "父母"}, {Sex::Female, "丑丁", "兄弟"}};
  for (const auto& c : cases) {
    const ChartState st = Chart("甲子", c.sex);
    const auto t = BuildTimeline(st, 1984);
    ASSERT_EQ(t.size(), 12u);
    EXPECT_EQ(t[0].firstAge, 6);
    EXPECT_EQ(t[0].lastAge, 15);
    EXPECT_EQ(std::string(PalaceBranchText(t[1].palace)) + std::string(StemText(t[1].stem)), c.decade2);
    ASSERT_EQ(t[0].years.size(), 10u);
    EXPECT_EQ(PairName(t[0].years[0].pair), "己巳");
    EXPECT_EQ(t[0].years[0].western, 1989);
    EXPECT_EQ(t[0].years[0].palace, PalaceOf("巳"));
    // 己 年: 武曲 禄 stands in 巳.
    EXPECT_EQ(t[0].years[0].siHuaAt[0], PalaceOf("巳"));
    // Past 99 no year is listed: 第10大运 runs 96～105.
    EXPECT_EQ(t[9].years.size(), 4u);
    // Every row is the overlay of its decade or age.
    for (const TimelineDecade& d : t) {
      const LuckOverlay o = ComputeLuckOverlay(st, LuckChoice{.decade = d.number});
      EXPECT_EQ(d.palace, o.decade->palace);
      for (const TimelineYear& y : d.years) {
        const LuckOverlay yo = ComputeLuckOverlay(st, LuckChoice{.age = y.age});
        EXPECT_EQ(y.palace, yo.year->palace);
        EXPECT_EQ(yo.decade->number, d.number) << y.age;
        EXPECT_EQ(*y.western, 1983 + y.age);
      }
    }
    const std::string text = TimelineText(st, t);
    EXPECT_NE(text.find("第2大运 16～25岁 1999～2008 " + std::string(c.decade2, 3) + " " + c.decade2Natal + " 丁干"),
              std::string::npos)
        << text;
    const std::string csv = TimelineCsv(st, t);
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "层,大运,岁数起,岁数止,公历起,公历止,干支,宫位,宫名,化禄,化权,化科,化忌");
    EXPECT_NE(csv.find("\n流年,1,6,6,1989,1989,己巳,巳,田宅,武曲@巳,"), std::string::npos) << csv.substr(0, 400);
  }
}

}  // namespace
}  // namespace ziwei
