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

#include "calendar/lunar_months.h"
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
// The day's and the hour's rings beside the 流 ring: L + 42 and L + 60.
constexpr double kDayRingLeft = 42;
constexpr double kHourRingLeft = 60;
constexpr double kRingTop = 60;  // every ring: T + 60
// ★小限★ at (L + 6, T + 40).
constexpr double kMinorLimitLeft = 6, kMinorLimitTop = 40;

bool ValidPalace(int p) { return p >= 1 && p <= 12; }

bool IsMovingStarRole(Role role) {
  return role == Role::DecadeStar || role == Role::YearStar || role == Role::DayStar || role == Role::HourStar;
}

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
    c.board.Move(id, b.left + dx, b.top + kRingTop);
    c.board.SetVisible(id, true);
  }
}

// The same for the rings shown on request (日12宫, 时12宫), hidden for an
// invalid p; the palace of their 命 label, 0 when hidden.
int PlaceOrHideRing(ChartBoard& c, const std::array<ItemId, 13>& ring, int p, double dx) {
  if (!ValidPalace(p)) {
    c.ShowFamily(ring, false);
    return 0;
  }
  PlaceRing(c, ring, p, dx);
  return p;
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

void ChartBoard::排流日标签(int p) { dayRingLife_ = PlaceOrHideRing(*this, 日12宫, p, kDayRingLeft); }

void ChartBoard::排流时标签(int p) { hourRingLife_ = PlaceOrHideRing(*this, 时12宫, p, kHourRingLeft); }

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
  board.Move(Label小限, b.left + kMinorLimitLeft, b.top + kMinorLimitTop);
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
  return IsMovingStarRole(role) || role == Role::MinorLimit || role == Role::DayPalace || role == Role::HourPalace;
}

void ChartBoard::LayOutMovingStars(int p, const std::vector<ItemId>& labels) {
  std::array<std::vector<ItemId>, 13> stacks;
  if (!ValidPalace(p)) return;
  stacks[static_cast<std::size_t>(p)] = labels;
  LayOutMovingStars(stacks);
}

void ChartBoard::LayOutMovingStars(const std::array<std::vector<ItemId>, 13>& stacks) {
  // The 小限 ages a crowded box gave up room in come back whole first.
  RestoreMinorLimitAges();
  const std::vector<ShownBox>* shown = nullptr;
  std::vector<Movable>& items = movables_;
  for (int p = 1; p <= 12; ++p) {
    items.clear();
    const Box& b = BoxOf(p);
    // ★小限★ first, at (L + 6, T + 40) when nothing is there.
    const Point minorAt{b.left + kMinorLimitLeft, b.top + kMinorLimitTop};
    if (p == minorLimitPalace_) items.push_back({Label小限, {&minorAt, 1}});
    // The day's and the hour's palace names beside the 运 and 流 rings.
    auto ring = [&](const std::array<ItemId, 13>& family, int life, const Point& at) {
      if (!ValidPalace(life)) return;
      const ItemId id = family[static_cast<std::size_t>((p - life + 12) % 12 + 1)];
      if (board.Visible(id)) items.push_back({id, {&at, 1}});
    };
    const Point dayAt{b.left + kDayRingLeft, b.top + kRingTop}, hourAt{b.left + kHourRingLeft, b.top + kRingTop};
    ring(日12宫, dayRingLife_, dayAt);
    ring(时12宫, hourRingLife_, hourAt);
    // Every moving star has the two rows' slots; the items only point at them.
    std::array<Point, 2 * kSlotsPerRow> slots;
    for (int n = 0; n < 2 * kSlotsPerRow; ++n) slots[static_cast<std::size_t>(n)] = MovingStarSlot(p, n);
    for (ItemId label : stacks[static_cast<std::size_t>(p)]) items.push_back({label, slots});
    if (items.empty()) continue;
    if (!shown) shown = &boxes_.Boxes(board);
    // A box with no room left for a moving star: its 小限 ages shrink to
    // their first and the box is laid out again; then with every moving
    // star in its square form.
    if (LayOutPalace(p, items, *shown)) continue;
    if (CompactMinorLimitAges(p)) {
      shown = &boxes_.Boxes(board);
      if (LayOutPalace(p, items, *shown)) continue;
    }
    LayOutPalace(p, items, *shown, 1);
  }
}

