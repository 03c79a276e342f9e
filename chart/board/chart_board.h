// The chart drawn on a canvas: the twelve palace boxes, the label families of
// the chart windows as board items, the four dotted lines of 三方四正, and the
// drawing procedures that fill, move, show, hide and park them from a cast
// chart (排甲乙星盘, 排甲乙星位置, 排其他项目, 排12宫盘, 安本命博将岁,
// 看简盘, 看全盘, 画三方四正), and those of the luck overlays (排大运12宫标签,
// 排流年标签, the 四化 marker layers, the moving-star slots, 安流年博士12星 …).
//
// Every label a chart can need is created once (CreateDesignControls,
// CreateOverlayFamilies, CreateLabelFamilies) and afterwards only changed.
// Created family elements start at the template's place right of the
// visible canvas, so an element no rule has placed is not seen; markers,
// the minor-limit mark and the moving stars are removed by parking them at
// kParkedX, the overlay rings and month names by hiding them.
//
// The board reads the chart only through the ChartState passed in; it holds
// no chart of its own beyond the star each star label shows.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/board/board.h"
#include "chart/board/centre_panel.h"
#include "chart/board/collisions.h"
#include "engine/chart_state.h"
#include "engine/flying.h"
#include "engine/stars.h"
#include "engine/vocabulary.h"

namespace ziwei::board {

// Canvas geometry of the chart windows.
inline constexpr int kCanvasWidth = 790;
inline constexpr int kCanvasHeight = 628;
inline constexpr double kBoxWidth = 193;
inline constexpr double kBoxHeight = 153;
// The parked place of a marker: the chart window's outer width in twips taken
// as a canvas coordinate.
inline constexpr double kParkedX = 12120;
// Where a created family element starts: the template's place, right of the
// visible canvas.
inline constexpr double kTemplateX = 808;
inline constexpr double kTemplateY = 8;

// Box p (1 = 子 … 12 = 亥): 巳 top-left, 寅 bottom-left, neighbours sharing
// their border pixel.
Box PalaceBox(int p);

// What an item is, for clicks and for the overlays.
enum class Role : ItemRole {
  None = kNoRole,
  Star,           // LB: a star name (opens 诸星)
  Brightness,     // Miao
  NatalMarker,    // 命四化
  PalaceName,     // MingGong (opens 十二宫)
  BodyMark,       // Shen
  DecadeAges,     // SuiShu
  PalaceStem,     // YinShou
  ChangSheng,     // 十二地 (opens 长生十二神)
  BoShi,          // opens 博士十二星
  JiangQian,      // JQX, opens 将前十二星
  SuiQian,        // SuiQX, opens 岁前十二星
  HelpLink,       // Label1 elements: the user guide
  CentreText,     // other centre-panel labels
  DecadePalace,   // 运12宫
  YearPalace,     // 流12宫
  MonthName,      // LYue
  MinorLimit,     // Label小限
  DecadeStar,     // Label运禄 …
  YearStar,       // Label流禄 …
  DecadeMarker,   // 运四化
  YearMarker,     // 流四化
  MonthMarker,    // 月四化
  DayPalace,      // 日12宫
  HourPalace,     // 时12宫
  DayStar,        // Label日禄 …
  HourStar,       // Label时禄 …
  DayMarker,      // 日四化
  HourMarker,     // 时四化
  SelfMark,       // Label自化: a palace's 自化 on its star (opens 四化)
  MinorLimitAges, // Label小限岁
};

// The layers of transformation markers, with their place under a star:
// natal 命四化 + 54, decade 运四化 + 74, year 流四化 + 93, month 月四化
// + 1.7 × the star's height; a flowing day's 日四化 and hour's 时四化 stand
// where the month's do (the finest period chosen takes the row of the
// natal markers, as the month's markers do by design).
enum class SiHuaLayer { Natal, Decade, Year, Month, Day, Hour };

// The colours of the four transformations where the chart marks them apart
// from a layer (the flying arrows, the 自化 marks): 禄 green, 权 olive,
// 科 blue, 忌 red — the four colours of the 四化 layers.
Rgb TransformationColour(int k);  // k = 1 禄 … 4 忌

// The centre of the chart between the boxes' inner edges, where the flying
// arrows run.
inline constexpr double kCentreLeft = 201, kCentreTop = 161, kCentreRight = 584, kCentreBottom = 464;

// The decade pillars: the nine pairs after the month pillar along the sixty,
// forward (阳男, 阴女; 癸亥 wraps to 甲子) or backward. Empty when the month
// pillar is not one of the sixty pairs.
std::optional<std::array<std::string, 9>> DecadePillars(std::string_view monthPillar, bool forward);

class ChartBoard {
 public:
  explicit ChartBoard(const TextMeasurer* measurer = nullptr);
  ChartBoard(const ChartBoard&) = delete;
  ChartBoard& operator=(const ChartBoard&) = delete;

