// The luck overlays: the list handlers of Combo2 (大运), Combo3 (流年) and
// Combo4 (流月), and the board procedures they run — the 运/流 palace rings,
// the moving stars in their slots, the flowing 博士/将前/岁前 rings, the
// minor-limit mark and the month names.
//
// The handlers follow the window's steps in order; every placement comes from
// the engine's luck lookups (FindPeriodStemStars, FindDouJunPalace,
// BuildMonthRing, FindMinorLimitPalace …).
#include <algorithm>
#include <charconv>

#include "calendar/pillars.h"
#include "chart/board/collisions.h"
#include "chart/board/chart_model.h"
#include "engine/base_chart.h"
#include "engine/luck.h"
#include "engine/overlay_lookups.h"
#include "engine/text.h"

namespace ziwei::board {
namespace {

// Slot geometry of the moving stars inside a box.
constexpr double kSlotLeft = 46;   // first slot: L + 46
constexpr double kSlotStep = 20;   // one label wide
constexpr double kRowTop = 75;     // first row: T + 75
constexpr double kLabelHeight = 36;
constexpr int kSlotsPerRow = 7;    // L + 46 + 20 × 7 = L + 186, inside the box's right border
constexpr double kRow2Top = kRowTop - kLabelHeight - 1;  // T + 38, one pixel above the first row

bool ValidPalace(int p) { return p >= 1 && p <= 12; }

// 甲子[01]岁 → stem, branch, age (characters 1, 2 and 4–5).
struct YearEntry {
  Stem stem;
  Branch branch;
  int age;
};
std::optional<YearEntry> ParseYearEntry(std::string_view entry) {
  const auto stem = ParseStem(text::CharAt(entry, 0));
  const auto branch = ParseBranch(text::CharAt(entry, 1));
  const std::string digits = text::Mid(entry, 3, 2);
  int age = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), age);
  if (!stem || !branch || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return YearEntry{*stem, *branch, age};
}

}  // namespace

// ---- Board procedures ---------------------------------------------------------------------

namespace {

// A palace-name ring (运12宫, 流12宫) with its 命宫 label in palace p, at
// (L + dx, T + 60) of each box.
void PlaceRing(ChartBoard& c, const std::array<ItemId, 13>& ring, int p, double dx) {
  for (int i = 1; i <= 12; ++i) {
    const Box& b = c.BoxOf(StepPalace(p, i - 1, Direction::Forward));
    const ItemId id = ring[static_cast<std::size_t>(i)];
    c.board.Move(id, b.left + dx, b.top + 60);
    c.board.SetVisible(id, true);
  }
}

// A flowing cycle's names into its labels (BoShi, JQX, SuiQX), shown.
void FillCycle(ChartBoard& c, const std::array<ItemId, 13>& labels, const CycleRing& ring) {
  for (int i = 1; i <= 12; ++i) c.board.SetText(labels[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>(i)]);
  c.ShowFamily(labels, true);
}

}  // namespace

void ChartBoard::排大运12宫标签(int p) {
  if (ValidPalace(p)) PlaceRing(*this, 运12宫, p, 6);
}

void ChartBoard::排流年标签(int p) {
  if (ValidPalace(p)) PlaceRing(*this, 流12宫, p, 24);
}

void ChartBoard::安流年博士12星(const ChartState& s, int p) {
  FillCycle(*this, BoShi, FlowingBoShi(p, IsForwardClass(s.record.YinYangSex)));
}

void ChartBoard::安流年将前12星(Branch yearBranch) { FillCycle(*this, JQX, FlowingJiangQian(yearBranch)); }

void ChartBoard::安流年岁前12星(Branch yearBranch) { FillCycle(*this, SuiQX, FlowingSuiQian(yearBranch)); }

void ChartBoard::排小限标签(int p) {
  if (!ValidPalace(p)) {
    Park(Label小限);
    minorLimitPalace_ = 0;
    return;
  }
  const Box& b = BoxOf(p);
  board.Move(Label小限, b.left + 6, b.top + 40);
  minorLimitPalace_ = p;
}

