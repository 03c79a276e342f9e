// The logic of a chart window without its widgets: the load step, PaiPan,
// the hour buttons, the simple/full switch, the 三方四正 chooser Combo1, the
// luck-overlay lists Combo2 (大运), Combo3 (流年) and Combo4 (流月) with their
// handlers (overlays.cpp), and what a click on a label opens. The window mirrors ChartControls into its toolbar widgets and
// paints board(); tests drive the model directly.
//
// The model works on the shared ChartState of the run (the record MingLi and
// the chart tables): the hour buttons change Hour in it, so afterwards the
// record describes the chart shown.
//
// The three chart windows share it: 紫斗星盘 with ChartWindowCentre (all
// controls), 命例赏析 with ExampleWindowCentre (its own cast, then ShowCast
// and FillYearCombo), 安星演练 with PracticeWindowCentre and no overlays
// (CastPractice, then ShowCast).
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/board/chart_board.h"
#include "core/chart_view_settings.h"
#include "calendar/civil_date.h"
#include "calendar/lunar_months.h"
#include "engine/chart_state.h"
#include "engine/flying.h"
#include "engine/overlay_lookups.h"
#include "engine/settings.h"

namespace ziwei::board {

// A drop-down list as the window shows it.
struct ComboState {
  std::vector<std::string> items;
  int current = -1;  // index into items, -1 for none
  bool enabled = true;
  std::string CurrentText() const {
    return current >= 0 && current < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(current)]
                                                                      : std::string();
  }
};

// The toolbar and hidden labels of the chart window.
struct ChartControls {
  std::string label0;          // the trimmed BirthText as loaded
  std::string label2;          // the hour branch
  std::string label3 = "简";   // 简 while the full chart is up, 全 while the simple one is
  std::string label4;          // the four-pillars row (also a centre label)
  std::string label5;          // the four-pillars text as loaded, or 未知
  ComboState combo1, combo2, combo3, combo4;
  // The day and hour lists under the month list: disabled until a month
  // (a day) is chosen; the days are those of that lunar month.
  ComboState combo5, combo6;
  std::string combo5Tooltip = "流日";
};

struct ChartModelOptions {
  CentreLayout centre = ChartWindowCentre();
  bool overlays = true;  // the overlay controls and Combo2..Combo4 (the practice window has none)
  // The latest Western year a birth is looked for in when its date is found
  // again from its pillars; 0: the clock's year + 60.
  int latestBirthYear = 0;
};

// What the load step reads from set.ini.
struct ChartLoadSettings {
  EngineSettings engine;
  std::optional<Rgb> background;  // 星盘底色; nullopt keeps light yellow
  core::ChartViewSettings view;   // what the chart adds on request
  core::Script script = core::Script::Simplified;  // 界面文字: how the board's texts are shown
};

// What a click on a canvas item does.
struct ClickAction {
  enum class Kind { None, OpenText, OpenHelp };
  Kind kind = Kind::None;
  std::string title;   // the text window's caption
  std::string folder;  // subfolder of data/
  std::string file;    // file name without ".txt"
  bool opens() const { return kind != Kind::None; }
};

// The twelve palace names in the fixed order of the combos and overlay rings.
std::vector<std::string> FixedPalaceNames();
// Combo3's entries after 先天命盘: 甲子[01]岁 … for ages 1..99 from a year pair.
std::vector<std::string> YearEntries(std::string_view yearPair);

class ChartModel {
 public:
  ChartModel(ChartState& state, ChartModelOptions options = {}, const TextMeasurer* measurer = nullptr);

  ChartState& state() { return state_; }
  const ChartState& state() const { return state_; }
  ChartBoard& chart() { return chart_; }
  const ChartBoard& chart() const { return chart_; }
  Board& board() { return chart_.board; }
  const Board& board() const { return chart_.board; }
  ChartControls& controls() { return controls_; }
  const ChartControls& controls() const { return controls_; }
  const EngineSettings& settings() const { return settings_; }
  bool overlays() const { return options_.overlays; }

  // Per palace, the overlay labels already stacked there; reset by PaiPan.
  std::array<int, 13> OverlayStackCount{};
  // The palace of the first month of the chosen year (set by the year choice).
  int YearDouJunPalace = 0;

  // ---- The chart window ------------------------------------------------------