  Board board;

  // ---- Creation ---------------------------------------------------------------

  // The design-time controls: the twelve boxes, Line1..Line4 (outside the
  // canvas), 命四化(1..4), Shen, the centre panel, and — when `overlays` —
  // the single overlay controls (Label小限, the seven 运 and ten 流 moving
  // stars, 运四化, 流四化, 月四化), all parked.
  void CreateDesignControls(const CentreLayout& centre, bool overlays = true);
  // Load step 4: 运12宫, 流12宫 and LYue (1..12), hidden.
  void CreateOverlayFamilies();
  // Load step 6: LB(1..63); MingGong, SuiShu, YinShou, 十二地, BoShi, JQX,
  // SuiQX (1..12 each); Miao(1..20).
  void CreateLabelFamilies();
  // What the chart adds on request, hidden or parked: the selected palace's
  // frame, the four flying arrows, the 自化 marks and the 小限 ages; with
  // overlays also the day and hour rings, markers and stars, and 运马 运鸾
  // 运喜 流马.
  void CreateReadingAids(bool overlays);

  // ---- Geometry -----------------------------------------------------------------

  const Box& BoxOf(int p) const { return board.boxes[static_cast<std::size_t>(p - 1)]; }
  // The point of box p that faces the centre: the middle of the inner edge
  // for the side boxes, the inner corner for the four corners. Computed from
  // the box, so it follows the box.
  Point Anchor(int p) const;

  // ---- Drawing procedures ---------------------------------------------------------

  // Fill every star label from the palaces' stars (palace 1 first, major
  // stars before minor stars), place them palace by palace, then 排其他项目.
  void 排甲乙星盘(const ChartState& s);
  // Star labels of palace p from right to left along the top of its box.
  void 排甲乙星位置(const ChartState& s, int p);
  // Star styles, brightness marks, natal transformation markers, then the
  // 三方四正 of the life palace.
  void 排其他项目(const ChartState& s);
  // Palace names, body mark, decade ages, palace stems and the four cycles.
  void 排12宫盘(const ChartState& s);
  // The natal 博士, 将前 and 岁前 names back into BoShi, JQX, SuiQX, shown.
  void 安本命博将岁(const ChartState& s);
  void 看简盘();  // only the 32 stars of the simple view
  void 看全盘();  // every star label
  // Moves Line1..Line4 to the trine triangle of p and the line to its opposite.
  void 画三方四正(int p);

  // Transformation markers of `stem` on a layer: walk LB(1..63) in order and
  // put marker j under the label of the j-th star of the stem's row (禄 权 科
  // 忌), with tag star + 化 + marker (太阳化禄). Markers not placed keep
  // their place.
  void PlaceSiHuaMarkers(SiHuaLayer layer, Stem stem, const ChartState& s);
  void ParkSiHuaMarkers(SiHuaLayer layer);
  void ShowSiHuaMarkers(SiHuaLayer layer, bool visible);
  // The 运 markers of palace p's own stem.
  void 排运四化星位置(const ChartState& s, int p);

  // ---- The luck overlays ---------------------------------------------------------

  // The 运12宫 / 流12宫 ring shown with its 命宫 label in palace p: label i
  // (命宫 父母 福德 … 兄弟) at palace p + i − 1, at (L + 6, T + 60) / (L + 24, T + 60).
  void 排大运12宫标签(int p);
  void 排流年标签(int p);
  // The day's and the hour's rings (日命 日兄 … / 时命 时兄 …) with 命 in
  // palace p, beside the 流 ring (L + 42 and L + 60, T + 60) where nothing
  // stands there (LayOutMovingStars places them); p = 0 hides them.
  void 排流日标签(int p);
  void 排流时标签(int p);
  // The flowing year's cycles written into BoShi, JQX, SuiQX and shown: 博士
  // from palace p (the year stem's 禄存), forward for 阳男/阴女 — the natal
  // class; 将星 by the year branch's group; 岁建 in the year branch.
  void 安流年博士12星(const ChartState& s, int p);
  void 安流年将前12星(Branch yearBranch);
  void 安流年岁前12星(Branch yearBranch);
  // Label小限 at (L + 6, T + 40) of box p (LayOutMovingStars moves it when
  // a brightness mark of the box stands there); parked for p = 0.
  void 排小限标签(int p);
  // LYue(j) shows characters 2j − 1 and 2j of a month ring (BuildMonthRing)
  // at (L + 138, T + 118) of box j.
  void 排流月标签(std::string_view monthRing);

