// What the chart adds for a reader: a palace selected by a click, the
// flying transformations of the selected palace as arrows with its 自化,
// the 离心自化 of every palace, the 小限 ages, the Gregorian birth date and
// Western years, the day and hour overlays, and 运马 运鸾 运喜 流马 — each off
// until asked for.
//
// The chart 甲子年正月初一子时 男 is worked out by hand in
// tests/engine/flying_test.cpp (life 寅, palace stems 丙寅 丁卯 …, 天同 辰,
// 天机 申, 文昌 戌, 廉贞 丑, 武曲 巳, 太阳 午, 贪狼 酉). Its Gregorian date,
// 1984-02-02, has the pillars 癸亥年 乙丑月 丙寅日 and 戊子时 at 00:30
// (ziwei-cli pillars 1984-02-02 00:30).
#include <gtest/gtest.h>

#include "chart/board/collisions.h"
#include "chart_fixture.h"
#include "engine/flying.h"
#include "engine/text.h"

namespace ziwei::testing {
namespace {

using board::Item;
using board::ItemId;
using board::Point;

const Birth kDated{.pillars = "癸亥年乙丑月丙寅日戊子时"};

board::ChartLoadSettings WithView(core::ChartViewSettings view) {
  board::ChartLoadSettings s;
  s.view = view;
  return s;
}

board::ChartModelOptions Latest(int year) {
  board::ChartModelOptions o;
  o.latestBirthYear = year;
  return o;
}

std::string_view Br(int p) { return PalaceBranchText(p); }

void ExpectNoOverlaps(LoadedChart& c, const std::string& why) {
  for (const board::Overlap& o : board::FindOverlaps(c.board()))
    ADD_FAILURE() << why << ": " << board::DescribeOverlap(c.board(), o);
  EXPECT_EQ(board::ArrowPointsOutside(c.board(), board::kCentreLeft, board::kCentreTop, board::kCentreRight,
                                      board::kCentreBottom),
            0u)
      << why;
}

// ---- Selecting a palace --------------------------------------------------------------------

TEST(Selection, AClickOnAPalaceChoosesItInCombo1AndFramesIt) {
  LoadedChart c;
  const int mao = PalaceNamed("卯");
  const board::Box box = board::PalaceBox(mao);
  // An empty spot of the 卯 box: its middle, left of the star columns.
  EXPECT_EQ(c.model().PalaceAt(box.left + 60, box.top + 30), mao);
  EXPECT_EQ(c.model().PalaceAt(392, 312), 0);  // the centre
  ASSERT_TRUE(c.model().SelectPalace(mao));
  // Combo1 in step: 卯 holds 父母 in this chart.
  EXPECT_EQ(c.model().controls().combo1.CurrentText(), "父母");
  EXPECT_EQ(c.model().SelectedPalace(), mao);
  // Its lines, and the 运 markers of its stem (丁: 太阴 天同 天机 巨门), as the list's choice gives.
  const board::Line& l1 = c.chart().LineAt(1);
  EXPECT_EQ((Point{l1.x1, l1.y1}), c.chart().Anchor(mao));
  EXPECT_EQ(c.item(c.chart().运四化[1]).left, c.label(Star::TaiYin).left - 2);
  // A frame along its box's border.
  ASSERT_EQ(c.board().frames.size(), 1u);
  const board::Frame& f = c.board().frames[0];
  EXPECT_TRUE(f.visible);
  EXPECT_EQ(f.left, box.left);
  EXPECT_EQ(f.top, box.top);
  EXPECT_EQ(f.width, box.width);
  EXPECT_EQ(f.height, box.height);
  ExpectNoOverlaps(c, "卯");
  // A click on a star still opens its text.
  const Item& star = c.label(Star::TaiYin);
  EXPECT_EQ(c.model().ActionOf(c.model().ClickableAt(star.left + 4, star.top + 4)).file, "太阴");
}

TEST(Selection, TheListsAndARecastTakeTheSelectionAway) {
  const struct {
    const char* how;
    void (*then)(board::ChartModel&);
  } ways[] = {
      {"Combo1 父母", [](board::ChartModel& m) { m.SelectCombo1(2); }},
      {"Combo1 命盘", [](board::ChartModel& m) { m.SelectCombo1(0); }},
      {"a decade", [](board::ChartModel& m) { m.SelectCombo2(3); }},
      {"a year", [](board::ChartModel& m) { m.SelectCombo3(13); }},
      {"next hour", [](board::ChartModel& m) { m.StepHour(+1); }},
  };
  for (const auto& w : ways) {
    LoadedChart c(Birth{}, WithView({.flyingArrows = true}));
    c.model().SelectPalace(PalaceNamed("卯"));
    w.then(c.model());
    EXPECT_EQ(c.model().SelectedPalace(), 0) << w.how;
    EXPECT_FALSE(c.board().frames[0].visible) << w.how;
  }
}

TEST(Selection, TheFrameStandsOutOnEveryBackground) {
  for (const board::Rgb bg : {board::RGB(255, 255, 192), board::RGB(255, 255, 255), board::RGB(0, 0, 0),
                              board::RGB(0, 0, 128), board::RGB(255, 0, 0), board::RGB(0, 255, 0)}) {
    board::ChartLoadSettings s;
    s.background = bg;
    LoadedChart c(Birth{}, s);
    c.model().SelectPalace(3);
    const board::Rgb f = c.board().frames[0].colour;
    // Far from the background in brightness: at least a third of the scale.
    const double lf = 0.299 * f.r + 0.587 * f.g + 0.114 * f.b, lb = 0.299 * bg.r + 0.587 * bg.g + 0.114 * bg.b;
    EXPECT_GT(std::abs(lf - lb), 255 / 3.0) << int(bg.r) << "," << int(bg.g) << "," << int(bg.b);
  }
}

// ---- Flying transformations --------------------------------------------------------------------

TEST(Flying, TheSelectedPalacesStemFliesAsArrowsThroughTheCentre) {
  LoadedChart c(Birth{}, WithView({.flyingArrows = true}));
  c.model().SelectPalace(PalaceNamed("寅"));  // 丙: 天同 辰, 天机 申, 文昌 戌, 廉贞 丑
  const char* targets[] = {"辰", "申", "戌", "丑"};
  for (int k = 1; k <= 4; ++k) {
    const board::Arrow& a = c.board().arrows[static_cast<std::size_t>(k - 1)];
    ASSERT_TRUE(a.visible) << k;
    EXPECT_EQ(a.colour, board::TransformationColour(k));
    EXPECT_EQ(a.path.front(), c.chart().Anchor(PalaceNamed("寅")));
    // It ends where the target box meets the centre.
    const Point end = a.path.back();
    const board::Box t = board::PalaceBox(PalaceNamed(targets[k - 1]));
    const bool onEdge = (end.x >= t.left - 1 && end.x <= t.right() + 1 && end.y >= t.top - 1 && end.y <= t.bottom() + 1);
    EXPECT_TRUE(onEdge) << targets[k - 1] << " " << end.x << "," << end.y;
  }
  // 辰 and 丑 lie on the same edges as 寅's corner: those arrows bow into the centre.
  EXPECT_GT(c.board().arrows[0].path.size(), 2u);
  EXPECT_GT(c.board().arrows[3].path.size(), 2u);
  EXPECT_EQ(c.board().arrows[1].path.size(), 2u);
  ExpectNoOverlaps(c, "寅");
  // No 自化 in 寅: no mark.
  for (std::size_t i = 1; i < c.chart().自化.size(); ++i) EXPECT_TRUE(c.chart().IsParked(c.chart().自化[i]));
}

TEST(Flying, A自化IsMarkedOnItsStarAndHasNoArrow) {
  LoadedChart c(Birth{}, WithView({.flyingArrows = true}));
  c.model().SelectPalace(PalaceNamed("巳"));  // 己: 武曲 自化禄 (巳), 贪狼 酉, 天梁 子, 文曲 辰
  EXPECT_FALSE(c.board().arrows[0].visible);
  for (int k = 2; k <= 4; ++k) EXPECT_TRUE(c.board().arrows[static_cast<std::size_t>(k - 1)].visible) << k;
  const Item& mark = c.item(c.chart().自化[1]);
  const Item& wuQu = c.label(Star::WuQu);
  EXPECT_EQ(mark.text, "禄↑");
  EXPECT_EQ(mark.tag, "武曲化禄");
  EXPECT_EQ(mark.left, wuQu.left - 2);
  EXPECT_EQ(mark.top, wuQu.top + 93);
  EXPECT_EQ(mark.back, board::TransformationColour(1));
  EXPECT_EQ(c.model().ActionOf(c.chart().自化[1]).file, "武曲化禄");
  ExpectNoOverlaps(c, "巳");
}

TEST(Flying, OffByDefaultAndByTheToggle) {
  LoadedChart c;
  c.model().SelectPalace(PalaceNamed("巳"));
  for (const board::Arrow& a : c.board().arrows) EXPECT_FALSE(a.visible);
  EXPECT_TRUE(c.chart().IsParked(c.chart().自化[1]));
  c.model().SetFlyingArrows(true);
  EXPECT_TRUE(c.board().arrows[1].visible);
  EXPECT_FALSE(c.chart().IsParked(c.chart().自化[1]));
  c.model().SetFlyingArrows(false);
  for (const board::Arrow& a : c.board().arrows) EXPECT_FALSE(a.visible);
  // A palace chosen in Combo1 flies too (without a frame).
  c.model().SetFlyingArrows(true);
  c.model().SelectCombo1(2);  // 父母 in 卯
  EXPECT_TRUE(c.board().arrows[0].visible);
  EXPECT_FALSE(c.board().frames[0].visible);
}

TEST(Flying, EveryPalaceOfManyChartsFliesInsideTheCentre) {
  for (const Birth& b : {Birth{}, Birth{.year = "乙丑", .month = 7, .day = 15, .hour = 6},
                         Birth{.year = "庚申", .month = 7, .day = 15, .hour = 10}, Birth{.year = "癸巳", .month = 5, .day = 9, .hour = 7, .sex = Sex::Female}}) {
    LoadedChart c(b, WithView({.flyingArrows = true, .selfTransformations = true, .minorLimitAges = true}));
    for (int p = 1; p <= 12; ++p) {
      c.model().SelectPalace(p);
      const auto fly = FlyFromPalace(c.state(), p);
      for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(c.board().arrows[k].visible, !fly[k].Self()) << p << k;
      ExpectNoOverlaps(c, std::string(b.year) + " " + std::string(PalaceBranchText(p)));
    }
  }
}

// ---- 离心自化 -------------------------------------------------------------------------------------

TEST(SelfTransformations, EveryPalacesOwnMarkedWhileNoYearIsShown) {
  LoadedChart c(Birth{}, WithView({.selfTransformations = true}));
  auto marks = [&] {
    std::vector<std::string> out;
    for (std::size_t i = 1; i < c.chart().自化.size(); ++i) {
      const Item& m = c.item(c.chart().自化[i]);
      if (!c.chart().IsParked(c.chart().自化[i])) out.push_back(std::string(Br(PalaceAt(m))) + m.tag);
    }
    return out;
  };
  const std::vector<std::string> want = {"巳武曲化禄", "午太阳化禄", "酉贪狼化忌"};
  EXPECT_EQ(marks(), want);
  c.model().SelectCombo2(2);  // a decade: the year's row is free
  EXPECT_EQ(marks(), want);
  ExpectNoOverlaps(c, "decade");
  c.model().SelectCombo3(13);  // a year takes the row
  EXPECT_TRUE(marks().empty());
  c.model().SelectCombo3(0);
  EXPECT_EQ(marks(), want);
  c.model().SetSelfTransformations(false);
  EXPECT_TRUE(marks().empty());
}

// ---- 小限 ages -------------------------------------------------------------------------------------

TEST(MinorLimitAges, EachPalaceListsItsAgesSmallAndGrey) {
  LoadedChart c(Birth{}, WithView({.minorLimitAges = true}));
  // A man: 小限 forward from MinorLimitStart (戌 for a 子 year), so 戌 holds
  // 1 13 25 …, 亥 2 14 26 …, 酉 12 24 36 …. 戌 has ten stars, so its first
  // age stands alone.
  const struct {
    const char* palace;
    const char* text;
  } cases[] = {{"戌", "1…"}, {"亥", "2 14 26\n38 50 62\n74 86 98"}, {"酉", "12 24 36\n48 60 72\n84 96"}};
  for (const auto& k : cases) {
    const Item& ages = c.item(c.chart().小限岁[static_cast<std::size_t>(PalaceNamed(k.palace))]);
    EXPECT_TRUE(ages.visible) << k.palace;
    EXPECT_EQ(ages.text, k.text) << k.palace;
    EXPECT_EQ(ages.fore, board::RGB(128, 128, 128));
    EXPECT_LT(ages.font.points, 12);
    EXPECT_EQ(PalaceAt(ages), PalaceNamed(k.palace));
  }
  // The palace's name lists them all.
  EXPECT_EQ(c.item(c.chart().MingGong[static_cast<std::size_t>(PalaceNamed("戌"))]).tooltip, "小限 1 13 25 37 49 61 73 85 97");
  ExpectNoOverlaps(c, "natal");
  LoadedChart off;
  for (int p = 1; p <= 12; ++p) {
    EXPECT_FALSE(off.item(off.chart().小限岁[static_cast<std::size_t>(p)]).visible);
    EXPECT_TRUE(off.item(off.chart().MingGong[static_cast<std::size_t>(p)]).tooltip.empty());
  }
}

TEST(MinorLimitAges, AFullPalaceGivesThemOnItsNameOnly) {
  // 庚申年七月十五日酉时 男: 寅 holds thirteen stars across its whole top.
  LoadedChart c(Birth{.year = "庚申", .month = 7, .day = 15, .hour = 10}, WithView({.minorLimitAges = true}));
  for (int p = 1; p <= 12; ++p) {
    const Item& ages = c.item(c.chart().小限岁[static_cast<std::size_t>(p)]);
    EXPECT_EQ(ages.visible, p != PalaceNamed("寅")) << Br(p);
    EXPECT_EQ(c.item(c.chart().MingGong[static_cast<std::size_t>(p)]).tooltip.rfind("小限 ", 0), 0u) << Br(p);
  }
  ExpectNoOverlaps(c, "庚申");
}

// ---- Dates ----------------------------------------------------------------------------------------

TEST(Dates, TheGregorianBirthAndTheWesternYears) {
  LoadedChart c(kDated, WithView({.westernDates = true}), Latest(2030));
  ASSERT_TRUE(c.model().Birth());
  EXPECT_EQ(c.model().Birth()->lunarYear, 1984);
  EXPECT_EQ(c.named("Lbl公历").text, "1984年2月2日子时");
  EXPECT_TRUE(c.named("Label公历").visible);
  EXPECT_EQ(c.model().controls().combo3.items[1], "甲子[01]岁 1984");
  EXPECT_EQ(c.model().controls().combo3.items[13], "丙子[13]岁 1996");
  // The year entry with its Western year is shown whole; 流月 keeps clear of it.
  c.model().SelectCombo3(13);
  c.model().SelectCombo4(0);
  EXPECT_EQ(c.named("Label7").text, "丙子[13]岁 1996");
  ExpectNoOverlaps(c, "1996 正月");
}

TEST(Dates, OnlyLunarDataGiveADash) {
  LoadedChart c(Birth{.pillars = "未知年未知月未知日未知时"}, WithView({.westernDates = true}));
  EXPECT_FALSE(c.model().Birth());
  EXPECT_EQ(c.named("Lbl公历").text, "—");
  EXPECT_EQ(c.model().controls().combo3.items[13], "丙子[13]岁");
  // Pillars of no year in the search give a dash too (甲子正月初一 is never a 甲子 day).
  LoadedChart wrong(Birth{.pillars = "甲子年丙寅月甲子日甲子时"}, WithView({.westernDates = true}), Latest(2030));
  EXPECT_EQ(wrong.named("Lbl公历").text, "—");
}

TEST(Dates, OffByDefault) {
  LoadedChart c(kDated);
  EXPECT_FALSE(c.named("Label公历").visible);
  EXPECT_FALSE(c.named("Lbl公历").visible);
  EXPECT_EQ(c.model().controls().combo3.items[13], "丙子[13]岁");
}

// ---- Day and hour --------------------------------------------------------------------------------

TEST(DayAndHour, TheDayListHoldsTheDaysOfTheMonth) {
  LoadedChart c(kDated, {}, Latest(2030));
  const auto& ctl = c.model().controls();
  EXPECT_FALSE(ctl.combo5.enabled);
  EXPECT_FALSE(ctl.combo6.enabled);
  c.model().SelectCombo3(13);  // 丙子 1996
  EXPECT_FALSE(ctl.combo5.enabled);
  c.model().SelectCombo4(0);  // 正月 1996: 02-19 to 03-18, 29 days
  EXPECT_TRUE(ctl.combo5.enabled);
  ASSERT_EQ(ctl.combo5.items.size(), 29u);
  EXPECT_EQ(ctl.combo5.items[4], "初五");
  EXPECT_EQ(ctl.combo5.items[19], "廿十");
  EXPECT_FALSE(ctl.combo6.enabled);
}

TEST(DayAndHour, TheDayAndTheHourOverlays) {
  LoadedChart c(kDated, {}, Latest(2030));
  c.model().SelectCombo3(13);
  c.model().SelectCombo4(0);  // 正月 in 子, the 斗君
  c.model().SelectCombo5(4);  // 初五, a 庚寅 day (ziwei-cli pillars 1996-02-23)
  auto& ch = c.chart();
  EXPECT_EQ(c.named("Label11").text, "庚寅[初五]");
  EXPECT_TRUE(c.named("Label10").visible);
  EXPECT_FALSE(c.named("Label12").visible);
  // 日命 in 辰 (子 + 4), 日兄 backward of it… the ring runs forward like the others.
  EXPECT_EQ(PalaceAt(c.item(ch.日12宫[1])), PalaceNamed("辰"));
  EXPECT_EQ(c.item(ch.日12宫[1]).text, "日命");
  EXPECT_EQ(PalaceAt(c.item(ch.日12宫[2])), PalaceNamed("巳"));
  // 庚's markers in the natal row (太阳 禄), the month's parked.
  EXPECT_EQ(c.item(ch.日四化[1]).left, c.label(Star::TaiYang).left - 2);
  EXPECT_EQ(c.item(ch.日四化[1]).top, c.label(Star::TaiYang).top + 1.7 * 32);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(ch.IsParked(ch.月四化[static_cast<std::size_t>(k)]));
  // 日禄 in 申 (庚).
  EXPECT_EQ(PalaceAt(c.item(ch.DayStars[0])), PalaceNamed("申"));
  EXPECT_TRUE(c.model().controls().combo6.enabled);
  ExpectNoOverlaps(c, "初五");

  c.model().SelectCombo6(2);  // 寅时: 戊寅, 时命 in 午
  EXPECT_EQ(c.named("Label13").text, "戊寅[寅时]");
  EXPECT_EQ(PalaceAt(c.item(ch.时12宫[1])), PalaceNamed("午"));
  EXPECT_EQ(c.item(ch.时四化[1]).left, c.label(Star::TanLang).left - 2);  // 戊: 贪狼 禄
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(ch.IsParked(ch.日四化[static_cast<std::size_t>(k)]));
  EXPECT_EQ(PalaceAt(c.item(ch.HourStars[0])), PalaceNamed("巳"));  // 时禄: 戊 禄存 巳
  ExpectNoOverlaps(c, "寅时");
  // The lines follow the finest period.
  EXPECT_EQ((Point{c.chart().LineAt(1).x1, c.chart().LineAt(1).y1}), c.chart().Anchor(PalaceNamed("午")));

  // A month chosen again drops the day and the hour; the month's markers return.
  c.model().SelectCombo4(0);
  EXPECT_FALSE(c.named("Label10").visible);
  EXPECT_FALSE(c.item(ch.日12宫[1]).visible);
  EXPECT_TRUE(ch.IsParked(ch.DayStars[0]));
  EXPECT_FALSE(ch.IsParked(ch.月四化[1]));
  EXPECT_FALSE(c.model().controls().combo6.enabled);
  // A year chosen again drops the month list's days.
  c.model().SelectCombo5(4);
  c.model().SelectCombo3(14);
  EXPECT_FALSE(c.model().controls().combo5.enabled);
  EXPECT_TRUE(ch.IsParked(ch.DayStars[0]));
}

TEST(DayAndHour, WithoutABirthDateThereAreNoDays) {
  LoadedChart c(Birth{.pillars = "未知年未知月未知日未知时"});
  c.model().SelectCombo3(13);
  c.model().SelectCombo4(0);
  EXPECT_FALSE(c.model().controls().combo5.enabled);
  EXPECT_NE(c.model().controls().combo5Tooltip.find("四柱"), std::string::npos);
}

TEST(DayAndHour, TheExampleWindowsCommentaryMovesUnderTheirLine) {
  board::ChartModelOptions o = Latest(2030);
  o.centre = board::ExampleWindowCentre();
  LoadedChart c(kDated, {}, o);
  const ItemId note = c.board().Find("Label2");
  c.board().SetText(note, std::string(40, 'x'));
  const Item before = c.item(note);
  c.model().SelectCombo3(13);
  c.model().SelectCombo4(0);
  c.model().ShowDay(5, *ParsePair("庚寅"));
  c.model().ShowHour(3);
  EXPECT_GE(c.item(note).top, c.named("Label10").top + 16);
  EXPECT_EQ(c.item(note).top + c.item(note).height, before.top + before.height);
  ExpectNoOverlaps(c, "example");
  c.model().SelectCombo4(1);
  EXPECT_EQ(c.item(note).top, before.top);
  EXPECT_EQ(c.item(note).height, before.height);
}

// ---- 运马 运鸾 运喜 流马 ------------------------------------------------------------------------------

TEST(MaLuanXi, TheDecadeAndYearMoveThemWhenAsked) {
  LoadedChart c(Birth{}, WithView({.periodMaLuanXi = true}));
  c.model().SelectCombo3(13);  // 丙子, in the first decade (寅)
  auto& ch = c.chart();
  EXPECT_EQ(PalaceAt(c.item(ch.DecadeMaLuanXi[0])), PalaceNamed("申"));  // 运马: 寅午戌 → 申
  EXPECT_EQ(PalaceAt(c.item(ch.DecadeMaLuanXi[1])), PalaceNamed("丑"));  // 运鸾 by 寅
  EXPECT_EQ(PalaceAt(c.item(ch.DecadeMaLuanXi[2])), PalaceNamed("未"));  // 运喜
  EXPECT_EQ(PalaceAt(c.item(ch.YearMa)), PalaceNamed("寅"));             // 流马: 申子辰 → 寅
  EXPECT_EQ(c.item(ch.YearMa).text, "流马");
  ExpectNoOverlaps(c, "13");
  c.model().SelectCombo3(0);
  EXPECT_TRUE(ch.IsParked(ch.YearMa));
  EXPECT_TRUE(ch.IsParked(ch.DecadeMaLuanXi[0]));
  LoadedChart off;
  off.model().SelectCombo3(13);
  EXPECT_TRUE(off.chart().IsParked(off.chart().YearMa));
}

}  // namespace
}  // namespace ziwei::testing
