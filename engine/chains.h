// 禄忌 chains of the flying school, from a chosen palace and layer:
//   忌追忌: the palace's stem gives 化忌 to a star; the chain goes on to the
//           palace where that star stands and takes that palace's stem's
//           忌, and so on, until it comes back to the palace it started from
//           (the chain closes) or reaches a palace it has already passed
//           (it repeats);
//   禄 chain: the same with 化禄 (禄随忌: read beside the 忌 chain of the
//           same palace);
//   忌冲:   a 忌 from any palace that lands in the palace opposite the
//           chosen one, and so strikes (冲) it.
// The stems are those the layer gives each palace (flying.h).
#pragma once

#include <string>
#include <vector>

#include "engine/flying.h"

namespace ziwei {

struct TransformationChain {
  Transformation kind = Transformation::Ji;
  std::vector<FlyingTransformation> steps;  // from the start palace on
  bool closes = false;  // came back to the start; otherwise it repeats
  Palace end = 0;       // the palace it came back to or repeated
};

// The chain of `kind` (禄 or 忌) from palace p in a layer. Empty steps for a
// palace outside 1..12 or a layer not shown.
TransformationChain FollowChain(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p,
                                Transformation kind);
// The 忌 of every palace (子 first) that lands opposite palace p.
std::vector<FlyingTransformation> JiStrikes(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p);

// 命宫(丙)忌→廉贞@兄弟 → 兄弟(丁)忌→巨门@财帛 → …（回到命宫） or …（重复：福德）,
// with the layer's palace names.
std::string ChainText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, const TransformationChain& c);
// 迁移(壬)忌→武曲@田宅 冲子女
std::string StrikeText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, const FlyingTransformation& f);

// The three readings of palace p as lines: 忌追忌：…, 禄追禄：…, then one
// 忌冲：… line per strike (忌冲：无 when none).
std::string ChainsListing(const ChartState& s, const LuckOverlay& o, Palace p);
// "chains":{"layer":"natal","palace":"寅","ji":{"steps":[…],"closes":true,
// "end":"寅","text":"…"},"lu":{…},"jiStrikes":[{…,"text":"…"}]}.
void WriteChainsJson(JsonWriter& w, const ChartState& s, const LuckOverlay& o, Palace p);

}  // namespace ziwei
