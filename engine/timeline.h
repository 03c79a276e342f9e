// The life timeline (运限表): every decade with its ages, Western years,
// palace, stem and the palaces its 四化 land in, and under each decade its
// years with age, Western year, pair, 流年 palace and 四化 palaces. Each row
// is the overlay the chart shows for that decade or age (ComputeLuckOverlay),
// so the table and the chart cannot disagree.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/chart_state.h"
#include "engine/json_writer.h"
#include "engine/overlay_lookups.h"

namespace ziwei {

struct TimelineYear {
  int age = 0;
  std::optional<int> western;  // the Western year the lunar year of this age begins in
  StemBranch pair{};
  Palace palace = 0;
  std::array<Star, 4> siHua{};
  std::array<Palace, 4> siHuaAt{};
};

struct TimelineDecade {
  int number = 0;  // 1..12
  int firstAge = 0, lastAge = 0;
  Palace palace = 0;
  Stem stem = Stem::Jia;
  std::array<Star, 4> siHua{};
  std::array<Palace, 4> siHuaAt{};
  std::vector<TimelineYear> years;  // the ages 1..99 of the decade
};

// The twelve decades of a cast chart (none before a cast). birthLunarYear:
// the Western year the birth's lunar year begins in, when known.
std::vector<TimelineDecade> BuildTimeline(const ChartState& s, std::optional<int> birthLunarYear);

// The table as text, one line a decade and one a year (tab-free, for a
// terminal and the clipboard):
//   第1大运 6～15岁 1989～1998 寅 命宫 丙干 禄天同@辰 权天机@申 科文昌@戌 忌廉贞@丑
//     6岁 1989 己巳 流年巳 禄武曲@巳 …
std::string TimelineText(const ChartState& s, const std::vector<TimelineDecade>& t);
// As CSV (a header line, then the rows; 层 大运 or 流年).
std::string TimelineCsv(const ChartState& s, const std::vector<TimelineDecade>& t);
// "timeline":[{"number":1,"ages":[6,15],"years":[1989,1998],"palace":"寅",…,
// "flowing":[{"age":6,"year":1989,"pair":"己巳","palace":"巳","siHua":{…}}]}].
void WriteTimelineJson(JsonWriter& w, const ChartState& s, const std::vector<TimelineDecade>& t);

}  // namespace ziwei
