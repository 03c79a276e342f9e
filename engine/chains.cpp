#include "engine/chains.h"

#include <algorithm>

#include "engine/base_chart.h"

namespace ziwei {
namespace {

std::string_view NameIn(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p) {
  return PalaceNameAt(LayerLifePalace(s, o, layer), p);
}

// 命宫(丙)忌→廉贞@兄弟
std::string StepText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, const FlyingTransformation& f) {
  return std::string(NameIn(s, o, layer, f.from)) + "(" + std::string(StemText(f.stem)) + ")" +
         std::string(TransformationChar(f.kind)) + "→" + std::string(StarName(f.star)) + "@" +
         std::string(NameIn(s, o, layer, f.to));
}

void WriteStep(JsonWriter& w, const FlyingTransformation& f) {
  w.BeginObject();
  w.Field("from", PalaceBranchText(f.from));
  w.Field("stem", StemText(f.stem));
  w.Field("kind", TransformationChar(f.kind));
  w.Field("star", StarName(f.star));
  w.Field("to", PalaceBranchText(f.to));
  w.EndObject();
}

}  // namespace

TransformationChain FollowChain(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p,
                                Transformation kind) {
  TransformationChain c;
  c.kind = kind;
  const auto k = static_cast<std::size_t>(kind);
  if (p < 1 || p > 12 || k < 1 || k > 4 || !LayerLifePalace(s, o, layer)) return c;
  std::vector<Palace> passed = {p};
  Palace at = p;
  for (int guard = 0; guard < 12; ++guard) {
    const FlyingTransformation f = FlyFromLayerPalace(s, o, layer, at)[k - 1];
    if (f.to < 1 || f.to > 12) break;
    c.steps.push_back(f);
    if (f.to == p) {
      c.closes = true;
      c.end = p;
      return c;
    }
    if (std::find(passed.begin(), passed.end(), f.to) != passed.end()) {
      c.end = f.to;
      return c;
    }
    passed.push_back(f.to);
    at = f.to;
  }
  return c;  // not reached: twelve palaces cannot all be new
}

std::vector<FlyingTransformation> JiStrikes(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p) {
  std::vector<FlyingTransformation> out;
  if (p < 1 || p > 12) return out;
  const Palace opposite = p > 6 ? p - 6 : p + 6;
  for (Palace q = 1; q <= 12 && LayerLifePalace(s, o, layer); ++q) {
    const FlyingTransformation f = FlyFromLayerPalace(s, o, layer, q)[3];
    if (f.to == opposite) out.push_back(f);
  }
  return out;
}

std::string ChainText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, const TransformationChain& c) {
  std::string out;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    if (i) out.append(" → ");
    out.append(StepText(s, o, layer, c.steps[i]));
  }
  if (c.end) out.append(c.closes ? "（回到" : "（重复：").append(NameIn(s, o, layer, c.end)).append("）");
  return out;
}

std::string StrikeText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, const FlyingTransformation& f) {
  const Palace struck = f.to > 6 ? f.to - 6 : f.to + 6;
  return StepText(s, o, layer, f) + " 冲" + std::string(NameIn(s, o, layer, struck));
}

std::string ChainsListing(const ChartState& s, const LuckOverlay& o, Palace p) {
  const FlyingLayer layer = ShownFlyingLayer(o);
  std::string out;
  out.append("忌追忌：").append(ChainText(s, o, layer, FollowChain(s, o, layer, p, Transformation::Ji))).append("\n");
  out.append("禄追禄：").append(ChainText(s, o, layer, FollowChain(s, o, layer, p, Transformation::Lu))).append("\n");
  const auto strikes = JiStrikes(s, o, layer, p);
  if (strikes.empty()) out.append("忌冲：无\n");
  for (const FlyingTransformation& f : strikes) out.append("忌冲：").append(StrikeText(s, o, layer, f)).append("\n");
  return out;
}

void WriteChainsJson(JsonWriter& w, const ChartState& s, const LuckOverlay& o, Palace p) {
  const FlyingLayer layer = ShownFlyingLayer(o);
  w.Key("chains");
  w.BeginObject();
  w.Field("layer", FlyingLayerKey(layer));
  w.Field("palace", PalaceBranchText(p));
  for (const auto& [key, kind] : {std::pair{"ji", Transformation::Ji}, std::pair{"lu", Transformation::Lu}}) {
    const TransformationChain c = FollowChain(s, o, layer, p, kind);
    w.Key(key);
    w.BeginObject();
    w.Key("steps");
    w.BeginArray();
    for (const FlyingTransformation& f : c.steps) WriteStep(w, f);
    w.EndArray();
    w.Field("closes", c.closes);
    w.Field("end", PalaceBranchText(c.end));
    w.Field("text", ChainText(s, o, layer, c));
    w.EndObject();
  }
  w.Key("jiStrikes");
  w.BeginArray();
  for (const FlyingTransformation& f : JiStrikes(s, o, layer, p)) {
    w.BeginObject();
    w.Field("from", PalaceBranchText(f.from));
    w.Field("stem", StemText(f.stem));
    w.Field("star", StarName(f.star));
    w.Field("to", PalaceBranchText(f.to));
    w.Field("text", StrikeText(s, o, layer, f));
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

}  // namespace ziwei