  // The load step, in its order: the hidden texts, 四化 table, CompleteChart,
  // the overlay families, the settings, the label families, the combos, PaiPan.
  void Load(const ChartLoadSettings& settings);
  // Creates every label without casting or drawing (the windows that cast by
  // themselves: example and practice), and takes the settings.
  void Create(const ChartLoadSettings& settings);

  // Recast the base chart from the record (keeping YinYangSex), complete it
  // and draw everything natal.
  void PaiPan();
  // PaiPan without the recast: for a chart the caller has just cast.
  void ShowCast();

  // 前一时辰 (delta −1) / 后一时辰 (+1). False, changing nothing, at 子 / 亥.
  bool StepHour(int delta);

  // Click on Label3: 简 → 全 and the simple view; otherwise → 简 and the full view.
  void ToggleView();

  // ---- Combos (handlers run when the user chooses an entry, also the one shown) ----

  void FillCombos();      // load step 7
  void FillYearCombo();   // Combo3: 先天命盘 and the 99 years of the record's pair
  void SelectCombo1(int index);
  // The luck overlays (Combo2 decade, Combo3 year, Combo4 month).
  void SelectCombo2(int index);
  void SelectCombo3(int index);
  void SelectCombo4(int index);
  // The flowing day (Combo5: index 0 = 初一) and hour (Combo6: 0 = 子时).
  void SelectCombo5(int index);
  void SelectCombo6(int index);
  // The day overlay of day `day` (1..30) of the month shown, with its
  // pillar, and the hour overlay of hour 1 子 … 12 亥 of the day shown:
  // what Combo5 and Combo6 draw, for a day the caller has the pillar of.
  void ShowDay(int day, StemBranch pillar);
  void ShowHour(int hour);

  // ---- Palace selection and reading aids -------------------------------------

  // The palace whose box holds a canvas point; 0 for the centre or outside.
  int PalaceAt(double x, double y) const;
  // A click on a palace's empty area: Combo1's handler for that palace
  // (its 三方四正 and the 运 markers of its stem, the overlays removed) and
  // a frame around it. False when p names no palace of Combo1. Without the
  // overlay lists (安星演练): the frame and the palace's 三方四正.
  // With 飞化箭头 on while a decade, year or month is shown, the overlay and
  // its 三方四正 stay: the palace gets its frame and is flown with the stem
  // that layer gives it (LayerPalaceStem), its arrows in the layer's colour.
  bool SelectPalace(int p);
  // The layer a click flies from while an overlay is shown, and the palace
  // flown (0: none; the natal selection is SelectedPalace()).
  FlyingLayer FlownLayer() const { return layerPalace_ ? flownLayer_ : FlyingLayer::Natal; }
  int LayerPalace() const { return layerPalace_; }
  // The overlay on the board as typed values (ComputeLuckOverlay of ShownChoice()).
  LuckOverlay ShownOverlay() const;
  // The palace selected by a click (0 when none is).
  int SelectedPalace() const { return chart_.HighlightedPalace(); }
  // The toggles of the chart's menu; each takes effect at once.
  void SetFlyingArrows(bool on);
  void SetSelfTransformations(bool on);
  void SetInwardSelfTransformations(bool on);
  void SetLaiYin(bool on);
  const core::ChartViewSettings& view() const { return view_; }
  // The reading aids the state calls for: the flying arrows of the palace
  // chosen in Combo1 (when 飞化箭头 is on), the 自化 marks of every palace
  // (离心自化) and of the chosen palace (飞化箭头) while no year is shown.
  void RefreshReadingAids();

  // ---- Dates -------------------------------------------------------------------

  // The lunar year of the birth (the Western year its 正月 falls in) and its
  // Gregorian date, found again from the birth text and the day pillar of
  // the four pillars; nullopt when the pillars are unknown or belong to no
  // year of the search. Looked up once per cast.
  struct GregorianBirth {
    int lunarYear = 0;
    calendar::CivilDate date;
  };
  const std::optional<GregorianBirth>& Birth();
  // The centre panel's 公历 text: 1984年2月2日子时, or — when only lunar data
  // are known.
  std::string GregorianBirthText();

  // Removes the luck overlays, leaving the texts of Combo2 and Combo3 (step 1
  // of the Combo1 handler).
  void RemoveOverlays();