void ChartBoard::排流月标签(std::string_view monthRing) {
  for (int j = 1; j <= 12; ++j) {
    const ItemId id = LYue[static_cast<std::size_t>(j)];
    const std::string name = text::Mid(monthRing, static_cast<std::size_t>(2 * (j - 1)), 2);
    if (name.empty()) {
      board.SetVisible(id, false);
      continue;
    }
    const Box& b = BoxOf(j);
    board.SetText(id, name);
    board.Move(id, b.left + 138, b.top + 118);
    board.SetVisible(id, true);
  }
}

Point ChartBoard::MovingStarSlot(int p, int n) const {
  const Box& b = BoxOf(p);
  const int row = n / kSlotsPerRow, c = n % kSlotsPerRow;
  return {b.left + kSlotLeft + kSlotStep * c, b.top + (row == 0 ? kRowTop : kRow2Top)};
}

bool ChartBoard::IsLaidOut(ItemId id) const {
  if (!board.Valid(id)) return false;
  const auto role = static_cast<Role>(board.at(id).role);
  return role == Role::DecadeStar || role == Role::YearStar || role == Role::MinorLimit;
}

void ChartBoard::LayOutMovingStars(int p, const std::vector<ItemId>& labels) {
  std::array<std::vector<ItemId>, 13> stacks;
  if (!ValidPalace(p)) return;
  stacks[static_cast<std::size_t>(p)] = labels;
  LayOutMovingStars(stacks);
}

void ChartBoard::LayOutMovingStars(const std::array<std::vector<ItemId>, 13>& stacks) {
  const std::vector<ShownBox>* shown = nullptr;
  for (int p = 1; p <= 12; ++p) {
    std::vector<Movable> items;
    // ★小限★ first, at (L + 6, T + 40) when nothing is there.
    if (p == minorLimitPalace_) items.push_back({Label小限, {Point{BoxOf(p).left + 6, BoxOf(p).top + 40}}});
    std::vector<Point> slots;
    for (int n = 0; n < 2 * kSlotsPerRow; ++n) slots.push_back(MovingStarSlot(p, n));
    for (ItemId label : stacks[static_cast<std::size_t>(p)]) items.push_back({label, slots});
    if (items.empty()) continue;
    if (!shown) shown = &boxes_.Boxes(board);
    LayOutPalace(p, items, *shown);
  }
}

void ChartBoard::LayOutPalace(int p, const std::vector<Movable>& items, const std::vector<ShownBox>& shown) {
  const Box& box = BoxOf(p);
  // What stands in the box: everything shown there but what is laid out here.
  taken_.clear();
  for (const ShownBox& b : shown) {
    if (b.right <= box.left || b.left >= box.right() || b.bottom <= box.top || b.top >= box.bottom()) continue;
    if (!IsLaidOut(b.item)) taken_.push_back(b);
  }
  for (const Movable& m : items) {
    if (!board.Valid(m.id)) continue;
    const double w = board.at(m.id).width, h = board.at(m.id).height;
    auto free = [&](Point at) {
      const ShownBox b{kNoItem, at.x, at.y, at.x + w, at.y + h, true};
      if (b.left < box.left + 1 || b.right > box.right() - 1 || b.top < box.top + 1 || b.bottom > box.bottom() - 1)
        return false;
      for (const ShownBox& t : taken_) {
        if (std::min(b.right, t.right) - std::max(b.left, t.left) > kSharedLine &&
            std::min(b.bottom, t.bottom) - std::max(b.top, t.top) > kSharedLine)
          return false;
      }
      return true;
    };
    // Its places in order of preference, then — when a crowded box has none
    // left — the first free place scanning the box row by row.
    std::optional<Point> at;
    for (const Point& pref : m.preferred)
      if (!at && free(pref)) at = pref;
    for (double y = box.top + 1; !at && y + h <= box.bottom() - 1; y += 1)
      for (double x = box.left + 1; !at && x + w <= box.right() - 1; x += 1)
        if (free(Point{x, y})) at = Point{x, y};
    // No room at all: it keeps its first place.
    const Point where = at.value_or(m.preferred.empty() ? Point{box.left + 1, box.top + 1} : m.preferred.front());
    board.Move(m.id, where.x, where.y);
    taken_.push_back(ShownBox{m.id, where.x, where.y, where.x + w, where.y + h, true});
  }
}

// ---- Moving stars with their slots ------------------------------------------------------------

