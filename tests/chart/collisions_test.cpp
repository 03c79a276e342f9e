// The overlap check of a board (the boxes of what it shows) and the layout
// audit over the sample of charts: every state of every list, 0 overlaps.
#include <gtest/gtest.h>

#include <set>

#include "chart/board/chart_model.h"
#include "chart/board/collisions.h"
#include "chart/board/layout_audit.h"
#include "engine/casting.h"

namespace ziwei::board {
namespace {

Item Text(std::string text, double left, double top, double w = 0, double h = 0) {
  Item it;
  it.text = std::move(text);
  it.left = left;
  it.top = top;
  it.width = w;
  it.height = h;
  it.autoSize = w == 0;
  it.align = Align::Centre;
  return it;
}

Item Marker(double left, double top, std::string text = "禄") {
  Item it = Text(std::move(text), left, top, 20, 20);
  it.border = true;
  it.opaque = true;
  return it;
}

std::size_t Count(const std::vector<Item>& items) {
  Board b;
  for (const Item& it : items) b.Add(it);
  return FindOverlaps(b).size();
}

TEST(OverlapCheck, TextsByTheirGlyphsFramesByTheirRectangles) {
  const struct {
    const char* what;
    std::vector<Item> items;
    std::size_t overlaps;
  } cases[] = {
      {"two names on one line, apart", {Text("天机", 10, 10), Text("太阳", 42, 10)}, 0},
      {"two names on one line, 2 px into each other", {Text("天机", 10, 10), Text("太阳", 40, 10)}, 1},
      // One shared row, as 命 宫 at T + 120 and the ages at T + 135 have it.
      {"one shared pixel row", {Text("命 宫", 10, 10), Text("2-11", 10, 25)}, 0},
      {"two pixel rows", {Text("命 宫", 10, 10), Text("2-11", 10, 24)}, 1},
      // A column 16 wide, two lines: its glyphs fill it; a name beside it meets it.
      {"a column and a name beside it", {Text("天机", 10, 10, 16, 32), Text("禄", 24, 26)}, 1},
      {"a column and a name below it", {Text("天机", 10, 10, 16, 32), Text("禄", 10, 42)}, 0},
      // A marker covers what lies under its frame.
      {"a marker over a name", {Text("流解", 10, 10, 20, 36), Marker(12, 30)}, 1},
      {"a marker under a name", {Text("流解", 10, 10, 20, 36), Marker(12, 46)}, 0},
      // Markers of one row under neighbouring columns: a joined strip.
      {"markers 16.64 apart", {Marker(10, 50), Marker(26.64, 50, "权")}, 0},
      {"markers 15 apart", {Marker(10, 50), Marker(25, 50, "权")}, 1},
      {"markers of two rows sharing a frame line", {Marker(10, 50), Marker(10, 69, "权")}, 0},
      {"markers of two rows, two lines deep", {Marker(10, 50), Marker(10, 68, "权")}, 1},
      // Blank texts show nothing: " 衰" in a column shows 衰 on its second line only.
      {"a blank first line", {Text(" 衰", 10, 10, 16, 32), Text("养", 10, 10)}, 0},
      {"the glyph of its second line", {Text(" 衰", 10, 10, 16, 32), Text("养", 10, 30)}, 1},
  };
  for (const auto& k : cases) EXPECT_EQ(Count(k.items), k.overlaps) << k.what;
}

TEST(OverlapCheck, OnlyWhatTheCanvasShowsCounts) {
  Item hidden = Text("天机", 10, 10);
  hidden.visible = false;
  Item parked = Marker(12120, 10);
  Item empty = Text("", 10, 10, 16, 32);
  EXPECT_EQ(Count({Text("太阳", 10, 10), hidden, empty}), 0u);
  EXPECT_EQ(Count({Marker(12120, 12), parked}), 0u);
}

TEST(OverlapCheck, TheCounterFollowsChangesBetweenBoards) {
  Board b;
  const ItemId a = b.Add(Text("天机", 10, 10));
  const ItemId c = b.Add(Marker(100, 100));
  b.Add(Text("太阳", 60, 10));
  OverlapCounter counter;
  EXPECT_EQ(counter.Count(b), 0u);
  b.Move(c, 20, 12);  // over 天机
  EXPECT_EQ(counter.Count(b), 1u);
  b.Move(a, 50, 10);  // 天机 onto 太阳, clear of the marker
  EXPECT_EQ(counter.Count(b), 1u);
  std::vector<Overlap> found;
  EXPECT_EQ(counter.Count(b, &found), 1u);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(b.at(found[0].lower).text, "天机");
  EXPECT_EQ(b.at(found[0].upper).text, "太阳");
  b.SetVisible(a, false);
  EXPECT_EQ(counter.Count(b), 0u);
  EXPECT_EQ(OverlapCounter().Count(b), 0u);
}

// ---- The sample --------------------------------------------------------------------------

TEST(LayoutAudit, TheSampleCoversEveryPairMonthHourSexAndDay) {
  std::set<std::string> seen;
  std::set<int> days;
  for (int n = 0; n < kAuditCharts; ++n) {
    const AuditBirth b = AuditChart(n);
    seen.insert(DescribeBirth(AuditBirth{b.year, b.month, 1, b.hour, b.sex}));
    days.insert(b.day);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kAuditCharts));
  EXPECT_EQ(days.size(), 30u);
  EXPECT_EQ(DescribeBirth(AuditChart(0)), "甲子年正月初一日子时 男");
}

// The board of every state of the lists has no overlap: every chart of the
// sample natal and with each decade (in four shards), and a fixed part of
// the sample (every 193rd chart: 90 charts, in three shards) at every age
// alone and with every month. The whole sample runs in bench/layout_bench.
void ExpectNoOverlaps(const AuditResult& r) {
  EXPECT_EQ(r.overlaps, 0u) << r.boardsWithOverlaps << " boards";
  for (const std::string& e : r.examples) ADD_FAILURE() << e;
}

class NatalShard : public ::testing::TestWithParam<int> {};

TEST_P(NatalShard, EveryChartNatalAndWithEachDecade) {
  AuditOptions o;
  o.lastAge = 0;
  const AuditResult r = AuditCharts(GetParam(), kAuditCharts, 4, o);
  EXPECT_EQ(r.charts, static_cast<std::size_t>(kAuditCharts / 4));
  EXPECT_EQ(r.boards, r.charts * 13);
  ExpectNoOverlaps(r);
}
INSTANTIATE_TEST_SUITE_P(LayoutAudit, NatalShard, ::testing::Values(0, 1, 2, 3));

class AgeShard : public ::testing::TestWithParam<int> {};

TEST_P(AgeShard, EveryAgeAndMonth) {
  const int shards = 3;
  const AuditResult r = AuditCharts(GetParam() * 193, kAuditCharts, shards * 193);
  EXPECT_EQ(r.charts, 30u);
  EXPECT_EQ(r.boards, r.charts * (1 + 12 + 99 * 13));
  ExpectNoOverlaps(r);
}
INSTANTIATE_TEST_SUITE_P(LayoutAudit, AgeShard, ::testing::Values(0, 1, 2));

// Everything the chart adds on request turned on, each palace selected with
// its flying arrows, and a day and an hour with every month: every 1080th
// chart (16 charts, in two shards).
class AllOnShard : public ::testing::TestWithParam<int> {};

TEST_P(AllOnShard, EveryAgeMonthDayAndHourWithTheReadingAids) {
  AuditOptions o;
  o.view = core::ChartViewSettings{true, true, true, true, true, true, true};
  o.selections = true;
  o.layerSelections = true;
  o.daysAndHours = true;
  const AuditResult r = AuditCharts(GetParam() * 1080, kAuditCharts, 2 * 1080, o);
  EXPECT_EQ(r.charts, 8u);
  // Natal, twelve natal selections, each decade with its twelve, each age
  // with its twelve and its months with a day and an hour.
  EXPECT_EQ(r.boards, r.charts * (1 + 12 + 12 * 13 + 99 * (1 + 12 + 12 * 3)));
  ExpectNoOverlaps(r);
}
INSTANTIATE_TEST_SUITE_P(LayoutAudit, AllOnShard, ::testing::Values(0, 1));

// Every day of every month and every hour of a day, at a few ages of one
// chart (甲子年正月初一子时 男) with everything on.
TEST(LayoutAudit, EveryDayAndEveryHour) {
  AuditOptions o;
  o.natal = o.decades = false;
  o.firstAge = 13, o.lastAge = 73, o.ageStep = 30;
  o.view = core::ChartViewSettings{true, true, true, true, true};
  o.daysAndHours = o.everyDayAndHour = true;
  const AuditResult r = AuditChartBoards(0, o);
  EXPECT_EQ(r.boards, 3u * (1 + 12 * (1 + 30 + 12)));
  ExpectNoOverlaps(r);
}

// The 巳 box of 辛卯年正月廿八日丑时 男 with everything on, 己未[29]岁 三月, the
// day 十七 (丙辰) and the hour 丑: twelve stars, six markers, ★小限★, four
// ring names, the 小限 ages and nine moving stars. Its ages give up their
// room and every moving star takes its square form, so nothing overlaps;
// with the hour gone the box is laid out as before again.
TEST(LayoutAudit, ACrowdedBoxMakesRoomForItsMovingStars) {
  const AuditBirth b = AuditChart(747);
  ASSERT_EQ(DescribeBirth(b), "辛卯年正月廿八日丑时 男");
  ChartState state;
  EntryInput in;
  in.sex = b.sex;
  in.birth = BirthData{b.year, b.month, b.day, b.hour, false};
  ASSERT_TRUE(CastFromEntry(state, in).ok());
  ChartModel model(state);
  ChartLoadSettings settings;
  settings.view = core::ChartViewSettings{true, true, true, true, true};
  model.Load(settings);
  model.SelectCombo3(29);
  model.SelectCombo4(2);
  model.ShowDay(17, PairAt(53));
  const Item ages = model.board().at(model.chart().小限岁[6]);
  const std::vector<Item> before = model.board().items();
  model.ShowHour(2);
  EXPECT_TRUE(FindOverlaps(model.board()).empty());
  EXPECT_EQ(model.board().at(model.chart().小限岁[6]).text, "5…");
  EXPECT_EQ(model.board().at(model.chart().HourStars[6]).text, "曲");
  // The day again: its layout as it was.
  model.ShowDay(17, PairAt(53));
  EXPECT_EQ(model.board().at(model.chart().小限岁[6]).text, ages.text);
  const std::vector<Item>& after = model.board().items();
  ASSERT_EQ(after.size(), before.size());
  auto shows = [](const Item& it) { return it.visible && it.left < kCanvasWidth; };
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (!shows(after[i]) && !shows(before[i])) continue;
    EXPECT_EQ(shows(after[i]), shows(before[i])) << after[i].name;
    EXPECT_EQ(after[i].text, before[i].text) << after[i].name;
    EXPECT_DOUBLE_EQ(after[i].left, before[i].left) << after[i].name << " " << after[i].text;
    EXPECT_DOUBLE_EQ(after[i].top, before[i].top) << after[i].name << " " << after[i].text;
  }
}

}  // namespace
}  // namespace ziwei::board