  // The n-th (from 0) slot of the moving stars in palace p: the first row
  // holds seven, Left = L + 46 + 20 n, Top = T + 75; the second row stands
  // directly above it (Top = T + 38).
  Point MovingStarSlot(int p, int n) const;
  // Places the moving-star labels of palace p, in the order given (decade
  // stars before year stars): each takes the first slot of the two rows
  // that nothing shown in the box covers — no star, brightness mark, 四化
  // marker, ring label, ★小限★ or moving star placed before it — so with
  // nothing in the way they stand side by side from L + 46 as designed.
  // When every slot is taken the label goes to the first free place in the
  // box, scanning row by row. ★小限★ is placed first in its palace: at
  // (L + 6, T + 40), or where the scan finds room when a brightness mark of
  // a far-left star column stands there.
  void LayOutMovingStars(int p, const std::vector<ItemId>& labels);
  // The same for every palace at once: stacks[p] holds palace p's labels.
  void LayOutMovingStars(const std::array<std::vector<ItemId>, 13>& stacks);
  // What LayOutMovingStars places (the moving stars, ★小限★ and the day's
  // and hour's rings).
  bool IsLaidOut(ItemId id) const;
  bool IsMovingStar(ItemId id) const;
  // A moving star whole (form 0: 运禄, 20 × 36) or as its second character
  // alone in a square, for a box with no room left for the whole label
  // (form 1: 20 × 20; form 2: 16 × 16 in a 9-point face).
  void SetMovingStarForm(ItemId id, int form);

  void 运七星标签隐藏();  // park the seven decade moving stars
  void 流十星标签隐藏();  // park the ten year moving stars
  void 隐藏博将岁杂星();  // hide BoShi, JQX, SuiQX
  void 显示博将岁杂星();  // show them

  // ---- Reading aids -------------------------------------------------------------

  // The selected palace's frame: 3 pixels wide along its box's border, in a
  // colour that stands out from the background; p = 0 removes it.
  void HighlightPalace(int p);
  int HighlightedPalace() const { return highlighted_; }
  int LaiYinPalace() const { return laiYin_; }
  // The flying transformations of a palace as arrows (those of another
  // palace; a 自化 has none) from its inner edge to the inner edges of the
  // target palaces, straight through the centre, or bowed into it when both
  // ends lie on one edge; several arrows into one palace end apart. An
  // empty span removes them.
  // With a layer's colour (a palace flown with a decade's, year's or month's
  // stem) the lines take that colour and the heads the transformation's.
  void DrawFlyingArrows(const std::array<FlyingTransformation, 4>& fly, std::optional<Rgb> layerColour = std::nullopt);
  void HideFlyingArrows();
  // 自化 marks (禄↑ 权↑ 科↑ 忌↑, white on the transformation's colour) under
  // the stars, in the row of the year's markers (+ 93); the others parked.
  // 向心自化 (inward) are marked 禄↓ 权↓ 科↓ 忌↓ in the same row; under a
  // star that already has a 离心 mark, one row up (the decade's, + 74),
  // unless a decade marker stands there: then the inward one is told in the
  // outward mark's tooltip.
  void MarkSelfTransformations(const std::vector<FlyingTransformation>& self,
                               const std::vector<FlyingTransformation>& inward = {});
  // 来因宫: the stem and branch of palace p white on dark red, its tooltip
  // 来因宫; p = 0 removes the mark.
  void MarkLaiYinPalace(int p);
  // The ages whose 小限 falls in each palace (the ages of ages[p]), small
  // and grey at the top-left of the box, in as many columns as fit left of
  // its star columns; empty lists hide them.
  void ShowMinorLimitAges(const std::array<std::vector<int>, 13>& ages);
  void HideMinorLimitAges();
  // Palace p's ages as their first alone ("5…", the others follow every
  // twelve years): room for moving stars in a box too crowded for them.
  // False when they already are, or are not shown.
  bool CompactMinorLimitAges(int p);

  void Park(ItemId id);
  bool IsParked(ItemId id) const;
  void ShowFamily(const std::array<ItemId, 13>& family, bool visible);

  // The natal centre values (Lbl姓名 … Lbl乾坤); hides Label6..Label9.
  void FillCentre(const ChartState& s);
  // Hides 流年： / the year (Label6, Label7) and 流月： / the month (Label8, Label9).
  void HideYearMonthCaptions();
  // Lbl大运(1..9) from the month pillar (characters 4–5 of the four-pillars
  // text): "未知" in the first cell and the rest empty when it is no pair.
  void FillDecadePillars(std::string_view pillarsText, std::string_view yinYangSex);