void ChartModel::Stack(ItemId label, int p) {
  if (!ValidPalace(p)) return;
  const auto up = static_cast<std::size_t>(p);
  auto& stack = stacked_[up];
  stack.resize(std::min(stack.size(), static_cast<std::size_t>(std::max(OverlayStackCount[up], 0))));
  stack.push_back(label);
  OverlayStackCount[up] = static_cast<int>(stack.size());
}

void ChartModel::排运流辅星标签(ItemId label, int p) {
  if (!ValidPalace(p)) return;
  Stack(label, p);
  chart_.LayOutMovingStars(p, stacked_[static_cast<std::size_t>(p)]);
}

void ChartModel::LayOutMovingStars() {
  for (int p = 1; p <= 12; ++p) {
    const auto up = static_cast<std::size_t>(p);
    stacked_[up].resize(std::min(stacked_[up].size(), static_cast<std::size_t>(std::max(OverlayStackCount[up], 0))));
  }
  chart_.LayOutMovingStars(stacked_);
}

void ChartModel::排运七星标签(int p) {
  OverlayStackCount.fill(0);
  if (!ValidPalace(p) || !state_.placed.valid) return;
  const auto at = InLabelOrder(FindPeriodStemStars(state_.placed.palaceStem[static_cast<std::size_t>(p)]));
  for (std::size_t i = 0; i < 7; ++i) Stack(chart_.DecadeStars[i], at[i]);
}

void ChartModel::排流七星天干标签(Stem yearStem) {
  const auto at = InLabelOrder(FindPeriodStemStars(yearStem));
  for (std::size_t i = 0; i < 7; ++i) Stack(chart_.YearStars[i], at[i]);
}

void ChartModel::排流三星地支标签(Branch yearBranch) {
  const auto at = InLabelOrder(FindPeriodBranchStars(yearBranch));
  for (std::size_t i = 0; i < 3; ++i) Stack(chart_.YearStars[7 + i], at[i]);
}

// ---- Combo2: the decade ------------------------------------------------------------------------

void ChartModel::SelectCombo2(int index) {
  if (!options_.overlays || index < 0 || index >= static_cast<int>(controls_.combo2.items.size())) return;
  controls_.combo2.current = index;
  // 1.
  controls_.combo4.enabled = false;
  chart_.HideYearMonthCaptions();
  // 2.
  chart_.ShowSiHuaMarkers(SiHuaLayer::Natal, true);
  chart_.ShowFamily(chart_.流12宫, false);
  chart_.ShowFamily(chart_.LYue, false);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Year);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Month);
  chart_.运七星标签隐藏();
  chart_.流十星标签隐藏();
  chart_.排小限标签(0);
  shown_ = {};
  if (index == 0) {  // 3. 先天命盘
    chart_.ParkSiHuaMarkers(SiHuaLayer::Decade);
    controls_.label3 = "简";
    chart_.ShowFamily(chart_.运12宫, false);
    chart_.ShowFamily(chart_.流12宫, false);
    chart_.画三方四正(state_.record.LifePalace);
    chart_.看全盘();
    chart_.显示博将岁杂星();
    chart_.安本命博将岁(state_);
    return;
  }
  // 4. 第k大运.
  const int p = DecadePalace(state_.record, index);
  if (!p || !state_.placed.valid) return;
  shown_.decade = index;
  chart_.画三方四正(p);
  chart_.排运四化星位置(state_, p);
  chart_.排大运12宫标签(p);
  chart_.隐藏博将岁杂星();
  排运七星标签(p);
  LayOutMovingStars();
}

// ---- Combo3: the year --------------------------------------------------------------------------