bool ChartBoard::LayOutPalace(int p, const std::vector<Movable>& items, const std::vector<ShownBox>& shown,
                              int firstForm) {
  const Box& box = BoxOf(p);
  // What stands in the box: everything shown there but what is laid out here.
  taken_.clear();
  for (const ShownBox& b : shown) {
    if (b.right <= box.left || b.left >= box.right() || b.bottom <= box.top || b.top >= box.bottom()) continue;
    if (!IsLaidOut(b.item)) taken_.push_back(b);
  }
  auto free = [&](const ShownBox& b) {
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
  // left — the first free place row by row, from the top-left: a free place
  // there starts at the box's inner edge or just right of (below) something
  // taken, so only those lines are tried.
  auto place = [&](const Movable& m) -> std::optional<Point> {
    const double w = board.at(m.id).width, h = board.at(m.id).height;
    for (const Point& pref : m.preferred)
      if (free(ShownBox{kNoItem, pref.x, pref.y, pref.x + w, pref.y + h, true})) return pref;
    xs_.assign(1, box.left + 1);
    ys_.assign(1, box.top + 1);
    for (const ShownBox& t : taken_) {
      if (t.right > box.left && t.right + w <= box.right() - 1) xs_.push_back(t.right);
      if (t.bottom > box.top && t.bottom + h <= box.bottom() - 1) ys_.push_back(t.bottom);
    }
    std::sort(xs_.begin(), xs_.end());
    std::sort(ys_.begin(), ys_.end());
    for (double y : ys_)
      for (double x : xs_)
        if (free(ShownBox{kNoItem, x, y, x + w, y + h, true})) return Point{x, y};
    return std::nullopt;
  };
  bool placed = true;
  for (const Movable& m : items) {
    if (!board.Valid(m.id)) continue;
    const bool star = IsMovingStar(m.id);
    if (star) SetMovingStarForm(m.id, firstForm);
    std::optional<Point> at = place(m);
    // A moving star with no room for its two characters shows the second
    // (禄 羊 陀 …) alone in a square of its period's colour, smaller still
    // when even that finds no room; its tooltip names it whole.
    for (int form = firstForm + 1; !at && star && form <= 2; ++form) {
      SetMovingStarForm(m.id, form);
      at = place(m);
    }
    // No room at all: it keeps its first place.
    placed = placed && at.has_value();
    const Point where = at.value_or(m.preferred.empty() ? Point{box.left + 1, box.top + 1} : m.preferred.front());
    board.Move(m.id, where.x, where.y);
    const Item& it = board.at(m.id);
    taken_.push_back(ShownBox{m.id, where.x, where.y, where.x + it.width, where.y + it.height, true});
  }
  return placed;
}

bool ChartBoard::IsMovingStar(ItemId id) const {
  return board.Valid(id) && IsMovingStarRole(static_cast<Role>(board.at(id).role));
}

void ChartBoard::SetMovingStarForm(ItemId id, int form) {
  Item& it = board.edit(id);
  // The label's name is Label + its text (Label运禄 …).
  const std::string whole = it.name.rfind("Label", 0) == 0 ? it.name.substr(5) : it.text;
  if (form > 0) {
    it.text = text::Mid(whole, 1, 1);
    it.width = it.height = form == 1 ? 20 : 16;
    it.font.points = form == 1 ? 12 : 9;
    it.tooltip = whole;
  } else {
    it.text = whole;
    it.height = kLabelHeight;
    it.width = kSlotStep;
    it.font.points = 12;
    it.tooltip.clear();
  }
}

// ---- Moving stars with their slots ------------------------------------------------------------

std::vector<ItemId>& ChartModel::CurrentStack(int p) {
  const auto up = static_cast<std::size_t>(p);
  auto& stack = stacked_[up];
  stack.resize(std::min(stack.size(), static_cast<std::size_t>(std::max(OverlayStackCount[up], 0))));
  return stack;
}

void ChartModel::Stack(ItemId label, int p) {
  if (!ValidPalace(p)) return;
  auto& stack = CurrentStack(p);
  stack.push_back(label);
  OverlayStackCount[static_cast<std::size_t>(p)] = static_cast<int>(stack.size());
}

void ChartModel::StackInOrder(std::span<const ItemId> labels, std::span<const Palace> at) {
  for (std::size_t i = 0; i < labels.size() && i < at.size(); ++i) Stack(labels[i], at[i]);
}

void ChartModel::ParkMovingStars() {
  chart_.运七星标签隐藏();
  chart_.流十星标签隐藏();
  OverlayStackCount.fill(0);  // no moving star stays stacked
}

void ChartModel::排运流辅星标签(ItemId label, int p) {
  if (!ValidPalace(p)) return;
  Stack(label, p);
  chart_.LayOutMovingStars(p, stacked_[static_cast<std::size_t>(p)]);
}

void ChartModel::LayOutMovingStars() {
  for (int p = 1; p <= 12; ++p) CurrentStack(p);
  chart_.LayOutMovingStars(stacked_);
}

void ChartModel::排运七星标签(int p) {
  OverlayStackCount.fill(0);
  if (!ValidPalace(p) || !state_.placed.valid) return;
  const Stem stem = state_.placed.palaceStem[static_cast<std::size_t>(p)];
  StackInOrder(chart_.DecadeStars, InLabelOrder(FindPeriodStemStars(stem)));
  // 运马 运鸾 运喜 by the decade palace's branch, when asked for.
  if (view_.periodMaLuanXi) {
    const PeriodMaLuanXi m = FindPeriodMaLuanXi(BranchAt(p));
    StackInOrder(chart_.DecadeMaLuanXi, std::array<Palace, 3>{m.tianMa, m.hongLuan, m.tianXi});
  }
}

void ChartModel::排流七星天干标签(Stem yearStem) {
  StackInOrder(std::span(chart_.YearStars).first(7), InLabelOrder(FindPeriodStemStars(yearStem)));
}

void ChartModel::排流三星地支标签(Branch yearBranch) {
  StackInOrder(std::span(chart_.YearStars).subspan(7), InLabelOrder(FindPeriodBranchStars(yearBranch)));
  // 流马 by the year's branch, when asked for.
  if (view_.periodMaLuanXi) Stack(chart_.YearMa, FindTianMaPalace(yearBranch));
}

void ChartModel::Unstack(const std::array<ItemId, 7>& labels) {
  for (int p = 1; p <= 12; ++p) {
    auto& stack = CurrentStack(p);
    std::erase_if(stack, [&](ItemId id) { return std::find(labels.begin(), labels.end(), id) != labels.end(); });
    OverlayStackCount[static_cast<std::size_t>(p)] = static_cast<int>(stack.size());
  }
  for (ItemId id : labels) chart_.Park(id);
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
  ParkMovingStars();
  chart_.排小限标签(0);
  ClearDayAndHour();
  shown_ = {};
  // The lines now belong to the period: no palace stays selected.
  ClearSelection();
  if (index == 0) {  // 3. 先天命盘
    chart_.ParkSiHuaMarkers(SiHuaLayer::Decade);
    controls_.label3 = "简";
    chart_.ShowFamily(chart_.运12宫, false);
    chart_.ShowFamily(chart_.流12宫, false);
    chart_.画三方四正(state_.record.LifePalace);
    chart_.看全盘();
    chart_.显示博将岁杂星();
    chart_.安本命博将岁(state_);
    RefreshReadingAids();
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
  RefreshReadingAids();  // ends with the moving stars' layout
}

// ---- Combo3: the year --------------------------------------------------------------------------

void ChartModel::SelectCombo3(int index) {
  if (!options_.overlays || index < 0 || index >= static_cast<int>(controls_.combo3.items.size())) return;
  controls_.combo3.current = index;
  // 1.
  chart_.ShowSiHuaMarkers(SiHuaLayer::Natal, true);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Month);
  chart_.ShowFamily(chart_.LYue, false);
  ClearDayAndHour();
  ClearSelection();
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
    ParkMovingStars();
    chart_.安本命博将岁(state_);
    RefreshReadingAids();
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
  // No 自化 marks in the year's marker row; the moving stars stand clear of
  // the markers and the 小限 mark.
  RefreshReadingAids();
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
  ClearDayAndHour();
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
  // The days of this month in the day list.
  FillDayList();
  // The month's markers may stand where a moving star stood.
  LayOutMovingStars();
}

// ---- Combo5 and Combo6: the day and the hour -----------------------------------------------------

namespace {

const char* const kDayCaptions[] = {"Label10", "Label11", "Label12", "Label13"};

}  // namespace

void ChartModel::ClearDayAndHour(bool keepDayList) {
  if (!options_.overlays) return;
  chart_.ParkSiHuaMarkers(SiHuaLayer::Day);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Hour);
  chart_.排流日标签(0);
  chart_.排流时标签(0);
  Unstack(chart_.DayStars);
  Unstack(chart_.HourStars);
  for (const char* name : kDayCaptions) board().SetVisible(board().Find(name), false);
  // The example window's commentary back in its place.
  if (const ItemId note = board().Find("Label2"); board().Valid(note) && commentHeight_ > 0) {
    board().edit(note).top = commentTop_;
    board().edit(note).height = commentHeight_;
  }
  shown_.day = shown_.hour = 0;
  shown_.dayPillar.reset();
  controls_.combo5.current = -1;
  controls_.combo6.current = -1;
  controls_.combo6.enabled = false;
  if (!keepDayList) {
    controls_.combo5.enabled = false;
    controls_.combo5.items.clear();
    dayPillars_.clear();
  }
}

