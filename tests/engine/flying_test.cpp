// Flying transformations (宫干四化) and 自化, on the chart 甲子年正月初一子时 男
// worked out by hand from the placement rules: 火六局, 紫微 in 酉 (初一 ÷ 6:
// add 5, odd, from 寅 back five), so 天机 申, 太阳 午, 武曲 巳, 天同 辰,
// 廉贞 丑; 天府 未, 太阴 申, 贪狼 酉, 巨门 戌, 天相 亥, 天梁 子, 七杀 丑,
// 破军 巳; 文昌 戌 and 文曲 辰 (子时), 左辅 辰 and 右弼 戌 (正月). The palace
// stems of a 甲 year run 丙寅 丁卯 … (五虎遁).
#include <gtest/gtest.h>

#include "engine/flying.h"
#include "engine/luck.h"
#include "tests/engine/chart_test_util.h"

namespace ziwei {
namespace {

using testing::PalaceOf;

ChartState Chart(GengSiHua geng = GengSiHua::YangWuFuTong) {
  ChartState st = testing::CompleteCast("甲子", 1, 1, 1, Sex::Male, EngineSettings{geng, TianMaRule::ByMonth});
  LoadSiHuaTable(st, geng);
  return st;
}

std::string Describe(const FlyingTransformation& f) {
  return std::string(TransformationChar(f.kind)) + std::string(StarName(f.star)) +
         std::string(PalaceBranchText(f.to));
}

TEST(Flying, ThePalaceStemsFourTransformationsLandWhereTheirStarsStand) {
  const ChartState st = Chart();
  const struct {
    const char* palace;
    const char* stem;
    std::array<const char*, 4> lands;  // 禄 权 科 忌: star and palace
  } cases[] = {
      {"寅", "丙", {"禄天同辰", "权天机申", "科文昌戌", "忌廉贞丑"}},
      {"子", "丙", {"禄天同辰", "权天机申", "科文昌戌", "忌廉贞丑"}},
      {"申", "壬", {"禄天梁子", "权紫微酉", "科左辅辰", "忌武曲巳"}},
      {"戌", "甲", {"禄廉贞丑", "权破军巳", "科武曲巳", "忌太阳午"}},
      {"辰", "戊", {"禄贪狼酉", "权太阴申", "科右弼戌", "忌天机申"}},
  };
  for (const auto& k : cases) {
    const auto fly = FlyFromPalace(st, PalaceOf(k.palace));
    for (std::size_t j = 0; j < 4; ++j) {
      EXPECT_EQ(fly[j].from, PalaceOf(k.palace));
      EXPECT_EQ(StemText(fly[j].stem), k.stem) << k.palace;
      EXPECT_EQ(Describe(fly[j]), k.lands[j]) << k.palace;
    }
  }
}

TEST(Flying, 自化IsAStarOfThePalaceStemStandingInThePalace) {
  // 巳 己: 武曲 in 巳 takes 禄; 午 庚: 太阳 in 午 takes 禄; 酉 癸: 贪狼 in 酉 takes 忌.
  const auto self = SelfTransformations(Chart());
  std::vector<std::string> got;
  for (const FlyingTransformation& f : self) {
    EXPECT_TRUE(f.Self());
    got.push_back(std::string(PalaceBranchText(f.from)) + Describe(f));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"巳禄武曲巳", "午禄太阳午", "酉忌贪狼酉"}));
}

TEST(Flying, The庚RowFollowsTheSetting) {
  // 午 has the stem 庚: 科 天府 (未) by default, 太阴 (申) with 阳武阴同, 天同 (辰) with 阳武同阴.
  const struct {
    GengSiHua geng;
    const char* ke;
    const char* ji;
  } cases[] = {{GengSiHua::YangWuFuTong, "科天府未", "忌天同辰"},
               {GengSiHua::YangWuYinTong, "科太阴申", "忌天同辰"},
               {GengSiHua::YangWuTongYin, "科天同辰", "忌太阴申"}};
  for (const auto& k : cases) {
    const auto fly = FlyFromPalace(Chart(k.geng), PalaceOf("午"));
    EXPECT_EQ(Describe(fly[2]), k.ke);
    EXPECT_EQ(Describe(fly[3]), k.ji);
    EXPECT_TRUE(fly[0].Self());
  }
}

TEST(Flying, NothingOutsideThePalacesOrBeforeACast) {
  const ChartState st = Chart();
  EXPECT_EQ(FlyFromPalace(st, 0)[0].kind, Transformation::None);
  EXPECT_EQ(FlyFromPalace(st, 13)[3].kind, Transformation::None);
  EXPECT_EQ(FlyFromPalace(ChartState{}, 3)[0].kind, Transformation::None);
  EXPECT_TRUE(SelfTransformations(ChartState{}).empty());
}

TEST(Flying, JsonAndListing) {
  const ChartState st = Chart();
  JsonWriter w;
  w.BeginObject();
  WriteFlyingJson(w, st);
  w.EndObject();
  const std::string json = w.str();
  EXPECT_NE(json.find(R"({"palace":"寅","name":"命宫","stem":"丙","transformations":[{"kind":"禄","star":"天同","to":"辰","self":false})"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"({"palace":"午","name":"官禄","stem":"庚","transformations":[{"kind":"禄","star":"太阳","to":"午","self":true})"),
            std::string::npos)
      << json;
  const std::string listing = FlyingListing(st);
  EXPECT_NE(listing.find("寅 命宫 丙干： 禄 天同→辰 权 天机→申 科 文昌→戌 忌 廉贞→丑\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("酉 疾厄 癸干： 禄 破军→巳 权 巨门→戌 科 太阴→申 贪狼自化忌\n"), std::string::npos) << listing;
}

}  // namespace
}  // namespace ziwei
