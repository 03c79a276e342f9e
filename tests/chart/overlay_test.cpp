// The luck overlays on the board: the decade, year and month lists, the four
// states and how they are left (Combo1, a recast), the moving stars' slots
// and the wrap of a crowded palace, and the board against the engine's
// overlay of the same choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "calendar/pillars.h"
#include "chart/board/collisions.h"
#include "chart_fixture.h"
#include "engine/overlay_lookups.h"
#include "engine/text.h"

namespace ziwei::testing {
namespace {

using board::Item;
using board::ItemId;
using board::Point;

// 甲子年正月初一子时 男: 阳男, life 寅, 火六局 (first decade 6-15 in 寅, stem 丙).
const Birth kYangMan{};
// 乙丑年正月初一子时 男: 阴男, life 寅.
const Birth kYinMan{.year = "乙丑", .pillars = "乙丑年戊寅月甲子日甲子时"};
// 戊辰年正月初一子时 男: 阳男, life 寅, 水二局.
const Birth kWater{.year = "戊辰", .pillars = "戊辰年甲寅月甲子日甲子时"};
// 甲子年正月初一子时 女: 阳女.
const Birth kYangWoman{.sex = Sex::Female, .name = "李四"};

bool Overlap(const Item& a, const Item& b) {
  return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

Point At(const Item& it) { return {it.left, it.top}; }
Point BoxPoint(int p, double dx, double dy) {
  const board::Box b = board::PalaceBox(p);
  return {b.left + dx, b.top + dy};
}

std::string_view Br(int p) { return PalaceBranchText(p); }

// Everything a state shows or hides, read from the board.
struct Shown {
  bool decadeRing = false, yearRing = false, months = false, minorLimit = false;
  int decadeMarkers = 0, yearMarkers = 0, monthMarkers = 0, natalMarkersVisible = 0;
  int decadeStars = 0, yearStars = 0;
  bool cyclesVisible = false, yearCaption = false, monthCaption = false, combo4 = false;
};

Shown Read(LoadedChart& c) {
  auto& ch = c.chart();
  Shown s;
  auto anyVisible = [&](const std::array<ItemId, 13>& f) {
    bool any = false;
    for (int i = 1; i <= 12; ++i) any |= c.item(f[static_cast<std::size_t>(i)]).visible;
    return any;
  };
  auto placed = [&](const auto& ids, std::size_t from) {
    int n = 0;
    for (std::size_t i = from; i < ids.size(); ++i) n += ch.IsParked(ids[i]) ? 0 : 1;
    return n;
  };
  s.decadeRing = anyVisible(ch.运12宫);
  s.yearRing = anyVisible(ch.流12宫);
  s.months = anyVisible(ch.LYue);
  s.minorLimit = !ch.IsParked(ch.Label小限);
  s.decadeMarkers = placed(ch.运四化, 1);
  s.yearMarkers = placed(ch.流四化, 1);
  s.monthMarkers = placed(ch.月四化, 1);
  for (int k = 1; k <= 4; ++k) s.natalMarkersVisible += c.item(ch.命四化[static_cast<std::size_t>(k)]).visible ? 1 : 0;
  s.decadeStars = placed(ch.DecadeStars, 0);
  s.yearStars = placed(ch.YearStars, 0);
  s.cyclesVisible = anyVisible(ch.BoShi) && anyVisible(ch.JQX) && anyVisible(ch.SuiQX);
  s.yearCaption = c.named("Label6").visible && c.named("Label7").visible;
  s.monthCaption = c.named("Label8").visible && c.named("Label9").visible;
  s.combo4 = c.model().controls().combo4.enabled;
  return s;
}

void ExpectNatal(LoadedChart& c, const char* how) {
  const Shown s = Read(c);
  EXPECT_FALSE(s.decadeRing) << how;
  EXPECT_FALSE(s.yearRing) << how;
  EXPECT_FALSE(s.months) << how;
  EXPECT_FALSE(s.minorLimit) << how;
  EXPECT_EQ(s.yearMarkers + s.monthMarkers + s.decadeStars + s.yearStars, 0) << how;
  EXPECT_EQ(s.natalMarkersVisible, 4) << how;
  EXPECT_TRUE(s.cyclesVisible) << how;
  EXPECT_FALSE(s.yearCaption || s.monthCaption) << how;
  EXPECT_FALSE(s.combo4) << how;
  EXPECT_EQ(c.model().ShownChoice().decade + c.model().ShownChoice().age, 0) << how;
  // The cycle labels hold the natal names again.
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(c.item(c.chart().BoShi[static_cast<std::size_t>(i)]).text, c.state().BoShiCycle[static_cast<std::size_t>(i)]);
    EXPECT_EQ(c.item(c.chart().SuiQX[static_cast<std::size_t>(i)]).text, c.state().SuiQianCycle[static_cast<std::size_t>(i)]);
  }
}

void ExpectLinesOf(LoadedChart& c, int p, const char* how) {
  const board::Line& l1 = c.chart().LineAt(1);
  EXPECT_EQ((Point{l1.x1, l1.y1}), c.chart().Anchor(p)) << how;
  EXPECT_EQ((Point{l1.x2, l1.y2}), c.chart().Anchor((p + 5) % 12 + 1)) << how;
}

// ---- The controls --------------------------------------------------------------------

TEST(OverlayControls, LookAsDesigned) {
  LoadedChart c;
  auto& ch = c.chart();
  const struct {
    ItemId id;
    double w, h;
    board::Rgb fore, back;
    bool opaque, border, bold;
    const char* tooltip;
    const char* text;
  } cases[] = {
      {ch.运12宫[1], 16, 48, board::kBlue, board::kWhite, false, false, true, "", "运命宫"},
      {ch.流12宫[12], 16, 48, board::RGB(192, 64, 0), board::kWhite, false, false, true, "", "流兄弟"},
      {ch.LYue[11], 17, 32, board::kRed, board::kWhite, false, false, true, "", "冬月"},
      {ch.DecadeStars[0], 20, 36, board::kWhite, board::RGB(0, 0, 192), true, true, false, "", "运禄"},
      {ch.DecadeStars[3], 20, 36, board::kWhite, board::RGB(0, 0, 192), true, true, false, "", "运钺"},
      {ch.YearStars[9], 20, 36, board::kWhite, board::RGB(192, 64, 0), true, true, false, "", "流解"},
      {ch.运四化[1], 20, 20, board::kWhite, board::RGB(0, 0, 192), true, true, false, "大运四化", "禄"},
      {ch.流四化[2], 20, 20, board::kWhite, board::RGB(192, 0, 0), true, true, false, "流年四化", "权"},
      {ch.月四化[4], 20, 20, board::kWhite, board::RGB(128, 128, 0), true, true, false, "流月四化", "忌"},
  };
  for (const auto& k : cases) {
    const Item& it = c.item(k.id);
    EXPECT_EQ(it.text, k.text);
    EXPECT_EQ(it.width, k.w) << k.text;
    EXPECT_EQ(it.height, k.h) << k.text;
    EXPECT_EQ(it.fore, k.fore) << k.text;
    EXPECT_EQ(it.opaque, k.opaque) << k.text;
    if (k.opaque) {
      EXPECT_EQ(it.back, k.back) << k.text;
    }
    EXPECT_EQ(it.border, k.border) << k.text;
    EXPECT_EQ(it.font.bold, k.bold) << k.text;
    EXPECT_EQ(it.font.family, board::kSongTi) << k.text;
    EXPECT_EQ(it.tooltip, k.tooltip) << k.text;
  }
  const Item& mark = c.item(ch.Label小限);
  EXPECT_EQ(mark.text, "★小限★");
  EXPECT_EQ(mark.fore, board::kRed);
  EXPECT_EQ(mark.back, board::RGB(0, 255, 255));
  EXPECT_TRUE(mark.opaque && mark.font.bold && mark.autoSize);
  // The seven and ten moving stars in label order.
  std::string decade, year;
  for (ItemId id : ch.DecadeStars) decade += c.item(id).text;
  for (ItemId id : ch.YearStars) year += c.item(id).text;
  EXPECT_EQ(decade, "运禄运羊运陀运钺运魁运昌运曲");
  EXPECT_EQ(year, "流禄流羊流陀流钺流魁流昌流曲流鸾流喜流解");
  // The user guide's line under the system's name, in both chart windows' panels.
  EXPECT_EQ(c.named("Label1", 8).text, "使用说明（点击打开）");
  EXPECT_EQ(c.named("Label1", 8).font, (board::FontSpec{board::kArial, 12, true}));
  const auto example = board::ExampleWindowCentre();
  const auto guide = std::find_if(example.labels.begin(), example.labels.end(),
                                  [](const board::CentreLabel& l) { return l.name == "Label1" && l.index == 6; });
  ASSERT_NE(guide, example.labels.end());
  EXPECT_EQ(guide->text, "使用说明（点击打开）");
  EXPECT_TRUE(guide->opensHelp);
}

TEST(OverlayControls, TheNatalStateAtLoad) {
  LoadedChart c;
  ExpectNatal(c, "load");
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(c.chart().IsParked(c.chart().运四化[static_cast<std::size_t>(k)]));
  // Combo4 is disabled until a year is chosen: a month choice does nothing.
  c.model().SelectCombo4(0);
  EXPECT_EQ(Read(c).monthMarkers, 0);
  EXPECT_EQ(Read(c).natalMarkersVisible, 4);
}

// ---- The decade ----------------------------------------------------------------------

TEST(Decade, 第2大运CountsForwardFor阳男AndBackwardFor阴男) {
  const struct {
    Birth birth;
    const char* palace;
    std::array<Star, 4> siHua;  // of the decade palace's stem
  } cases[] = {
      // 甲 year: 卯 has 丁 — 太阴 天同 天机 巨门.
      {kYangMan, "卯", {Star::TaiYin, Star::TianTong, Star::TianJi, Star::JuMen}},
      // 乙 year: 丑 has 己 — 武曲 贪狼 天梁 文曲.
      {kYinMan, "丑", {Star::WuQu, Star::TanLang, Star::TianLiang, Star::WenQu}},
  };
  for (const auto& k : cases) {
    LoadedChart c(k.birth);
    ASSERT_EQ(Br(c.state().record.LifePalace), "寅");
    c.model().SelectCombo2(2);
    const int p = PalaceNamed(k.palace);
    const std::string who = c.state().record.YinYangSex;
    // The 运 ring: 命宫 in p, the names following forward.
    for (int i = 1; i <= 12; ++i) {
      const Item& ring = c.item(c.chart().运12宫[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(ring.visible) << who << i;
      EXPECT_EQ(At(ring), BoxPoint(StepPalace(p, i - 1, Direction::Forward), 6, 60)) << who << i;
    }
    ExpectLinesOf(c, p, who.c_str());
    // The 运 markers under the four stars of the palace's stem, 74 down the column.
    for (int j = 1; j <= 4; ++j) {
      const Item& m = c.item(c.chart().运四化[static_cast<std::size_t>(j)]);
      const Item& star = c.label(k.siHua[static_cast<std::size_t>(j - 1)]);
      EXPECT_EQ(At(m), (Point{star.left - 2, star.top + 74})) << who << j;
    }
    // The seven decade stars in the palaces of the stem's lookups.
    const auto wantAt = InLabelOrder(FindPeriodStemStars(c.state().placed.palaceStem[static_cast<std::size_t>(p)]));
    for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(PalaceAt(c.item(c.chart().DecadeStars[i])), wantAt[i]) << who << i;
    const Shown s = Read(c);
    EXPECT_FALSE(s.cyclesVisible) << who;
    EXPECT_EQ(s.yearStars + s.yearMarkers, 0) << who;
    EXPECT_FALSE(s.yearRing || s.months || s.minorLimit || s.combo4) << who;
    EXPECT_EQ(c.model().ShownChoice().decade, 2);
  }
}

// ---- The year -------------------------------------------------------------------------

TEST(Year, 水二局AtAges1_2And12) {
  LoadedChart c(kWater);
  ASSERT_EQ(c.named("Lbl命局").text, "水二局");
  const struct {
    int age;
    const char* entry;
    const char* decadeLife;  // "" for no decade
  } cases[] = {{1, "戊辰[01]岁", ""}, {2, "己巳[02]岁", "寅"}, {12, "己卯[12]岁", "卯"}};
  for (const auto& k : cases) {
    c.model().SelectCombo3(k.age);
    ASSERT_EQ(c.model().controls().combo3.CurrentText(), k.entry);
    EXPECT_EQ(c.named("Label7").text, k.entry);
    const Shown s = Read(c);
    EXPECT_TRUE(s.yearRing && s.months && s.minorLimit && s.cyclesVisible && s.yearCaption && s.combo4) << k.age;
    EXPECT_EQ(s.yearStars, 10) << k.age;
    EXPECT_EQ(s.yearMarkers, 4) << k.age;
    if (*k.decadeLife == '\0') {
      EXPECT_FALSE(s.decadeRing) << k.age;
      EXPECT_EQ(s.decadeStars + s.decadeMarkers, 0) << k.age;
      // With no decade stars the year stars start in the first slot.
      const Item& lu = c.item(c.chart().YearStars[0]);
      EXPECT_EQ(lu.left, board::PalaceBox(PalaceAt(lu)).left + 46) << k.age;
    } else {
      EXPECT_EQ(s.decadeStars, 7) << k.age;
      EXPECT_EQ(s.decadeMarkers, 4) << k.age;
      EXPECT_EQ(At(c.item(c.chart().运12宫[1])), BoxPoint(PalaceNamed(k.decadeLife), 6, 60)) << k.age;
    }
  }
}

TEST(Year, ABranch子PutsTheYearPalace岁建LinesAnd将星In子) {
  LoadedChart c(kWater);
  c.model().SelectCombo3(9);  // 丙子[09]岁
  ASSERT_EQ(c.model().controls().combo3.CurrentText(), "丙子[09]岁");
  const int zi = PalaceNamed("子");
  EXPECT_EQ(At(c.item(c.chart().流12宫[1])), BoxPoint(zi, 24, 60));
  EXPECT_EQ(c.item(c.chart().流12宫[1]).text, "流命宫");
  EXPECT_EQ(c.item(c.chart().SuiQX[zi]).text, "岁建");
  EXPECT_EQ(c.item(c.chart().JQX[zi]).text, "将星");
  EXPECT_EQ(c.item(c.chart().JQX[PalaceNamed("丑")]).text, "攀鞍");
  EXPECT_EQ(c.item(c.chart().SuiQX[PalaceNamed("亥")]).text, "病符");
  // 博士 in the 禄存 of 丙 (巳), forward for this 阳男.
  EXPECT_EQ(c.item(c.chart().BoShi[PalaceNamed("巳")]).text, "博士");
  EXPECT_EQ(c.item(c.chart().BoShi[PalaceNamed("午")]).text, "力士");
  ExpectLinesOf(c, zi, "子");
  // The year's markers, 93 down the columns of 丙's stars.
  const Star yearStars[] = {Star::TianTong, Star::TianJi, Star::WenChang, Star::LianZhen};
  for (int j = 1; j <= 4; ++j) {
    const Item& star = c.label(yearStars[j - 1]);
    const Item& m = c.item(c.chart().流四化[static_cast<std::size_t>(j)]);
    EXPECT_EQ(At(m), (Point{star.left - 2, star.top + 93})) << j;
    EXPECT_EQ(m.tag, std::string(StarName(yearStars[j - 1])) + "化" + text::CharAt("禄权科忌", static_cast<std::size_t>(j - 1)));
  }
  // A click on a year marker opens its text.
  EXPECT_EQ(c.model().ActionOf(c.chart().流四化[1]).file, "天同化禄");
}

TEST(Year, TheFlowing博士RunsByTheNatalClass) {
  LoadedChart c(kYinMan);  // 阴男: backward
  c.model().SelectCombo3(1);  // 乙丑[01]岁: 禄存 in 卯
  const int mao = PalaceNamed("卯");
  EXPECT_EQ(c.item(c.chart().BoShi[mao]).text, "博士");
  EXPECT_EQ(c.item(c.chart().BoShi[PalaceNamed("辰")]).text, "官府");
  EXPECT_EQ(c.item(c.chart().BoShi[PalaceNamed("寅")]).text, "力士");
}

TEST(Year, TheMinorLimitOfAManAt13AndAWomanAt2) {
  const struct {
    Birth birth;
    int age;
    int steps;  // from MinorLimitStart, signed
  } cases[] = {{kYangMan, 13, 0}, {kYangMan, 2, +1}, {kYangWoman, 2, -1}, {kYangWoman, 13, 0}};
  for (const auto& k : cases) {
    LoadedChart c(k.birth);
    c.model().SelectCombo3(k.age);
    const int start = c.state().record.MinorLimitStart;
    const int want = k.steps >= 0 ? StepPalace(start, k.steps, Direction::Forward)
                                  : StepPalace(start, -k.steps, Direction::Backward);
    EXPECT_EQ(At(c.item(c.chart().Label小限)), BoxPoint(want, 6, 40)) << c.state().record.YinYangSex << k.age;
  }
}

// 庚午年四月初七日卯时, a man at 4: the 小限 palace's seventh star column
// carries a brightness mark where ★小限★ would stand.
TEST(Year, The小限MarkStandsClearOfAFarLeftBrightnessMark) {
  LoadedChart c(Birth{.year = "庚午", .month = 4, .day = 7, .hour = 4, .pillars = "庚午年庚辰月甲子日丁卯时"});
  c.model().SelectCombo3(4);
  const int p = FindMinorLimitPalace(c.state().record, 4);
  const Item& mark = c.item(c.chart().Label小限);
  EXPECT_EQ(PalaceAt(mark), p);
  EXPECT_NE(At(mark), BoxPoint(p, 6, 40));  // the designed place is taken
  // The designed place is under a brightness mark; where the mark stands now
  // nothing else does.
  Item designed = mark;
  designed.left = BoxPoint(p, 6, 40).x, designed.top = BoxPoint(p, 6, 40).y;
  bool brightnessThere = false;
  for (ItemId m : c.chart().Miao)
    if (m != board::kNoItem && !c.item(m).text.empty()) brightnessThere |= Overlap(designed, c.item(m));
  EXPECT_TRUE(brightnessThere);
  EXPECT_TRUE(board::FindOverlaps(c.board()).empty());
}

TEST(Year, 运禄And流禄StandSideBySide) {
  LoadedChart c;  // 丙子[13]岁 lies in the first decade (寅, 丙): both 禄 in 巳
  c.model().SelectCombo3(13);
  ASSERT_EQ(c.model().controls().combo3.CurrentText(), "丙子[13]岁");
  const int si = PalaceNamed("巳");
  EXPECT_EQ(At(c.item(c.chart().DecadeStars[0])), BoxPoint(si, 46, 75));
  EXPECT_EQ(At(c.item(c.chart().YearStars[0])), BoxPoint(si, 66, 75));
  EXPECT_EQ(c.model().OverlayStackCount[static_cast<std::size_t>(si)], 2);
}

TEST(Year, DecadeStarsStandBeforeYearStarsInEveryPalace) {
  for (const Birth& b : {kYangMan, kYinMan, kWater}) {
    LoadedChart c(b);
    for (int age : {7, 16, 25, 38, 47, 64, 83, 99}) {
      c.model().SelectCombo3(age);
      for (ItemId d : c.chart().DecadeStars) {
        if (c.chart().IsParked(d)) continue;
        for (ItemId y : c.chart().YearStars) {
          if (PalaceAt(c.item(y)) != PalaceAt(c.item(d))) continue;
          EXPECT_LT(c.item(d).left, c.item(y).left) << age << c.item(d).text << c.item(y).text;
        }
      }
      // Slots are never shared.
      std::set<std::pair<double, double>> places;
      int placed = 0;
      for (ItemId id : c.chart().DecadeStars)
        if (!c.chart().IsParked(id)) places.insert({c.item(id).left, c.item(id).top}), ++placed;
      for (ItemId id : c.chart().YearStars) places.insert({c.item(id).left, c.item(id).top}), ++placed;
      EXPECT_EQ(places.size(), static_cast<std::size_t>(placed)) << age;
    }
  }
}

// ---- The month --------------------------------------------------------------------------

TEST(Month, 正月OfA甲YearGives丙寅AndHidesTheNatalMarkers) {
  LoadedChart c;
  c.model().SelectCombo3(11);  // 甲戌[11]岁
  ASSERT_EQ(text::CharAt(c.model().controls().combo3.CurrentText(), 0), "甲");
  ASSERT_TRUE(c.model().controls().combo4.enabled);
  c.model().SelectCombo4(0);
  EXPECT_EQ(c.named("Label9").text, "丙寅[正月]");
  EXPECT_EQ(c.named("Label8").text, "流月：");
  const Shown s = Read(c);
  EXPECT_EQ(s.natalMarkersVisible, 0);
  EXPECT_EQ(s.monthMarkers, 4);
  EXPECT_TRUE(s.monthCaption && s.yearCaption);
  // Year and decade overlays stay; no moving star moves.
  EXPECT_EQ(s.yearStars, 10);
  EXPECT_EQ(s.decadeStars, 7);
  // 丙's markers in the natal markers' place (1.7 × the star's height).
  const Star stars[] = {Star::TianTong, Star::TianJi, Star::WenChang, Star::LianZhen};
  for (int j = 1; j <= 4; ++j) {
    const Item& star = c.label(stars[j - 1]);
    EXPECT_EQ(At(c.item(c.chart().月四化[static_cast<std::size_t>(j)])), (Point{star.left - 2, star.top + 1.7 * 32})) << j;
  }
  // The lines of the palace carrying 正月 (the 斗君).
  EXPECT_EQ(c.item(c.chart().LYue[c.model().YearDouJunPalace]).text, "正月");
  ExpectLinesOf(c, c.model().YearDouJunPalace, "正月");

  // 腊月: 丁丑, the palace before the 斗君.
  c.model().SelectCombo4(11);
  EXPECT_EQ(c.named("Label9").text, "丁丑[腊月]");
  ExpectLinesOf(c, StepPalace(c.model().YearDouJunPalace, 1, Direction::Backward), "腊月");

  // Choosing a year again brings the natal markers back and removes the month.
  c.model().SelectCombo3(12);
  EXPECT_EQ(Read(c).natalMarkersVisible, 4);
  EXPECT_EQ(Read(c).monthMarkers, 0);
  EXPECT_FALSE(Read(c).monthCaption);
}

TEST(Month, ThePillarIs五虎遁AsTheCalendarHasIt) {
  for (int s = 1; s <= 10; ++s)
    for (int m = 1; m <= 12; ++m)
      EXPECT_EQ(MonthPillar(static_cast<Stem>(s), m), calendar::MonthGanZhi(static_cast<Stem>(s), MonthBranch(m)))
          << s << " " << m;
}

// ---- Leaving a state ----------------------------------------------------------------------

TEST(States, ADecadeAfterAYearHidesThe流OverlaysAndDisablesTheMonthList) {
  LoadedChart c;
  c.model().SelectCombo3(13);
  c.model().SelectCombo4(2);
  c.model().SelectCombo2(3);
  EXPECT_EQ(c.model().controls().combo3.CurrentText(), "丙子[13]岁");  // the year list keeps its text
  const Shown s = Read(c);
  EXPECT_FALSE(s.combo4);
  EXPECT_FALSE(s.yearRing || s.months || s.minorLimit || s.yearCaption || s.monthCaption);
  EXPECT_EQ(s.yearStars + s.yearMarkers + s.monthMarkers, 0);
  EXPECT_EQ(s.natalMarkersVisible, 4);
  EXPECT_TRUE(s.decadeRing);
  EXPECT_EQ(s.decadeStars, 7);
  EXPECT_FALSE(s.cyclesVisible);
  EXPECT_EQ(c.model().ShownChoice().decade, 3);
  EXPECT_EQ(c.model().ShownChoice().age, 0);
  // 先天命盘 in the decade list returns to natal.
  c.model().SelectCombo2(0);
  ExpectNatal(c, "Combo2 先天命盘");
}

TEST(States, EveryWayBackToNatal) {
  const struct {
    const char* how;
    void (*leave)(board::ChartModel&);
  } ways[] = {
      {"Combo1 命盘", [](board::ChartModel& m) { m.SelectCombo1(0); }},
      {"Combo1 父母", [](board::ChartModel& m) { m.SelectCombo1(2); }},
      {"Combo3 先天命盘", [](board::ChartModel& m) { m.SelectCombo3(0); }},
      {"recast", [](board::ChartModel& m) { m.PaiPan(); }},
      {"next hour", [](board::ChartModel& m) { m.StepHour(+1); }},
  };
  for (const auto& w : ways) {
    LoadedChart c;
    c.model().SelectCombo3(13);
    c.model().SelectCombo4(0);
    c.model().ToggleView();
    w.leave(c.model());
    ExpectNatal(c, w.how);
    const auto& ctl = c.model().controls();
    if (std::string_view(w.how).rfind("Combo1", 0) == 0) {
      // Combo1 leaves the lists' texts as they are.
      EXPECT_EQ(ctl.combo3.CurrentText(), "丙子[13]岁") << w.how;
    } else if (std::string_view(w.how) != "Combo3 先天命盘") {
      EXPECT_EQ(ctl.combo1.current, 0) << w.how;
      EXPECT_EQ(ctl.combo2.current, 0) << w.how;
      EXPECT_EQ(ctl.combo3.current, 0) << w.how;
      EXPECT_EQ(ctl.label3, "简") << w.how;
    }
  }
}

// ---- Crowded palaces ----------------------------------------------------------------------

int StarCount(LoadedChart& c, int p) {
  const auto up = static_cast<std::size_t>(p);
  return static_cast<int>(c.state().placed.majorStars[up].size() + c.state().placed.minorStars[up].size());
}

// Puts the first `n` of the seventeen moving-star labels into palace p and
// parks the others.
std::vector<ItemId> Crowd(LoadedChart& c, int p, std::size_t n) {
  std::vector<ItemId> labels(c.chart().DecadeStars.begin(), c.chart().DecadeStars.end());
  labels.insert(labels.end(), c.chart().YearStars.begin(), c.chart().YearStars.end());
  for (std::size_t i = n; i < labels.size(); ++i) c.chart().Park(labels[i]);
  labels.resize(n);
  c.model().OverlayStackCount.fill(0);
  for (ItemId id : labels) c.model().排运流辅星标签(id, p);
  return labels;
}

// Whatever else the box shows that a moving star must not cover.
bool IsMark(const Item& other) {
  return other.name == "LB" || other.name == "Miao" || other.name.find("四化") != std::string::npos ||
         other.name == "Label小限" || other.name == "运12宫" || other.name == "流12宫";
}

TEST(Slots, WithNothingInTheWayTheLabelsTakeTheDesignedSlots) {
  LoadedChart c;
  const int p = PalaceNamed("未");
  ASSERT_EQ(StarCount(c, p), 4);  // room for three labels left of its columns, no marker under them
  const auto labels = Crowd(c, p, 3);
  for (std::size_t n = 0; n < labels.size(); ++n)
    EXPECT_EQ(At(c.item(labels[n])), BoxPoint(p, 46 + 20.0 * static_cast<double>(n), 75)) << n;
  EXPECT_EQ(c.model().OverlayStackCount[static_cast<std::size_t>(p)], 3);
  // A palace emptied and filled again starts from the first slot.
  const auto again = Crowd(c, p, 2);
  EXPECT_EQ(At(c.item(again[1])), BoxPoint(p, 66, 75));
}

TEST(Slots, ACrowdedBoxKeepsEveryLabelInsideAndClearOfEverythingElse) {
  for (const Birth& b : {kYangMan, kYinMan, kWater}) {
    LoadedChart c(b);
    c.model().SelectCombo3(13);  // the year's markers, rings and 小限 are on the board too
    c.model().SelectCombo4(4);
    for (int p = 1; p <= 12; ++p) {
      for (std::size_t count : {std::size_t{5}, std::size_t{7}}) {
        const auto labels = Crowd(c, p, count);
        const board::Box box = board::PalaceBox(p);
        const std::string why = std::string(Br(p)) + " " + std::to_string(count);
        for (std::size_t n = 0; n < labels.size(); ++n) {
          const Item& it = c.item(labels[n]);
          EXPECT_GT(it.left, box.left) << why << " " << n;
          EXPECT_LT(it.right(), box.right()) << why << " " << n;
          EXPECT_GT(it.top, box.top) << why << " " << n;
          EXPECT_LT(it.bottom(), box.bottom()) << why << " " << n;
          for (std::size_t m = 0; m < n; ++m) EXPECT_FALSE(Overlap(it, c.item(labels[m]))) << why << " " << n << "/" << m;
        }
        // Nothing of the board is covered (the label boxes against the glyphs
        // and frames of everything else).
        for (const board::Overlap& o : board::FindOverlaps(c.board())) {
          ADD_FAILURE() << why << ": " << board::DescribeOverlap(c.board(), o);
        }
      }
    }
  }
}

TEST(Slots, TheFirstRowFillsFromTheLeftAroundTheMarkers) {
  LoadedChart c;
  c.model().SelectCombo3(1);  // 甲子[01]岁: the year's markers on 廉贞 破军 武曲 太阳
  for (int p = 1; p <= 12; ++p) {
    const auto labels = Crowd(c, p, 7);
    // The labels that stand in the first row are in placing order from the left,
    // each in a slot of the design, and a slot they skip is covered.
    double lastLeft = -1;
    for (ItemId id : labels) {
      const Item& it = c.item(id);
      if (it.top != board::PalaceBox(p).top + 75) continue;
      EXPECT_GT(it.left, lastLeft) << Br(p);
      const double slot = (it.left - board::PalaceBox(p).left - 46) / 20;
      EXPECT_EQ(slot, std::floor(slot)) << Br(p);
      lastLeft = it.left;
    }
    for (int n = 0; n < 7; ++n) {
      const Point slot = c.chart().MovingStarSlot(p, n);
      const bool used = std::any_of(labels.begin(), labels.end(), [&](ItemId id) { return At(c.item(id)) == slot; });
      if (used) continue;
      Item probe;
      probe.left = slot.x, probe.top = slot.y, probe.width = 20, probe.height = 36;
      bool covered = false;
      for (const Item& other : c.board().items())
        if (other.visible && IsMark(other) && !other.text.empty() && Overlap(probe, other) &&
            std::min(probe.bottom(), other.bottom()) - std::max(probe.top, other.top) > 1)
          covered = true;
      EXPECT_TRUE(covered) << Br(p) << " slot " << n << " left free";
    }
  }
}

// 甲子年五月初五子时, a man at 65: the year's 科 marker stood over 流解 in 午.
TEST(Slots, 流科NoLongerCovers流解) {
  LoadedChart c(Birth{.month = 5, .day = 5});
  c.model().SelectCombo3(65);
  const int wu = PalaceNamed("午");
  const Item& jie = c.item(c.chart().YearStars[9]);
  ASSERT_EQ(jie.text, "流解");
  EXPECT_EQ(PalaceAt(jie), wu);
  for (int j = 1; j <= 4; ++j) EXPECT_FALSE(Overlap(jie, c.item(c.chart().流四化[static_cast<std::size_t>(j)]))) << j;
  EXPECT_TRUE(board::FindOverlaps(c.board()).empty());
  for (int m = 0; m < 12; ++m) {
    c.model().SelectCombo4(m);
    EXPECT_TRUE(board::FindOverlaps(c.board()).empty()) << m;
  }
}

// ---- The board against the engine ------------------------------------------------------------

TEST(Agreement, TheBoardShowsTheEnginesOverlay) {
  for (const Birth& b : {kYangMan, kYinMan, kWater, kYangWoman}) {
    LoadedChart c(b);
    for (const LuckChoice choice : {LuckChoice{.decade = 1}, LuckChoice{.decade = 7}, LuckChoice{.age = 1},
                                    LuckChoice{.age = 30}, LuckChoice{.age = 58, .month = 5},
                                    LuckChoice{.age = 99, .month = 12}}) {
      if (choice.decade) c.model().SelectCombo2(choice.decade);
      if (choice.age) c.model().SelectCombo3(choice.age);
      if (choice.month) c.model().SelectCombo4(choice.month - 1);
      const std::string why = std::string(c.state().record.YinYangSex) + " " + std::to_string(choice.decade) + "/" +
                              std::to_string(choice.age) + "/" + std::to_string(choice.month);
      EXPECT_EQ(c.model().ShownChoice().decade, choice.decade) << why;
      EXPECT_EQ(c.model().ShownChoice().age, choice.age) << why;
      const LuckOverlay o = ComputeLuckOverlay(c.state(), c.model().ShownChoice());
      auto& ch = c.chart();
      if (o.decade) {
        EXPECT_EQ(PalaceAt(c.item(ch.运12宫[1])), o.decade->palace) << why;
        const auto at = InLabelOrder(o.decade->stars);
        for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(PalaceAt(c.item(ch.DecadeStars[i])), at[i]) << why << i;
        for (int j = 1; j <= 4; ++j)
          EXPECT_EQ(c.item(ch.运四化[static_cast<std::size_t>(j)]).left,
                    c.label(o.decade->siHua[static_cast<std::size_t>(j - 1)]).left - 2)
              << why;
      }
      if (o.year) {
        const YearOverlay& y = *o.year;
        EXPECT_EQ(PalaceAt(c.item(ch.流12宫[1])), y.palace) << why;
        const auto stemAt = InLabelOrder(y.stemStars);
        const auto branchAt = InLabelOrder(y.branchStars);
        for (std::size_t i = 0; i < 10; ++i)
          EXPECT_EQ(PalaceAt(c.item(ch.YearStars[i])), i < 7 ? stemAt[i] : branchAt[i - 7]) << why << i;
        EXPECT_EQ(PalaceAt(c.item(ch.Label小限)), y.minorLimit) << why;
        for (int p = 1; p <= 12; ++p) {
          const auto up = static_cast<std::size_t>(p);
          EXPECT_EQ(c.item(ch.LYue[up]).text, text::Mid(y.months, 2 * (up - 1), 2)) << why;
          EXPECT_EQ(c.item(ch.BoShi[up]).text, y.boShi[up]) << why;
          EXPECT_EQ(c.item(ch.JQX[up]).text, y.jiangQian[up]) << why;
          EXPECT_EQ(c.item(ch.SuiQX[up]).text, y.suiQian[up]) << why;
        }
        EXPECT_EQ(c.model().YearDouJunPalace, y.douJun) << why;
      }
      if (o.month) {
        EXPECT_EQ(c.named("Label9").text, PairName(o.month->pillar) + "[" + MonthName(o.month->month) + "]") << why;
        for (int j = 1; j <= 4; ++j)
          EXPECT_EQ(c.item(ch.月四化[static_cast<std::size_t>(j)]).left,
                    c.label(o.month->siHua[static_cast<std::size_t>(j - 1)]).left - 2)
              << why;
      }
      c.model().SelectCombo1(0);
    }
  }
}

}  // namespace
}  // namespace ziwei::testing
