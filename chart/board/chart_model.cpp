#include "chart/board/chart_model.h"

#include <algorithm>

#include "calendar/lunar_months.h"
#include "calendar/pillars.h"
#include "engine/base_chart.h"
#include "engine/casting.h"
#include "engine/completion.h"
#include "engine/luck.h"
#include "engine/text.h"

namespace ziwei::board {

std::vector<std::string> FixedPalaceNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.emplace_back(kPalaceNameList[static_cast<std::size_t>(i)]);
  return names;
}

std::vector<std::string> YearEntries(std::string_view yearPair) {
  std::vector<std::string> out;
  const auto pair = ParsePair(yearPair);
  const auto n = pair ? SixtyIndex(pair->stem, pair->branch) : std::nullopt;
  if (!n) return out;
  out.reserve(99);
  for (int age = 1; age <= 99; ++age) {
    const char digits[3] = {static_cast<char>('0' + age / 10), static_cast<char>('0' + age % 10), '\0'};
    std::string entry = PairName(PairAt(*n + age - 1));
    entry.append("[").append(digits).append("]岁");
    out.push_back(std::move(entry));
  }
  return out;
}

ChartModel::ChartModel(ChartState& state, ChartModelOptions options, const TextMeasurer* measurer)
    : state_(state), options_(std::move(options)), chart_(measurer) {}

// ---- Load -----------------------------------------------------------------------------

void ChartModel::Create(const ChartLoadSettings& settings) {
  settings_ = settings.engine;
  view_ = settings.view;
  if (!chart_.created()) {
    chart_.CreateDesignControls(options_.centre, options_.overlays);
    if (options_.overlays) chart_.CreateOverlayFamilies();
    chart_.CreateLabelFamilies();
    chart_.CreateReadingAids(options_.overlays);
  }
  if (settings.background) board().background = *settings.background;
  board().SetScript(settings.script);
  if (options_.overlays) FillCombos();
}

void ChartModel::Load(const ChartLoadSettings& settings) {
  settings_ = settings.engine;
  const MingLi& r = state_.record;
  // 1. The hidden texts of the hour buttons and the four-pillars row.
  controls_.label0 = std::string(r.BirthText.Trimmed());
  controls_.label2 = std::string(PalaceBranchText(r.Hour));
  const bool unknown = r.PillarsText.find("未知") != std::string::npos || r.PillarsText.empty();
  controls_.label4 = unknown ? std::string("未知") : r.PillarsText;
  controls_.label5 = controls_.label4;
  // 2–3. The 四化 table (the 庚 row by the setting) and the complete chart.
  LoadSiHuaTable(state_, settings.engine.gengSiHua);
  CompleteChart(state_, settings.engine);
  // 4–7. The labels, the background colour and the combos.
  Create(settings);
  board().SetText(board().Find("Label4"), controls_.label4);
  // 8.
  PaiPan();
}

// ---- PaiPan ---------------------------------------------------------------------------------

void ChartModel::PaiPan() {
  RecastChart(state_, settings_);
  ShowCast();
}

void ChartModel::ShowCast() {
  birth_.reset();
  birthLooked_ = false;
  // The year list with the Western years of this birth.
  if (options_.overlays && view_.westernDates) FillYearCombo();
  // 2. The lists back on their natal entries, with their handlers' effects.
  if (options_.overlays) {
    SelectCombo1(0);
    SelectCombo2(0);
    SelectCombo3(0);
  }
  // 3.
  OverlayStackCount.fill(0);
  // 4–7.
  chart_.排甲乙星盘(state_);
  chart_.排12宫盘(state_);
  chart_.FillCentre(state_);
  // 8. The decade pillars from the month pillar of the four-pillars row.
  chart_.FillDecadePillars(controls_.label4, state_.record.YinYangSex);
  // What the chart adds on request: the Gregorian birth date, the 小限 ages,
  // the 自化 marks.
  FillDatesOfCentre();
  ClearSelection();
  if (view_.minorLimitAges && state_.placed.valid) {
    std::array<std::vector<int>, 13> ages;
    for (int age = 1; age <= 99; ++age) {
      const int p = FindMinorLimitPalace(state_.record, age);
      if (p >= 1 && p <= 12) ages[static_cast<std::size_t>(p)].push_back(age);
    }
    chart_.ShowMinorLimitAges(ages);
  } else {
    chart_.HideMinorLimitAges();
  }
  RefreshReadingAids();
}

// ---- Hour buttons -------------------------------------------------------------------------------

