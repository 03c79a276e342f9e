// The natal drawing on the board: star columns, the palace ring, styles,
// brightness marks, transformation markers, the simple view, the decade
// pillars and the lines of 三方四正.
#include <gtest/gtest.h>

#include <set>

#include "chart/board/collisions.h"
#include "chart_fixture.h"
#include "engine/text.h"

namespace ziwei::testing {
namespace {

using board::Item;
using board::ItemId;

// 甲子年正月初一日子时, male: life and body palace in 寅, 火六局.
class NatalChart : public ::testing::Test {
 protected:
  LoadedChart c;
};

TEST(PalaceBoxes, RingRunsWith巳TopLeftAnd寅BottomLeftAndNeighboursShareABorder) {
  const struct {
    const char* branch;
    double left, top;
  } cases[] = {{"子", 392, 464}, {"丑", 200, 464}, {"寅", 8, 464},  {"卯", 8, 312},  {"辰", 8, 160},   {"巳", 8, 8},
               {"午", 200, 8},   {"未", 392, 8},   {"申", 584, 8},  {"酉", 584, 160}, {"戌", 584, 312}, {"亥", 584, 464}};
  for (const auto& k : cases) {
    const board::Box b = board::PalaceBox(PalaceNamed(k.branch));
    EXPECT_EQ(b.left, k.left) << k.branch;
    EXPECT_EQ(b.top, k.top) << k.branch;
    EXPECT_EQ(b.width, 193);
    EXPECT_EQ(b.height, 153);
  }
  // 丑 ends on the pixel where 子 begins.
  EXPECT_EQ(board::PalaceBox(2).right() - 1, board::PalaceBox(1).left);
}

TEST_F(NatalChart, StarColumnsRunRightToLeftFromTheBoxsTopRightCorner) {
  int used = 0;
  for (int p = 1; p <= 12; ++p) {
    const board::Box box = board::PalaceBox(p);
    std::vector<Star> stars;
    for (Star s : c.state().placed.majorStars[static_cast<std::size_t>(p)]) stars.push_back(s);
    for (Star s : c.state().placed.minorStars[static_cast<std::size_t>(p)]) stars.push_back(s);
    for (std::size_t j = 0; j < stars.size(); ++j) {
      const Item& l = c.label(stars[j]);
      EXPECT_NEAR(l.left, box.left + 193 - 20 - 16 * 1.04 * static_cast<double>(j), 1e-9) << StarName(stars[j]);
      EXPECT_EQ(l.top, box.top + 4);
      EXPECT_EQ(l.width, 16);
      EXPECT_EQ(l.height, 32);
      EXPECT_EQ(l.text, StarName(stars[j]));
      EXPECT_TRUE(l.visible);
      ++used;
    }
  }
  EXPECT_EQ(used, 63);  // every label holds one star
}

TEST(StarColumns, APalaceOfThirteenStarsClosesUpInsideItsBox) {
  LoadedChart c(Birth{.year = "庚申", .month = 7, .day = 15, .hour = 10});
  const int yin = PalaceNamed("寅");
  const auto& placed = c.state().placed;
  const std::size_t n = placed.majorStars[yin].size() + placed.minorStars[yin].size();
  ASSERT_EQ(n, 13u);
  const Star first = placed.majorStars[yin].empty() ? placed.minorStars[yin][0] : placed.majorStars[yin][0];
  const Star last = placed.minorStars[yin][placed.minorStars[yin].size() - 1];
  // The columns still run from L + 173 to two pixels inside the box's left
  // edge (centres L + 181 and L + 10), at a step of 171 / 12 = 14.25.
  EXPECT_NEAR(c.label(first).left + c.label(first).width / 2, 8 + 173 + 8, 1e-9);
  EXPECT_NEAR(c.label(last).left + c.label(last).width / 2, 8 + 2 + 8, 1e-9);
  // Their names take a face no wider than the step (14 px, 10.5 pt), so no
  // name, fill or brightness mark reaches its neighbour's: the shown boxes
  // of the palace's top part are strictly apart.
  EXPECT_EQ(c.label(first).font.points, 10.5);
  EXPECT_EQ(c.label(first).width, 14);
  std::vector<board::ShownBox> top;
  const board::Box box = board::PalaceBox(yin);
  for (const board::ShownBox& b : board::ShownBoxes(c.board()))
    if (b.left >= box.left && b.right <= box.right() && b.top >= box.top && b.bottom <= box.top + 56) top.push_back(b);
  ASSERT_GE(top.size(), 13u);
  for (std::size_t i = 0; i < top.size(); ++i)
    for (std::size_t j = i + 1; j < top.size(); ++j) {
      const bool apart = top[i].right <= top[j].left || top[j].right <= top[i].left || top[i].bottom <= top[j].top ||
                         top[j].bottom <= top[i].top;
      EXPECT_TRUE(apart) << c.board().at(top[i].item).text << " / " << c.board().at(top[j].item).text;
    }
  // A palace of eleven stars or fewer keeps the full step and face (the test above).
}

TEST_F(NatalChart, LabelsFollowThePalacesInOrderMajorStarsFirst) {
  // LB(1) is the first star of the first palace that holds any.
  int p = 1;
  while (c.state().placed.majorStars[p].empty() && c.state().placed.minorStars[p].empty()) ++p;
  const Star first = !c.state().placed.majorStars[p].empty() ? c.state().placed.majorStars[p][0]
                                                              : c.state().placed.minorStars[p][0];
  EXPECT_EQ(c.chart().StarOf(1), first);
  EXPECT_EQ(c.board().at(c.chart().LB[1]).left, board::PalaceBox(p).left + 173);
  // Labels of a palace never leave its box row.
  for (int k = 1; k <= 63; ++k) {
    const Item& l = c.board().at(c.chart().LB[static_cast<std::size_t>(k)]);
    const board::Box box = board::PalaceBox(c.PalaceOf(*c.chart().StarOf(k)));
    EXPECT_GE(l.left, box.left);
    EXPECT_LE(l.right(), box.right());
  }
}

TEST_F(NatalChart, PalaceRingLabelsStandAtTheirPlacesInTheBox) {
  // 卯 (box at 8, 312) holds 父母 in this chart.
  const int mao = PalaceNamed("卯");
  const Item& name = c.board().at(c.chart().MingGong[mao]);
  EXPECT_EQ(name.text, "父 母");
  EXPECT_EQ(name.fore, board::kBlack);
  EXPECT_NEAR(name.left, 8 + (193 - 40) / 2.0 * 1.1, 1e-9);
  EXPECT_EQ(name.top, 312 + 120);

  const Item& ages = c.board().at(c.chart().SuiShu[mao]);
  EXPECT_EQ(ages.text, "16-25");
  EXPECT_NEAR(ages.left, 8 + (193 - 40) / 2.0 * 1.1, 1e-9);
  EXPECT_EQ(ages.top, 312 + 135);

  const double bottomTop = 312 + 153 - 32 * 1.05;
  const struct {
    ItemId id;
    double left;
    const char* text;
  } row[] = {{c.chart().YinShou[mao], 8 + 193 - 16 * 1.1, "丁卯"},
             {c.chart().十二地[mao], 8 + 193 - 16 * 2.2, "沐浴"},
             {c.chart().BoShi[mao], 8 + 16 * 0.3, "力士"},
             {c.chart().JQX[mao], 8 + 16 * 1.3, "息神"},
             {c.chart().SuiQX[mao], 8 + 16 * 2.3, "贯索"}};
  for (const auto& r : row) {
    const Item& it = c.board().at(r.id);
    EXPECT_NEAR(it.left, r.left, 1e-9) << it.name;
    EXPECT_NEAR(it.top, bottomTop, 1e-9) << it.name;
    EXPECT_EQ(it.text, r.text) << it.name;
    EXPECT_TRUE(it.visible);
  }
}

TEST_F(NatalChart, BodyInTheLifePalaceReads命身) {
  ASSERT_EQ(c.state().record.LifePalace, c.state().record.BodyPalace);
  const int yin = PalaceNamed("寅");
  const Item& name = c.board().at(c.chart().MingGong[yin]);
  EXPECT_EQ(name.text, "命");
  EXPECT_EQ(name.fore, board::kRed);
  const Item& shen = c.board().at(c.chart().Shen);
  EXPECT_EQ(shen.text, "◆身");
  EXPECT_EQ(shen.fore, board::kRed);
  EXPECT_TRUE(shen.font.bold);
  EXPECT_DOUBLE_EQ(shen.left, name.left + name.width);
  EXPECT_DOUBLE_EQ(shen.top, name.top);
}

TEST(PalaceRing, BodyElsewhereCutsThatPalacesNameAndLeavesTheLifeNameWhole) {
  LoadedChart c(Birth{.year = "乙丑", .month = 3, .day = 10, .hour = 5});
  const int life = c.state().record.LifePalace, body = c.state().record.BodyPalace;
  ASSERT_NE(life, body);
  EXPECT_EQ(c.board().at(c.chart().MingGong[life]).text, "命 宫");
  const Item& bodyName = c.board().at(c.chart().MingGong[body]);
  EXPECT_EQ(text::Length(bodyName.text), 1u);
  EXPECT_DOUBLE_EQ(c.board().at(c.chart().Shen).left, bodyName.left + bodyName.width);
}

TEST_F(NatalChart, StarStylesByClassWithSixMalefics) {
  std::set<std::string> malefic;
  for (int k = 1; k <= 63; ++k) {
    const Item& l = c.board().at(c.chart().LB[static_cast<std::size_t>(k)]);
    const Star s = *c.chart().StarOf(k);
    if (l.opaque) {
      malefic.insert(l.text);
      EXPECT_EQ(l.fore, board::kWhite);
      EXPECT_EQ(l.back, board::RGB(128, 128, 192));
    }
    if (IsMajor(s)) {
      EXPECT_EQ(l.font.family, board::kHeiTi) << l.text;
      EXPECT_EQ(l.fore, board::RGB(128, 0, 128)) << l.text;
    } else {
      EXPECT_EQ(l.font.family, board::kFangSong) << l.text;
    }
    EXPECT_EQ(l.font.points, 12);
  }
  EXPECT_EQ(malefic, (std::set<std::string>{"擎羊", "陀罗", "火星", "铃星", "地空", "地劫"}));
  EXPECT_EQ(c.label(Star::LuCun).fore, board::kRed);
  EXPECT_EQ(c.label(Star::WenChang).fore, board::kRed);
  EXPECT_EQ(c.label(Star::TianMa).fore, board::kBlack);
  EXPECT_FALSE(c.label(Star::TianMa).opaque);
}

TEST_F(NatalChart, BrightnessMarksStandUnderTheTwentyBrightnessStars) {
  std::map<std::string, std::string> marks;  // star → mark
  for (int m = 1; m <= 20; ++m) {
    const Item& mark = c.board().at(c.chart().Miao[static_cast<std::size_t>(m)]);
    EXPECT_TRUE(mark.visible);
    EXPECT_EQ(mark.fore, board::RGB(192, 0, 0));
    for (int k = 1; k <= 63; ++k) {
      const Item& l = c.board().at(c.chart().LB[static_cast<std::size_t>(k)]);
      if (l.left == mark.left && std::abs(mark.top - (l.top + 32 * 1.1)) < 1e-9) marks[l.text] = mark.text;
    }
  }
  EXPECT_EQ(marks.size(), 20u);
  // 紫微 in 酉 is 旺, 太阳 in 午 庙, 火星 in 寅 庙 (the brightness table).
  ASSERT_EQ(c.PalaceOf(Star::ZiWei), PalaceNamed("酉"));
  EXPECT_EQ(marks["紫微"], "旺");
  ASSERT_EQ(c.PalaceOf(Star::TaiYang), PalaceNamed("午"));
  EXPECT_EQ(marks["太阳"], "庙");
  ASSERT_EQ(c.PalaceOf(Star::HuoXing), PalaceNamed("寅"));
  EXPECT_EQ(marks["火星"], "庙");
  EXPECT_FALSE(marks.count("左辅"));
  EXPECT_FALSE(marks.count("天马"));
}

TEST_F(NatalChart, A甲YearPutsTheNatalMarkersUnder廉贞破军武曲太阳) {
  const struct {
    int k;
    Star star;
    const char* text;
    const char* tag;
  } cases[] = {{1, Star::LianZhen, "禄", "廉贞化禄"},
               {2, Star::PoJun, "权", "破军化权"},
               {3, Star::WuQu, "科", "武曲化科"},
               {4, Star::TaiYang, "忌", "太阳化忌"}};
  for (const auto& k : cases) {
    const Item& m = c.board().at(c.chart().命四化[static_cast<std::size_t>(k.k)]);
    const Item& star = c.label(k.star);
    EXPECT_EQ(m.text, k.text);
    EXPECT_EQ(m.tag, k.tag);
    EXPECT_EQ(m.left, star.left - 2);
    EXPECT_EQ(m.top, star.top + 54);
    EXPECT_TRUE(m.visible);
    EXPECT_TRUE(m.border);
    EXPECT_EQ(m.back, board::RGB(0, 128, 0));
    EXPECT_EQ(m.tooltip, "本命四化");
  }
}

TEST_F(NatalChart, SimpleViewKeeps天马红鸾AndHides天巫台辅ButNoMarkOrMarker) {
  std::vector<Item> before(c.board().items().begin(), c.board().items().end());
  c.chart().看简盘();
  EXPECT_TRUE(c.label(Star::TianMa).visible);
  EXPECT_TRUE(c.label(Star::HongLuan).visible);
  EXPECT_TRUE(c.label(Star::ZiWei).visible);
  EXPECT_TRUE(c.label(Star::DiJie).visible);
  EXPECT_FALSE(c.label(Star::TianWu).visible);
  EXPECT_FALSE(c.label(Star::TaiFu).visible);
  int shown = 0;
  for (int k = 1; k <= 63; ++k) shown += c.board().at(c.chart().LB[static_cast<std::size_t>(k)]).visible;
  EXPECT_EQ(shown, 32);
  for (int m = 1; m <= 20; ++m) {
    const ItemId id = c.chart().Miao[static_cast<std::size_t>(m)];
    EXPECT_EQ(c.board().at(id).visible, before[static_cast<std::size_t>(id)].visible);
    EXPECT_EQ(c.board().at(id).left, before[static_cast<std::size_t>(id)].left);
  }
  for (int k = 1; k <= 4; ++k) {
    const ItemId id = c.chart().命四化[static_cast<std::size_t>(k)];
    EXPECT_TRUE(c.board().at(id).visible);
    EXPECT_EQ(c.board().at(id).left, before[static_cast<std::size_t>(id)].left);
  }
  c.chart().看全盘();
  for (int k = 1; k <= 63; ++k) EXPECT_TRUE(c.board().at(c.chart().LB[static_cast<std::size_t>(k)]).visible);
}

TEST(DecadePillars, StepAlongTheSixtyFromTheMonthPillarsNeighbour) {
  const auto forward = board::DecadePillars("丙寅", true);
  ASSERT_TRUE(forward);
  EXPECT_EQ((*forward)[0], "丁卯");
  EXPECT_EQ((*forward)[8], "乙亥");
  const auto backward = board::DecadePillars("丙寅", false);
  ASSERT_TRUE(backward);
  EXPECT_EQ((*backward)[0], "乙丑");
  EXPECT_EQ((*backward)[8], "丁巳");
  EXPECT_EQ((*board::DecadePillars("癸亥", true))[0], "甲子");
  EXPECT_EQ((*board::DecadePillars("甲子", false))[0], "癸亥");
  EXPECT_FALSE(board::DecadePillars("未知", true));
  EXPECT_FALSE(board::DecadePillars("甲丑", true));
}

TEST(DecadePillars, TheRowFollowsTheClassOrReads未知) {
  LoadedChart yangMale;  // 阳男 with 丙寅 as month pillar
  EXPECT_EQ(yangMale.named("Lbl大运", 1).text, "丁卯");
  EXPECT_EQ(yangMale.named("Lbl大运", 9).text, "乙亥");
  EXPECT_NEAR(yangMale.named("Lbl大运", 9).left, 304 + 26.87 * 8, 1e-9);
  EXPECT_EQ(yangMale.named("Lbl大运", 9).top, 352);

  LoadedChart yinMale(Birth{.year = "乙丑", .pillars = "乙丑年戊寅月甲子日甲子时"});
  ASSERT_EQ(yinMale.state().record.YinYangSex, "阴男");
  EXPECT_EQ(yinMale.named("Lbl大运", 1).text, "丁丑");

  LoadedChart yinFemale(Birth{.year = "乙丑", .sex = Sex::Female, .pillars = "乙丑年戊寅月甲子日甲子时"});
  EXPECT_EQ(yinFemale.named("Lbl大运", 1).text, "己卯");

  LoadedChart unknown(Birth{.pillars = std::string(kUnknownPillars)});
  EXPECT_EQ(unknown.named("Label4").text, "未知");
  EXPECT_EQ(unknown.named("Lbl大运", 1).text, "未知");
  for (int i = 2; i <= 9; ++i) EXPECT_EQ(unknown.named("Lbl大运", i).text, "") << i;
}

TEST(SanFangSiZheng, AnchorsAreComputedFromTheBoxes) {
  board::ChartBoard chart;
  chart.CreateDesignControls(board::ChartWindowCentre());
  const struct {
    const char* branch;
    double x, y;
  } cases[] = {{"子", 488.5, 464}, {"丑", 296.5, 464}, {"寅", 201, 464},   {"卯", 201, 388.5},
               {"辰", 201, 236.5}, {"巳", 201, 161},   {"午", 296.5, 161}, {"未", 488.5, 161},
               {"申", 584, 161},   {"酉", 584, 236.5}, {"戌", 584, 388.5}, {"亥", 584, 464}};
  for (const auto& k : cases) EXPECT_EQ(chart.Anchor(PalaceNamed(k.branch)), (board::Point{k.x, k.y})) << k.branch;
  // The anchors follow a moved box.
  chart.board.boxes[0].left += 10;
  EXPECT_EQ(chart.Anchor(1), (board::Point{498.5, 464}));
}

// The four lines as unordered segments.
std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> Segments(board::ChartBoard& chart) {
  std::set<std::pair<std::pair<double, double>, std::pair<double, double>>> out;
  for (int n = 2; n <= 4; ++n) {
    const board::Line& l = chart.LineAt(n);
    auto a = std::make_pair(l.x1, l.y1), b = std::make_pair(l.x2, l.y2);
    out.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
  }
  return out;
}

TEST_F(NatalChart, LinesOfA寅LifePalaceJoin寅午戌AndRunDiagonallyTo申) {
  ASSERT_EQ(c.state().record.LifePalace, PalaceNamed("寅"));
  const board::Line& l1 = c.chart().LineAt(1);
  EXPECT_EQ((board::Point{l1.x1, l1.y1}), (board::Point{201, 464}));
  EXPECT_EQ((board::Point{l1.x2, l1.y2}), (board::Point{584, 161}));
  EXPECT_EQ(Segments(c.chart()), (std::set<std::pair<std::pair<double, double>, std::pair<double, double>>>{
                                     {{201, 464}, {296.5, 161}}, {{201, 464}, {584, 388.5}}, {{296.5, 161}, {584, 388.5}}}));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(c.chart().LineAt(n).visible);
    EXPECT_EQ(c.chart().LineAt(n).colour, board::RGB(128, 64, 64));
  }
}

TEST(SanFangSiZheng, EveryMemberOfATrineGivesTheSameTriangle) {
  board::ChartBoard chart;
  chart.CreateDesignControls(board::ChartWindowCentre());
  chart.画三方四正(PalaceNamed("午"));
  const auto triangle = Segments(chart);
  chart.画三方四正(PalaceNamed("戌"));
  EXPECT_EQ(Segments(chart), triangle);
  // …but the fourth line runs to each one's own opposite, 戌–辰.
  const board::Line& l1 = chart.LineAt(1);
  EXPECT_EQ((board::Point{l1.x1, l1.y1}), (board::Point{584, 388.5}));
  EXPECT_EQ((board::Point{l1.x2, l1.y2}), (board::Point{201, 236.5}));
}

TEST(Creation, ElementsStartRightOfTheCanvasAndMarkersParked) {
  board::ChartBoard chart;
  chart.CreateDesignControls(board::ChartWindowCentre());
  chart.CreateOverlayFamilies();
  chart.CreateLabelFamilies();
  for (int k = 1; k <= 63; ++k) EXPECT_GE(chart.board.at(chart.LB[static_cast<std::size_t>(k)]).left, 800);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_FALSE(chart.board.at(chart.运12宫[static_cast<std::size_t>(i)]).visible);
    EXPECT_FALSE(chart.board.at(chart.流12宫[static_cast<std::size_t>(i)]).visible);
    EXPECT_FALSE(chart.board.at(chart.LYue[static_cast<std::size_t>(i)]).visible);
  }
  EXPECT_EQ(chart.board.at(chart.运12宫[1]).text, "运命宫");
  EXPECT_EQ(chart.board.at(chart.流12宫[12]).text, "流兄弟");
  EXPECT_EQ(chart.board.at(chart.LYue[11]).text, "冬月");
  for (board::SiHuaLayer layer : {board::SiHuaLayer::Natal, board::SiHuaLayer::Decade, board::SiHuaLayer::Year,
                                  board::SiHuaLayer::Month})
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(chart.IsParked(chart.MarkersOf(layer)[static_cast<std::size_t>(k)]));
  EXPECT_TRUE(chart.IsParked(chart.Label小限));
  for (ItemId id : chart.DecadeStars) EXPECT_TRUE(chart.IsParked(id));
  for (ItemId id : chart.YearStars) EXPECT_TRUE(chart.IsParked(id));
  EXPECT_EQ(board::kParkedX, 12120);
  for (int n = 1; n <= 4; ++n) EXPECT_GE(std::min(chart.LineAt(n).x1, chart.LineAt(n).x2), 800);
}

}  // namespace
}  // namespace ziwei::testing