  // ---- The moving stars of the overlays -----------------------------------------

  // These three put the labels into their palaces' stacks; the handler
  // lays them out (LayOutMovingStars) once everything else is on the board.
  // Every OverlayStackCount element to 0, then 运禄 运羊 运陀 运钺 运魁 运昌 运曲
  // by the stem of palace p.
  void 排运七星标签(int p);
  // 流禄 流羊 流陀 流钺 流魁 流昌 流曲 by a year stem.
  void 排流七星天干标签(Stem yearStem);
  // 流鸾 流喜 流解 by a year branch.
  void 排流三星地支标签(Branch yearBranch);
  // Puts a moving-star label into palace p after the ones already there
  // (OverlayStackCount(p) grows by one) and lays the palace's moving stars
  // out again.
  void 排运流辅星标签(ItemId label, int p);
  // Lays out the moving stars of every palace again, clear of whatever the
  // last change put on the board (the handlers end with it).
  void LayOutMovingStars();

  // The overlay on the board, as the last list choice left it: nothing
  // (natal), a decade, a year (with the decade of its age), or a year and
  // a month. A decade chosen after a year is a decade, whatever Combo3 shows.
  const LuckChoice& ShownChoice() const { return shown_; }

  // ---- Clicks ----------------------------------------------------------------

  ClickAction ActionOf(ItemId id) const;
  // The topmost visible item under a canvas point that a click acts on.
  ItemId ClickableAt(double x, double y) const;

  // Lbl姓名 as shown (the save dialog's proposed name), and trimmed (the notes).
  std::string ShownName() const;
  std::string NotesName() const;

 private:
  std::optional<int> FirstYearOfList();
  // Removes the day and hour overlays; the day list stays when the month
  // it lists stays shown.
  void ClearDayAndHour(bool keepDayList = false);
  void ShowDayCaptions(const std::string& day, const std::string& hour);
  // A flowing day or hour: the lines of its palace, its ring (排流日标签 or
  // 排流时标签) with 命 there, its 四化 in the layer's markers and its seven
  // stars stacked.
  void ShowFinePeriod(const FinePeriodOverlay& o, void (ChartBoard::*ring)(int), SiHuaLayer layer,
                      const std::array<ItemId, 7>& stars);
  // Takes labels out of every palace's stack and parks them.
  void Unstack(const std::array<ItemId, 7>& labels);
  void FillDayList();
  // Combo6's entries: 子时 … 亥时.
  void FillHourList();
  void FillDatesOfCentre();

  ChartState& state_;
  ChartModelOptions options_;
  ChartBoard chart_;
  ChartControls controls_;
  EngineSettings settings_;
  core::ChartViewSettings view_;
  LuckChoice shown_;
  // The Combo1 palace whose flying transformations may be drawn (0: 命盘).
  int combo1Palace_ = 0;
  // A palace clicked while an overlay is shown, flown with its layer's stem.
  int layerPalace_ = 0;
  FlyingLayer flownLayer_ = FlyingLayer::Natal;
  // No palace selected, by a click or in Combo1: no frame, no arrows.
  void ClearSelection();
  // The birth found again from its pillars, once per cast.
  std::optional<GregorianBirth> birth_;
  bool birthLooked_ = false;
  // The pillars of the days of the month shown (Combo5's entries), and the
  // lunar years looked up for them.
  std::vector<StemBranch> dayPillars_;
  calendar::LunarMonthFinder months_;
  // The example window's commentary's own top and height.
  double commentTop_ = 0, commentHeight_ = 0;
  // Adds a moving-star label to palace p's stack without laying it out.
  void Stack(ItemId label, int p);
  // Palace p's stack cut to its current labels (OverlayStackCount(p)).
  std::vector<ItemId>& CurrentStack(int p);
  // Parks the decade's and the year's moving stars and empties every
  // palace's stack.
  void ParkMovingStars();
  // Stacks labels[i] in palace at[i], in that order.
  void StackInOrder(std::span<const ItemId> labels, std::span<const Palace> at);

  // The moving-star labels stacked in each palace, in the order placed
  // (the first OverlayStackCount(p) are current).
  std::array<std::vector<ItemId>, 13> stacked_;
};

}  // namespace ziwei::board