bool ChartModel::StepHour(int delta) {
  // Only a cast chart has an hour to step.
  if (!state_.placed.valid || !StepChartHour(state_, delta, settings_)) return false;
  ShowCast();
  const Branch branch = BranchAt(state_.record.Hour);
  const std::string b(BranchText(branch));
  controls_.label2 = b;
  controls_.label3 = "简";
  const std::size_t len = text::Length(controls_.label0);
  const std::string lunar = text::Mid(controls_.label0, 0, len >= 2 ? len - 2 : 0) + b + "时";
  board().SetText(board().Find("Lbl农历"), lunar);
  if (controls_.label5.rfind("未知", 0) == 0) return true;
  const auto dayStem = ParseStem(text::CharAt(controls_.label5, 6));
  if (!dayStem) return true;
  controls_.label4 = text::Mid(controls_.label5, 0, 9) + PairName(calendar::HourGanZhi(*dayStem, branch)) + "时";
  board().SetText(board().Find("Label4"), controls_.label4);
  return true;
}

void ChartModel::ToggleView() {
  if (controls_.label3 != "简") {
    controls_.label3 = "简";
    chart_.看全盘();
  } else {
    controls_.label3 = "全";
    chart_.看简盘();
  }
}

// ---- Combos ---------------------------------------------------------------------------------------

void ChartModel::FillCombos() {
  controls_.combo1.items = {"命盘"};
  for (auto& n : FixedPalaceNames()) controls_.combo1.items.push_back(n);
  controls_.combo1.current = 0;
  controls_.combo2.items = {"先天命盘"};
  for (int k = 1; k <= 12; ++k) controls_.combo2.items.push_back("第" + std::to_string(k) + "大运");
  controls_.combo2.current = 0;
  FillYearCombo();
  controls_.combo4.items.clear();
  for (int m = 1; m <= 12; ++m) controls_.combo4.items.push_back(MonthName(m));
  controls_.combo4.current = -1;
  controls_.combo4.enabled = false;
}

void ChartModel::FillYearCombo() {
  controls_.combo3.items = {"先天命盘"};
  for (auto& e : YearEntries(state_.record.YearPair)) controls_.combo3.items.push_back(std::move(e));
  controls_.combo3.current = 0;
  // 丙子[13]岁 1996: the Western year of each entry when the birth's is known.
  if (view_.westernDates) {
    if (const auto first = FirstYearOfList()) {
      for (std::size_t i = 1; i < controls_.combo3.items.size(); ++i)
        controls_.combo3.items[i].append(" ").append(std::to_string(*first + static_cast<int>(i) - 1));
    }
  }
}

void ChartModel::RemoveOverlays() {
  ClearDayAndHour();
  shown_ = {};
  controls_.combo4.enabled = false;
  chart_.HideYearMonthCaptions();
  chart_.显示博将岁杂星();
  chart_.安本命博将岁(state_);
  chart_.排小限标签(0);
  chart_.ShowSiHuaMarkers(SiHuaLayer::Natal, true);
  chart_.ShowFamily(chart_.运12宫, false);
  chart_.ShowFamily(chart_.流12宫, false);
  chart_.ShowFamily(chart_.LYue, false);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Year);
  chart_.ParkSiHuaMarkers(SiHuaLayer::Month);
  ParkMovingStars();
}

void ChartModel::SelectCombo1(int index) {
  if (index < 0 || index >= static_cast<int>(controls_.combo1.items.size())) return;
  controls_.combo1.current = index;
  RemoveOverlays();
  ClearSelection();
  if (index == 0) {  // 命盘
    chart_.画三方四正(state_.record.LifePalace);
    controls_.label3 = "简";
    chart_.看全盘();
    chart_.ParkSiHuaMarkers(SiHuaLayer::Decade);
    RefreshReadingAids();
    return;
  }
  // A palace by its natal name.
  const std::string& name = controls_.combo1.items[static_cast<std::size_t>(index)];
  const std::string names(state_.record.PalaceNames.view());
  for (int p = 1; p <= 12; ++p) {
    if (text::Mid(names, static_cast<std::size_t>(2 * (p - 1)), 2) == name) {
      chart_.画三方四正(p);
      chart_.排运四化星位置(state_, p);
      combo1Palace_ = p;
      break;
    }
  }
  RefreshReadingAids();
}

// ---- Palace selection and reading aids --------------------------------------------------------

int ChartModel::PalaceAt(double x, double y) const {
  for (int p = 1; p <= 12; ++p) {
    const Box& b = chart_.BoxOf(p);
    if (x >= b.left && x < b.right() && y >= b.top && y < b.bottom()) return p;
  }
  return 0;
}

