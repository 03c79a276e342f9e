// The reading aids across layers: a palace clicked while a decade or year is
// shown is flown with the stem that layer gives it; 向心自化 marks beside the
// 离心 ones; the 来因宫 mark. The chart 甲子年正月初一子时 男 is worked out by
// hand in tests/engine/flying_test.cpp and reading_layers_test.cpp: 第3大运
// in 辰, 38岁 辛丑 with 流年命宫 丑 (流年宫干 丑 辛, by 五虎遁 from 辛).
#include <gtest/gtest.h>

#include <algorithm>

#include "chart/board/collisions.h"
#include "chart_fixture.h"
#include "engine/flying.h"

namespace ziwei::testing {
namespace {

using board::Item;
using board::Point;
using board::RGB;

board::ChartLoadSettings WithView(core::ChartViewSettings view) {
  board::ChartLoadSettings s;
  s.view = view;
  return s;
}

void ExpectNoOverlaps(LoadedChart& c, const std::string& why) {
  for (const board::Overlap& o : board::FindOverlaps(c.board()))
    ADD_FAILURE() << why << ": " << board::DescribeOverlap(c.board(), o);
  EXPECT_EQ(board::ArrowPointsOutside(c.board(), board::kCentreLeft, board::kCentreTop, board::kCentreRight,
                                      board::kCentreBottom),
            0u)
      << why;
}

TEST(LayerFlying, ADecadePalaceFliesWithItsStemInTheDecadesColour) {
  LoadedChart c(Birth{}, WithView({.flyingArrows = true}));
  c.model().SelectCombo2(3);  // 第3大运 in 辰
  const Point decadeLine = {c.chart().LineAt(1).x1, c.chart().LineAt(1).y1};
  ASSERT_TRUE(c.model().SelectPalace(PalaceNamed("申")));  // 大限官禄, 壬: 天梁 子, 紫微 酉, 左辅 辰, 武曲 巳
  EXPECT_EQ(c.model().ShownChoice().decade, 3);            // the decade stays
  EXPECT_EQ(c.model().FlownLayer(), FlyingLayer::Decade);
  EXPECT_EQ(c.model().SelectedPalace(), PalaceNamed("申"));  // its own frame
  EXPECT_TRUE(c.board().frames[0].visible);
  EXPECT_EQ((Point{c.chart().LineAt(1).x1, c.chart().LineAt(1).y1}), decadeLine);  // the decade's 三方四正
  const char* targets[] = {"子", "酉", "辰", "巳"};
  for (int k = 1; k <= 4; ++k) {
    const board::Arrow& a = c.board().arrows[static_cast<std::size_t>(k - 1)];
    ASSERT_TRUE(a.visible) << k;
    EXPECT_EQ(a.colour, RGB(0, 0, 192));
    ASSERT_TRUE(a.head.has_value());
    EXPECT_EQ(*a.head, board::TransformationColour(k));
    EXPECT_EQ(a.path.front(), c.chart().Anchor(PalaceNamed("申")));
    const Point end = a.path.back();
    const board::Box t = board::PalaceBox(PalaceNamed(targets[k - 1]));
    EXPECT_TRUE(end.x >= t.left - 1 && end.x <= t.right() + 1 && end.y >= t.top - 1 && end.y <= t.bottom() + 1)
        << targets[k - 1];
  }
  ExpectNoOverlaps(c, "第3大运 申");
  // Another list choice takes the selection away.
  c.model().SelectCombo2(4);
  for (const board::Arrow& a : c.board().arrows) EXPECT_FALSE(a.visible);
  EXPECT_EQ(c.model().LayerPalace(), 0);
}

TEST(LayerFlying, AYearPalaceFliesWith流年宫干) {
  LoadedChart c(Birth{}, WithView({.flyingArrows = true}));
  c.model().SelectCombo3(38);  // 辛丑[38]岁
  ASSERT_TRUE(c.model().SelectPalace(PalaceNamed("丑")));  // 流年命宫 辛: 巨门 戌, 太阳 午, 文曲 辰, 文昌 戌
  EXPECT_EQ(c.model().ShownChoice().age, 38);
  EXPECT_EQ(c.model().FlownLayer(), FlyingLayer::Year);
  const auto fly = FlyFromLayerPalace(c.state(), c.model().ShownOverlay(), FlyingLayer::Year, PalaceNamed("丑"));
  EXPECT_EQ(StemText(fly[0].stem), "辛");
  const char* targets[] = {"戌", "午", "辰", "戌"};
  for (int k = 1; k <= 4; ++k) {
    const board::Arrow& a = c.board().arrows[static_cast<std::size_t>(k - 1)];
    ASSERT_TRUE(a.visible) << k;
    EXPECT_EQ(a.colour, RGB(192, 64, 0));
    EXPECT_EQ(fly[static_cast<std::size_t>(k - 1)].to, PalaceNamed(targets[k - 1]));
  }
  ExpectNoOverlaps(c, "38岁 丑");
  // With its month the month's stems fly (正月 庚寅: 丑 己).
  c.model().SelectCombo4(0);
  ASSERT_TRUE(c.model().SelectPalace(PalaceNamed("丑")));
  EXPECT_EQ(c.model().FlownLayer(), FlyingLayer::Month);
  EXPECT_EQ(c.board().arrows[0].colour, RGB(128, 128, 0));
  ExpectNoOverlaps(c, "38岁 正月 丑");
}

TEST(LayerFlying, WithoutTheArrowsAClickStillRemovesTheOverlay) {
  LoadedChart c;
  c.model().SelectCombo2(3);
  ASSERT_TRUE(c.model().SelectPalace(PalaceNamed("申")));
  EXPECT_EQ(c.model().ShownChoice().decade, 0);
  EXPECT_EQ(c.model().LayerPalace(), 0);
  for (const board::Arrow& a : c.board().arrows) EXPECT_FALSE(a.visible);
}

// The shown 自化 marks: palace, tag and text.
std::vector<std::string> Marks(LoadedChart& c) {
  std::vector<std::string> out;
  for (std::size_t i = 1; i < c.chart().自化.size(); ++i) {
    const Item& m = c.item(c.chart().自化[i]);
    if (!c.chart().IsParked(c.chart().自化[i])) out.push_back(std::string(PalaceBranchText(PalaceAt(m))) + m.tag + m.text);
  }
  return out;
}

TEST(InwardSelf, MarkedWithAnInwardArrowUnderItsOwnSetting) {
  LoadedChart c(Birth{}, WithView({.inwardSelfTransformations = true}));
  EXPECT_EQ(Marks(c), (std::vector<std::string>{"申天机化权权↓", "戌右弼化科科↓"}));
  const Item& mark = c.item(c.chart().自化[1]);
  EXPECT_EQ(mark.top, c.label(Star::TianJi).top + 93);
  EXPECT_EQ(mark.tooltip, "向心自化：天机化权");
  c.model().SetSelfTransformations(true);
  EXPECT_EQ(Marks(c), (std::vector<std::string>{"巳武曲化禄禄↑", "午太阳化禄禄↑", "酉贪狼化忌忌↑", "申天机化权权↓",
                                                "戌右弼化科科↓"}));
  ExpectNoOverlaps(c, "离心 and 向心");
  c.model().SetInwardSelfTransformations(false);
  EXPECT_EQ(Marks(c).size(), 3u);
}

TEST(InwardSelf, AStarWithBothMarksTakesTheRowAbove) {
  // Across many charts: every star that has both a 离心 and a 向心 mark
  // shows the inward one a row up, and nothing overlaps.
  int both = 0;
  for (const char* year : {"甲子", "乙丑", "丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未", "壬申", "癸酉"}) {
    for (int month : {1, 4, 7, 10}) {
      LoadedChart c(Birth{.year = year, .month = month, .day = month + 2, .hour = month},
                    WithView({.selfTransformations = true, .inwardSelfTransformations = true}));
      const auto outward = SelfTransformations(c.state());
      for (const FlyingTransformation& f : InwardSelfTransformations(c.state())) {
        const bool shared = std::any_of(outward.begin(), outward.end(), [&](const auto& o) { return o.star == f.star; });
        if (!shared) continue;
        ++both;
        bool found = false;
        for (std::size_t i = 1; i < c.chart().自化.size(); ++i) {
          const Item& m = c.item(c.chart().自化[i]);
          if (m.tooltip == "向心自化：" + std::string(StarName(f.star)) + "化" + std::string(TransformationChar(f.kind))) {
            EXPECT_EQ(m.top, c.label(f.star).top + 74) << year << month;
            found = true;
          }
        }
        EXPECT_TRUE(found) << year << month << StarName(f.star);
      }
      ExpectNoOverlaps(c, std::string(year) + std::to_string(month));
    }
  }
  EXPECT_GT(both, 0);  // the sample has such a star
}

TEST(LaiYin, ThePalaceOfTheYearStemIsMarkedWhenAsked) {
  LoadedChart c;
  const int xu = PalaceNamed("戌");  // 甲 year: 甲戌
  const Item& stem = c.item(c.chart().YinShou[static_cast<std::size_t>(xu)]);
  EXPECT_FALSE(stem.opaque);
  c.model().SetLaiYin(true);
  EXPECT_EQ(c.chart().LaiYinPalace(), xu);
  EXPECT_TRUE(c.item(c.chart().YinShou[static_cast<std::size_t>(xu)]).opaque);
  EXPECT_EQ(c.item(c.chart().YinShou[static_cast<std::size_t>(xu)]).fore, board::kWhite);
  EXPECT_EQ(c.item(c.chart().YinShou[static_cast<std::size_t>(xu)]).tooltip, "来因宫");
  ExpectNoOverlaps(c, "来因宫");
  c.model().SetLaiYin(false);
  EXPECT_FALSE(c.item(c.chart().YinShou[static_cast<std::size_t>(xu)]).opaque);
  EXPECT_EQ(c.item(c.chart().YinShou[static_cast<std::size_t>(xu)]).fore, board::kBlack);
}

}  // namespace
}  // namespace ziwei::testing