void ChartModel::FillDayList() {
  controls_.combo5.items.clear();
  controls_.combo5.current = -1;
  controls_.combo6.items.clear();
  dayPillars_.clear();
  const auto first = FirstYearOfList();
  const int m = shown_.month;
  std::optional<calendar::LunarMonthSpan> span;
  if (first && m >= 1 && m <= 12) span = months_.Find(*first + shown_.age - 1, m);
  if (!span) {
    controls_.combo5.enabled = false;
    controls_.combo5Tooltip = first ? "流日（本月不在万年历范围内）" : "流日（须有四柱，方能由万年历得出流日的日期）";
    return;
  }
  for (int d = 1; d <= span->length; ++d) {
    controls_.combo5.items.push_back(DayName(d));
    dayPillars_.push_back(calendar::DayPillarIn(*span, d));
  }
  controls_.combo5.enabled = true;
  controls_.combo5Tooltip = "流日";
  FillHourList();
}

void ChartModel::FillHourList() {
  controls_.combo6.items.clear();
  for (int h = 1; h <= 12; ++h) controls_.combo6.items.push_back(std::string(BranchText(BranchAt(h))) + "时");
}

void ChartModel::SelectCombo5(int index) {
  if (!options_.overlays || !controls_.combo5.enabled || index < 0 ||
      index >= static_cast<int>(dayPillars_.size()))
    return;
  ShowDay(index + 1, dayPillars_[static_cast<std::size_t>(index)]);
}