bool ChartModel::SelectPalace(int p) {
  if (p < 1 || p > 12 || !state_.placed.valid) return false;
  if (options_.overlays && view_.flyingArrows && (shown_.decade || shown_.age)) {
    // The overlay stays; the palace is flown with the stem its layer gives it.
    const LuckOverlay o = ShownOverlay();
    layerPalace_ = p;
    flownLayer_ = ShownFlyingLayer(o);
    combo1Palace_ = 0;
    chart_.HighlightPalace(p);
    RefreshReadingAids();
    return true;
  }
  if (!options_.overlays) {
    // 安星演练 has no list of palaces: the frame, the palace's 三方四正
    // and its flying transformations.
    chart_.画三方四正(p);
    chart_.HighlightPalace(p);
    combo1Palace_ = p;
    RefreshReadingAids();
    return true;
  }
  const std::string name = text::Mid(state_.record.PalaceNames.view(), static_cast<std::size_t>(2 * (p - 1)), 2);
  for (std::size_t i = 1; i < controls_.combo1.items.size(); ++i) {
    if (controls_.combo1.items[i] != name) continue;
    SelectCombo1(static_cast<int>(i));
    chart_.HighlightPalace(p);
    return true;
  }
  return false;
}

void ChartModel::ClearSelection() {
  chart_.HighlightPalace(0);
  combo1Palace_ = 0;
  layerPalace_ = 0;
}

LuckOverlay ChartModel::ShownOverlay() const { return ComputeLuckOverlay(state_, shown_); }

void ChartModel::SetFlyingArrows(bool on) {
  view_.flyingArrows = on;
  RefreshReadingAids();
}

void ChartModel::SetSelfTransformations(bool on) {
  view_.selfTransformations = on;
  RefreshReadingAids();
}

void ChartModel::SetInwardSelfTransformations(bool on) {
  view_.inwardSelfTransformations = on;
  RefreshReadingAids();
}

void ChartModel::SetLaiYin(bool on) {
  view_.laiYin = on;
  RefreshReadingAids();
}

namespace {

// The colour of a layer's flying arrows: the colour of its palace ring (the
// decade's blue, the year's orange) or of its month names' markers.
Rgb LayerColour(FlyingLayer layer) {
  switch (layer) {
    case FlyingLayer::Decade: return RGB(0, 0, 192);
    case FlyingLayer::Year: return RGB(192, 64, 0);
    default: return RGB(128, 128, 0);
  }
}

}  // namespace

void ChartModel::RefreshReadingAids() {
  const bool natalRows = shown_.age == 0;  // the year's marker row is free
  const bool arrows = view_.flyingArrows && combo1Palace_ && natalRows;
  const bool layerArrows = view_.flyingArrows && layerPalace_ && state_.placed.valid;
  std::array<FlyingTransformation, 4> fly{};
  std::optional<LuckOverlay> overlay;
  if (layerArrows) {
    overlay = ShownOverlay();
    fly = FlyFromLayerPalace(state_, *overlay, flownLayer_, layerPalace_);
    chart_.DrawFlyingArrows(fly, LayerColour(flownLayer_));
  } else if (arrows) {
    fly = FlyFromPalace(state_, combo1Palace_);
    chart_.DrawFlyingArrows(fly);
  } else {
    chart_.HideFlyingArrows();
  }
  std::vector<FlyingTransformation> self, inward;
  if (natalRows && state_.placed.valid) {
    if (view_.selfTransformations) {
      self = SelfTransformations(state_);
    }
    if (arrows || layerArrows) {
      for (const FlyingTransformation& f : fly)
        if (f.Self() && std::find(self.begin(), self.end(), f) == self.end()) self.push_back(f);
    }
    if (view_.inwardSelfTransformations) inward = InwardSelfTransformations(state_);
  }
  chart_.MarkSelfTransformations(self, inward);
  chart_.MarkLaiYinPalace(view_.laiYin ? LaiYinPalace(state_) : 0);
  // The marks stand in the year's marker row; the moving stars keep clear.
  LayOutMovingStars();
}

// ---- Dates ---------------------------------------------------------------------------------------

