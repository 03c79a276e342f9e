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

// One line per palace for a terminal: 子 田宅 丙干：禄 天同→寅 权 天机→申 …,
// 自化 written as 天同自化禄.
std::string FlyingListing(const ChartState& s);

}  // namespace ziwei