void ChartModel::SelectCombo6(int index) {
  if (!options_.overlays || !controls_.combo6.enabled || index < 0 || index >= 12) return;
  ShowHour(index + 1);
}

void ChartModel::ShowDay(int day, StemBranch pillar) {
  if (!options_.overlays || !shown_.month || !state_.placed.valid || day < 1 || day > 30) return;
  // A new day drops the hour.
  const LuckChoice keep = shown_;
  ClearDayAndHour(true);
  shown_ = keep;
  shown_.day = day;
  shown_.hour = 0;
  shown_.dayPillar = pillar;
  const LuckOverlay o = ComputeLuckOverlay(state_, shown_);
  if (!o.day) return;
  if (day - 1 < static_cast<int>(controls_.combo5.items.size())) controls_.combo5.current = day - 1;
  controls_.combo6.enabled = true;
  if (controls_.combo6.items.empty()) FillHourList();
  // Its 四化 in the natal markers' row in place of the month's.
  chart_.ParkSiHuaMarkers(SiHuaLayer::Month);
  chart_.ShowSiHuaMarkers(SiHuaLayer::Natal, false);
  ShowFinePeriod(*o.day, &ChartBoard::排流日标签, SiHuaLayer::Day, chart_.DayStars);
  ShowDayCaptions(DayLabel(*o.day), "");
  LayOutMovingStars();
}

void ChartModel::ShowHour(int hour) {
  if (!options_.overlays || !shown_.day || hour < 1 || hour > 12) return;
  Unstack(chart_.HourStars);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Hour);
  shown_.hour = hour;
  const LuckOverlay o = ComputeLuckOverlay(state_, shown_);
  if (!o.hour || !o.day) return;
  controls_.combo6.current = hour - 1;
  // The hour's 四化 takes the row from the day's.
  chart_.ParkSiHuaMarkers(SiHuaLayer::Day);
  ShowFinePeriod(*o.hour, &ChartBoard::排流时标签, SiHuaLayer::Hour, chart_.HourStars);
  ShowDayCaptions(DayLabel(*o.day), HourLabel(*o.hour));
  LayOutMovingStars();
}

void ChartModel::ShowFinePeriod(const FinePeriodOverlay& o, void (ChartBoard::*ring)(int), SiHuaLayer layer,
                                const std::array<ItemId, 7>& stars) {
  chart_.画三方四正(o.palace);
  (chart_.*ring)(o.palace);
  chart_.PlaceSiHuaMarkers(layer, o.pillar.stem, state_);
  StackInOrder(stars, InLabelOrder(o.stars));
}

void ChartModel::ShowDayCaptions(const std::string& day, const std::string& hour) {
  const ItemId l10 = board().Find("Label10"), l11 = board().Find("Label11");
  const ItemId l12 = board().Find("Label12"), l13 = board().Find("Label13");
  board().SetVisible(l10, true);
  board().SetText(l11, day);
  board().SetVisible(l11, true);
  board().SetVisible(l12, !hour.empty());
  board().SetText(l13, hour);
  board().SetVisible(l13, !hour.empty());
  // In the example window the commentary moves down a line under them.
  const ItemId note = board().Find("Label2");
  if (board().Valid(note) && board().Valid(l10) && board().at(note).width > 0) {
    if (commentHeight_ <= 0) commentTop_ = board().at(note).top, commentHeight_ = board().at(note).height;
    const Item& caption = board().at(l10);
    const double below = caption.top + caption.height;
    if (below > commentTop_) {
      board().edit(note).top = below;
      board().edit(note).height = commentTop_ + commentHeight_ - below;
    }
  }
}

}  // namespace ziwei::board
