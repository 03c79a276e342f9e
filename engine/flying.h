// Flying transformations (飞化, 宫干四化): the stem of each palace transforms
// four stars (化禄 化权 化科 化忌 by the loaded 四化 table, the 庚 row by the
// setting), and each of them "flies" from that palace to the palace where
// the star stands. When the star stands in the palace itself the palace
// transforms itself (自化); read for every palace at once these are the
// chart's 离心自化 (the transformation goes out of the palace it starts in).
//
// Pure: everything comes from the cast chart (palace stems, star palaces)
// and the 四化 rows loaded in the state.
#pragma once

#include <array>
#include <vector>

#include "engine/chart_state.h"
#include "engine/json_writer.h"
#include "engine/overlay_lookups.h"
#include "engine/stars.h"
#include "engine/vocabulary.h"

namespace ziwei {

struct FlyingTransformation {
  Palace from = 0;  // the palace whose stem transforms
  Stem stem = Stem::Jia;
  Transformation kind = Transformation::None;
  Star star = Star::ZiWei;
  Palace to = 0;    // where the star stands (0 when it is not placed)
  bool Self() const { return from != 0 && from == to; }  // 自化
  friend bool operator==(const FlyingTransformation&, const FlyingTransformation&) = default;
};

// The four transformations of palace p's stem, 禄 权 科 忌; empty kinds
// (None) for a palace outside 1..12 or a chart not cast.
std::array<FlyingTransformation, 4> FlyFromPalace(const ChartState& s, Palace p);

// Every 自化 of the chart (离心自化): palace 子 first, in 禄 权 科 忌 order
// within a palace.
std::vector<FlyingTransformation> SelfTransformations(const ChartState& s);

// "flying":[twelve objects, palace 子 first: {"palace":"子","name":"田宅",
// "stem":"丙","transformations":[{"kind":"禄","star":"天同","to":"寅",
// "self":false},…]}], into an open object.
void WriteFlyingJson(JsonWriter& w, const ChartState& s);

// One palace's object of "flying" ({"palace":…,"name":…,"stem":…,
// "transformations":[…]}), with "layer" first when layerKey is given.
void WritePalaceFlying(JsonWriter& w, Palace p, std::string_view name, const std::array<FlyingTransformation, 4>& fly,
                       std::string_view layerKey = {});

// One line per palace for a terminal: 子 田宅 丙干：禄 天同→寅 权 天机→申 …,
// 自化 written as 天同自化禄.
std::string FlyingListing(const ChartState& s);

// ---- 向心自化 ------------------------------------------------------------------------

// Every 向心自化 of the chart: the stem of the palace opposite transforms a
// star standing in this palace (from = the opposite palace, to = this one).
// Palace 子 first, in 禄 权 科 忌 order within a palace.
std::vector<FlyingTransformation> InwardSelfTransformations(const ChartState& s);

// ---- 来因宫 ------------------------------------------------------------------------------

// The palace whose stem is the birth year's stem. The stems are laid by the
// 五虎遁 from 寅 over ten palaces, and 子 and 丑 repeat the stems of 寅 and
// 卯; the palace is taken among 寅 … 亥, where each stem stands once, so a
// 壬 year has it in 寅 (not 子) and a 辛 year in 卯 (not 丑). 0 before a cast.
Palace LaiYinPalace(const ChartState& s);

// ---- Flying from a luck layer --------------------------------------------------------------

// The layers a palace can be flown from: the natal chart, or the decade,
// year or month on the board.
enum class FlyingLayer { Natal, Decade, Year, Month };
// 本命 大限 流年 流月; natal decade year month for JSON.
std::string_view FlyingLayerName(FlyingLayer layer);
std::string_view FlyingLayerKey(FlyingLayer layer);
// The finest layer an overlay shows (a flowing day or hour flies as its
// month); Natal without an overlay.
FlyingLayer ShownFlyingLayer(const LuckOverlay& o);
// Where the layer's 命宫 stands: the natal life palace, the decade palace,
// the year's branch or the month's palace; 0 when the layer is not shown.
Palace LayerLifePalace(const ChartState& s, const LuckOverlay& o, FlyingLayer layer);
// The stem a layer gives palace p:
//   natal and decade: the palace's own stem (大限宫干 are the natal stems
//                     under the decade's names);
//   year:  流年宫干, the 五虎遁 from the flowing year's stem (寅 takes 丙 in
//          a 甲 or 己 year …);
//   month: 流月宫干, the 五虎遁 from the flowing month's stem.
// Jia for a palace outside 1..12 or a layer not shown.
Stem LayerPalaceStem(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p);
// The four transformations of a given stem from palace p.
std::array<FlyingTransformation, 4> FlyFromPalace(const ChartState& s, Palace p, Stem stem);
// Palace p flown with the stem its layer gives it.
std::array<FlyingTransformation, 4> FlyFromLayerPalace(const ChartState& s, const LuckOverlay& o, FlyingLayer layer,
                                                       Palace p);
// The name of palace p in a layer: 大限命宫, 流年财帛 …; the natal name alone.
std::string LayerPalaceName(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p);

// "layerFlying":{"layer":"decade","life":"辰","flying":[twelve objects as
// "flying" has them, with the layer's names and stems]} into an open object.
void WriteLayerFlyingJson(JsonWriter& w, const ChartState& s, const LuckOverlay& o);
// FlyingListing for the layer on the board: 子 大限疾厄 丙干：…
std::string LayerFlyingListing(const ChartState& s, const LuckOverlay& o);

// The 四化 table of a layer (12 × 4) as text for the clipboard: a header
// line, then one line a palace (子 first), cells apart by tabs:
//   宫位	宫干	化禄	化权	化科	化忌
//   子 夫妻	丙	天同@辰	天机@申	文昌@戌	廉贞@丑
// a 自化 cell written 武曲@巳(自化).
std::string SiHuaTableText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer);

}  // namespace ziwei