void ChartModel::SelectCombo3(int index) {
  if (!options_.overlays || index < 0 || index >= static_cast<int>(controls_.combo3.items.size())) return;
  controls_.combo3.current = index;
  // 1.
  chart_.ShowSiHuaMarkers(SiHuaLayer::Natal, true);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Month);
  chart_.ShowFamily(chart_.LYue, false);
  if (index == 0) {  // 2. 先天命盘
    shown_ = {};
    controls_.label3 = "简";
    chart_.ParkSiHuaMarkers(SiHuaLayer::Decade);
    chart_.ParkSiHuaMarkers(SiHuaLayer::Year);
    chart_.ShowFamily(chart_.运12宫, false);
    chart_.ShowFamily(chart_.流12宫, false);
    chart_.排小限标签(0);
    controls_.combo4.enabled = false;
    chart_.HideYearMonthCaptions();
    chart_.画三方四正(state_.record.LifePalace);
    chart_.看全盘();
    chart_.显示博将岁杂星();
    chart_.运七星标签隐藏();
    chart_.流十星标签隐藏();
    chart_.安本命博将岁(state_);
    return;
  }
  // 3. The entry: 甲子[01]岁.
  const std::string entry = controls_.combo3.CurrentText();
  const auto year = ParseYearEntry(entry);
  if (!year || !state_.placed.valid) return;
  shown_ = LuckChoice{.age = year->age};
  controls_.combo4.enabled = true;
  board().SetVisible(board().Find("Label8"), false);
  board().SetVisible(board().Find("Label9"), false);
  board().SetVisible(board().Find("Label6"), true);
  const ItemId label7 = board().Find("Label7");
  board().SetText(label7, entry);
  board().SetVisible(label7, true);
  const int y = Index(year->branch);
  // 4. The lines and the 流 ring of the year palace.
  chart_.画三方四正(y);
  chart_.排流年标签(y);
  // 5. The year's transformations.
  chart_.PlaceSiHuaMarkers(SiHuaLayer::Year, year->stem, state_);
  // 6. The decade that holds the age, or none before the first decade.
  if (const int k = DecadeOfAge(year->age, BureauNumber(state_.record.BureauElement)); k == 0) {
    chart_.ShowFamily(chart_.运12宫, false);
    chart_.ParkSiHuaMarkers(SiHuaLayer::Decade);
    chart_.运七星标签隐藏();
    OverlayStackCount.fill(0);
  } else {
    const int p = DecadePalace(state_.record, k);
    chart_.排运四化星位置(state_, p);
    chart_.排大运12宫标签(p);
    排运七星标签(p);
  }
  // 7. The ten year stars after the decade's.
  排流七星天干标签(year->stem);
  排流三星地支标签(year->branch);
  // 8. The flowing cycles.
  chart_.安流年博士12星(state_, FindLuCunPalace(year->stem));
  chart_.安流年将前12星(year->branch);
  chart_.安流年岁前12星(year->branch);
  // 9. The minor limit.
  chart_.排小限标签(FindMinorLimitPalace(state_.record, year->age));
  // 10. The month names.
  chart_.排流月标签(BuildMonthRing(state_.record, year->branch));
  // 11.
  YearDouJunPalace = FindDouJunPalace(state_.record, year->branch);
  // The moving stars stand clear of the markers and the 小限 mark.
  LayOutMovingStars();
}

// ---- Combo4: the month -------------------------------------------------------------------------

void ChartModel::SelectCombo4(int index) {
  if (!options_.overlays || !controls_.combo4.enabled || index < 0 ||
      index >= static_cast<int>(controls_.combo4.items.size()))
    return;
  const auto year = ParseYearEntry(controls_.combo3.CurrentText());
  if (!year || !ValidPalace(YearDouJunPalace)) return;
  controls_.combo4.current = index;
  const int m = index + 1;
  shown_ = LuckChoice{.age = year->age, .month = m};
  // 1. The palace carrying the month's name.
  chart_.画三方四正(StepPalace(YearDouJunPalace, m - 1, Direction::Forward));
  // 2. The month pillar: 五虎遁 from the year stem.
  const StemBranch pillar = calendar::MonthGanZhi(year->stem, MonthBranch(m));
  // 3–4. The month's markers in the natal markers' place.
  chart_.ShowSiHuaMarkers(SiHuaLayer::Natal, false);
  chart_.PlaceSiHuaMarkers(SiHuaLayer::Month, pillar.stem, state_);
  // 5.
  board().SetVisible(board().Find("Label8"), true);
  const ItemId label9 = board().Find("Label9");
  board().SetText(label9, PairName(pillar) + "[" + controls_.combo4.CurrentText() + "]");
  board().SetVisible(label9, true);
  // The month's markers may stand where a moving star stood.
  LayOutMovingStars();
}

}  // namespace ziwei::board