const std::optional<ChartModel::GregorianBirth>& ChartModel::Birth() {
  if (birthLooked_) return birth_;
  birthLooked_ = true;
  birth_.reset();
  const MingLi& r = state_.record;
  const auto lunar = ParseBirthText(r.BirthText.view());
  const std::string pillars = r.PillarsText;
  const auto dayPillar = text::Length(pillars) >= 8 ? ParsePair(text::Mid(pillars, 6, 2)) : std::nullopt;
  if (!lunar || !dayPillar || !SixtyIndex(dayPillar->stem, dayPillar->branch)) return birth_;
  const int latest = options_.latestBirthYear ? options_.latestBirthYear : calendar::LocalNow().date.year + 60;
  if (const auto b = calendar::FindLunarBirth(lunar->year, lunar->month, lunar->leap, lunar->day, *dayPillar, latest))
    birth_ = GregorianBirth{b->lunarYear, b->date};
  return birth_;
}

std::optional<int> ChartModel::FirstYearOfList() {
  const auto& b = Birth();
  const auto pair = ParsePair(state_.record.YearPair);
  if (!b || !pair) return std::nullopt;
  return calendar::ListedLunarYear(*pair, b->lunarYear, 1);
}

std::string ChartModel::GregorianBirthText() {
  const auto& b = Birth();
  if (!b) return "—";
  return std::to_string(b->date.year) + "年" + std::to_string(b->date.month) + "月" + std::to_string(b->date.day) +
         "日" + std::string(BranchText(BranchAt(state_.record.Hour))) + "时";
}

void ChartModel::FillDatesOfCentre() {
  const ItemId caption = board().Find("Label公历");
  const ItemId value = board().Find("Lbl公历");
  board().SetVisible(caption, view_.westernDates);
  board().SetVisible(value, view_.westernDates);
  if (!view_.westernDates) return;
  if (board().Valid(value)) board().SetText(value, GregorianBirthText());
  // A year entry with its Western year is longer: 流月 and its value move
  // right when they would stand on it.
  const ItemId l7 = board().Find("Label7"), l8 = board().Find("Label8"), l9 = board().Find("Label9");
  if (!board().Valid(l7) || !board().Valid(l8) || !board().Valid(l9)) return;
  const Item& year = board().at(l7);
  const double widest = board().measurer().Advance(year.font, "甲子[01]岁 1984");
  const double clear = year.left + widest + 8;
  const double shift = clear - board().at(l8).left;
  if (shift > 0) {
    board().Move(l8, board().at(l8).left + shift, board().at(l8).top);
    board().Move(l9, board().at(l9).left + shift, board().at(l9).top);
  }
}

// ---- Clicks -------------------------------------------------------------------------------------------

ClickAction ChartModel::ActionOf(ItemId id) const {
  ClickAction a;
  if (!board().Valid(id)) return a;
  const Item& it = board().at(id);
  auto open = [&](std::string title, const char* folder, std::string file) {
    a.kind = ClickAction::Kind::OpenText;
    a.title = std::move(title);
    a.folder = folder;
    a.file = std::move(file);
  };
  switch (static_cast<Role>(it.role)) {
    case Role::Star:
      if (!it.text.empty()) open(it.text, "诸星", it.text);
      break;
    case Role::PalaceName:
      if (!it.text.empty()) open(it.text, "十二宫", text::CharAt(it.text, 0));
      break;
    case Role::BoShi:
      if (!text::Trim(it.text).empty()) open(it.text, "博士十二星", it.text);
      break;
    case Role::JiangQian:
      if (!text::Trim(it.text).empty()) open(it.text, "将前十二星", it.text);
      break;
    case Role::SuiQian:
      if (!text::Trim(it.text).empty()) open(it.text, "岁前十二星", it.text);
      break;
    case Role::ChangSheng:
      // One-character gods keep their leading blank in the file name (" 衰.txt").
      if (!text::Trim(it.text).empty()) open(text::Trim(it.text), "长生十二神", it.text);
      break;
    case Role::NatalMarker:
    case Role::DecadeMarker:
    case Role::YearMarker:
    case Role::MonthMarker:
    case Role::DayMarker:
    case Role::HourMarker:
    case Role::SelfMark:
      if (!it.tag.empty()) open(it.tag, "四化", it.tag);
      break;
    case Role::HelpLink:
      a.kind = ClickAction::Kind::OpenHelp;
      break;
    default:
      break;
  }
  return a;
}

ItemId ChartModel::ClickableAt(double x, double y) const {
  return board().ItemAt(x, y, [this](ItemId id) { return ActionOf(id).opens(); });
}

std::string ChartModel::ShownName() const { return std::string(board().Text(board().Find("Lbl姓名"))); }

std::string ChartModel::NotesName() const { return text::Trim(ShownName()); }

}  // namespace ziwei::board