  void SetLinesVisible(bool visible);

  // ---- Handles ------------------------------------------------------------------

  std::array<ItemId, 64> LB{};      // [1..63]
  std::array<ItemId, 21> Miao{};    // [1..20]
  std::array<ItemId, 5> 命四化{};   // [1..4] 禄 权 科 忌
  std::array<ItemId, 13> MingGong{}, SuiShu{}, YinShou{}, 十二地{}, BoShi{}, JQX{}, SuiQX{};
  ItemId Shen = kNoItem;

  // Overlay controls (placed by the luck overlays).
  std::array<ItemId, 13> 运12宫{}, 流12宫{}, LYue{};
  std::array<ItemId, 5> 运四化{}, 流四化{}, 月四化{};
  ItemId Label小限 = kNoItem;
  // Label运禄 运羊 运陀 运钺 运魁 运昌 运曲.
  std::array<ItemId, 7> DecadeStars{};
  // Label流禄 流羊 流陀 流钺 流魁 流昌 流曲 流鸾 流喜 流解.
  std::array<ItemId, 10> YearStars{};
  // The flowing day and hour: 日12宫 / 时12宫 (日命 日兄 …), 日四化 / 时四化,
  // Label日禄 … Label日曲 / Label时禄 … Label时曲.
  std::array<ItemId, 13> 日12宫{}, 时12宫{};
  std::array<ItemId, 5> 日四化{}, 时四化{};
  std::array<ItemId, 7> DayStars{}, HourStars{};
  // Label运马 运鸾 运喜 and Label流马.
  std::array<ItemId, 3> DecadeMaLuanXi{};
  ItemId YearMa = kNoItem;
  // Label自化(1..48) and Label小限岁(1..12).
  std::array<ItemId, 49> 自化{};
  std::array<ItemId, 13> 小限岁{};

  // Line1..Line4 are board.lines[0..3].
  Line& LineAt(int n) { return board.lines[static_cast<std::size_t>(n - 1)]; }
  const Line& LineAt(int n) const { return board.lines[static_cast<std::size_t>(n - 1)]; }

  // The star each LB(k) shows (nullopt when empty).
  const std::optional<Star>& StarOf(int k) const { return lbStar_[static_cast<std::size_t>(k)]; }
  // The LB index showing a star, 0 when none.
  int LabelOf(Star s) const;

  std::array<ItemId, 5>& MarkersOf(SiHuaLayer layer);
  static double MarkerOffset(SiHuaLayer layer, double starHeight);

  bool created() const { return created_; }

 private:
  ItemId AddTemplateCopy(Item tmpl, int index);
  void StyleStar(ItemId id, Star s, double points);
  // Moves a 四化 marker under star label LB(label), `offset` below its top.
  void PutMarker(ItemId marker, int label, double offset);
  // A label laid out in a box, with its places in order of preference
  // (held by the caller for the layout's length).
  struct Movable {
    ItemId id = kNoItem;
    std::span<const Point> preferred;
  };
  std::vector<Movable> movables_;  // one palace's, reused from box to box
  // False when a label found no free place. Moving stars take their whole
  // form (0) where it fits, else their square forms (1, 2); from
  // `firstForm` 1 every one of them is a square.
  bool LayOutPalace(int p, const std::vector<Movable>& items, const std::vector<ShownBox>& shown, int firstForm = 0);
  // The 小限 ages of each palace as ShowMinorLimitAges laid them out, for
  // the box they give up room in to be laid out again.
  struct AgesLabel {
    std::string text;
    double points = 7.5, width = 0, height = 0;
    bool visible = false, compact = false;
  };
  std::array<AgesLabel, 13> ages_{};
  void RestoreMinorLimitAges();
  int minorLimitPalace_ = 0;  // where 排小限标签 put ★小限★, 0 when parked
  int dayRingLife_ = 0, hourRingLife_ = 0;  // where 日命 / 时命 stand, 0 when hidden

  std::array<std::optional<Star>, 64> lbStar_{};
  // The star column of each LB label: its left edge as the design places it
  // (the label itself is centred in it), the palace's step between columns
  // and the glyph size of its names in pixels (16, smaller in a crowded
  // palace).
  struct StarColumn {
    double left = 0, step = 16 * 1.04, glyph = 16;
  };
  std::array<StarColumn, 64> columns_{};
  // The boxes of what the board shows, for laying out the moving stars.
  OverlapCounter boxes_;
  std::vector<ShownBox> taken_;
  std::vector<double> xs_, ys_;
  int highlighted_ = 0;
  int laiYin_ = 0;
  bool created_ = false;
};

}  // namespace ziwei::board
