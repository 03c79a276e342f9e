#include "engine/flying.h"

#include "engine/base_chart.h"

namespace ziwei {
namespace {

bool ValidPalace(Palace p) { return p >= 1 && p <= 12; }

Palace OppositePalace(Palace p) { return p > 6 ? p - 6 : p + 6; }

}  // namespace

// One palace's object of "flying": its name and stem, its four; the layer's
// key first when one is given.
void WritePalaceFlying(JsonWriter& w, Palace p, std::string_view name, const std::array<FlyingTransformation, 4>& fly,
                       std::string_view layerKey) {
  w.BeginObject();
  if (!layerKey.empty()) w.Field("layer", layerKey);
  w.Field("palace", PalaceBranchText(p));
  w.Field("name", name);
  w.Field("stem", StemText(fly[0].stem));
  w.Key("transformations");
  w.BeginArray();
  for (const FlyingTransformation& f : fly) {
    w.BeginObject();
    w.Field("kind", TransformationChar(f.kind));
    w.Field("star", StarName(f.star));
    w.Field("to", PalaceBranchText(f.to));
    w.Field("self", f.Self());
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
}

namespace {

// One palace's line of a listing.
void AppendPalaceLine(std::string& out, Palace p, std::string_view name, const std::array<FlyingTransformation, 4>& fly) {
  out.append(PalaceBranchText(p)).append(" ").append(name).append(" ");
  out.append(StemText(fly[0].stem)).append("干：");
  for (const FlyingTransformation& f : fly) {
    out.append(" ");
    if (f.Self())
      out.append(StarName(f.star)).append("自化").append(TransformationChar(f.kind));
    else
      out.append(TransformationChar(f.kind)).append(" ").append(StarName(f.star)).append("→").append(PalaceBranchText(f.to));
  }
  out.append("\n");
}

}  // namespace

std::array<FlyingTransformation, 4> FlyFromPalace(const ChartState& s, Palace p) {
  if (!s.placed.valid || !ValidPalace(p)) return {};
  return FlyFromPalace(s, p, s.placed.palaceStem[static_cast<std::size_t>(p)]);
}

std::array<FlyingTransformation, 4> FlyFromPalace(const ChartState& s, Palace p, Stem stem) {
  std::array<FlyingTransformation, 4> out{};
  if (!s.placed.valid || !ValidPalace(p) || Index(stem) < 1 || Index(stem) > 10) return out;
  const auto& row = s.siHua[static_cast<std::size_t>(Index(stem))];
  for (std::size_t k = 0; k < 4; ++k) {
    FlyingTransformation& f = out[k];
    f.from = p;
    f.stem = stem;
    f.kind = static_cast<Transformation>(k + 1);
    f.star = row[k];
    f.to = s.placed.palaceOf[static_cast<std::size_t>(StarIndex(f.star))];
  }
  return out;
}

std::vector<FlyingTransformation> SelfTransformations(const ChartState& s) {
  std::vector<FlyingTransformation> out;
  for (Palace p = 1; p <= 12; ++p)
    for (const FlyingTransformation& f : FlyFromPalace(s, p))
      if (f.Self()) out.push_back(f);
  return out;
}

void WriteFlyingJson(JsonWriter& w, const ChartState& s) {
  w.Key("flying");
  w.BeginArray();
  for (Palace p = 1; p <= 12 && s.placed.valid; ++p)
    WritePalaceFlying(w, p, PalaceNameAt(s.record.LifePalace, p), FlyFromPalace(s, p));
  w.EndArray();
}

std::string FlyingListing(const ChartState& s) {
  std::string out;
  for (Palace p = 1; p <= 12 && s.placed.valid; ++p)
    AppendPalaceLine(out, p, PalaceNameAt(s.record.LifePalace, p), FlyFromPalace(s, p));
  return out;
}

// ---- 向心自化 ------------------------------------------------------------------------

std::vector<FlyingTransformation> InwardSelfTransformations(const ChartState& s) {
  std::vector<FlyingTransformation> out;
  for (Palace p = 1; p <= 12 && s.placed.valid; ++p)
    for (const FlyingTransformation& f : FlyFromPalace(s, OppositePalace(p)))
      if (f.to == p) out.push_back(f);
  return out;
}

// ---- 来因宫 ------------------------------------------------------------------------------

// The year stem stands once among the ten palaces 寅 … 亥 that the 五虎遁
// ("甲己之年丙作首", 万民英《三命通会》) lays first; 子 and 丑 only repeat the
// stems of 寅 and 卯 and are passed over, so the 来因宫 of a 壬 year is 寅
// (not 子) and of a 辛 year 卯 (not 丑). For the 甲 and 己 years the question
// does not arise: their stem falls in 戌 and 巳.
Palace LaiYinPalace(const ChartState& s) {
  if (!s.placed.valid) return 0;
  for (Palace p = 3; p <= 12; ++p)
    if (s.placed.palaceStem[static_cast<std::size_t>(p)] == s.placed.yearStem) return p;
  return 0;
}

// ---- Flying from a luck layer --------------------------------------------------------------

std::string_view FlyingLayerName(FlyingLayer layer) {
  switch (layer) {
    case FlyingLayer::Decade: return "大限";
    case FlyingLayer::Year: return "流年";
    case FlyingLayer::Month: return "流月";
    default: return "本命";
  }
}

std::string_view FlyingLayerKey(FlyingLayer layer) {
  switch (layer) {
    case FlyingLayer::Decade: return "decade";
    case FlyingLayer::Year: return "year";
    case FlyingLayer::Month: return "month";
    default: return "natal";
  }
}

FlyingLayer ShownFlyingLayer(const LuckOverlay& o) {
  if (o.month) return FlyingLayer::Month;
  if (o.year) return FlyingLayer::Year;
  if (o.decade) return FlyingLayer::Decade;
  return FlyingLayer::Natal;
}

Palace LayerLifePalace(const ChartState& s, const LuckOverlay& o, FlyingLayer layer) {
  switch (layer) {
    case FlyingLayer::Decade: return o.decade ? o.decade->palace : 0;
    case FlyingLayer::Year: return o.year ? o.year->palace : 0;
    case FlyingLayer::Month: return o.month ? o.month->palace : 0;
    default: return s.placed.valid ? s.record.LifePalace : 0;
  }
}

Stem LayerPalaceStem(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p) {
  if (!s.placed.valid || !ValidPalace(p)) return Stem::Jia;
  switch (layer) {
    case FlyingLayer::Year: return o.year ? PalaceStem(o.year->pair.stem, p) : Stem::Jia;
    case FlyingLayer::Month: return o.month ? PalaceStem(o.month->pillar.stem, p) : Stem::Jia;
    default: return s.placed.palaceStem[static_cast<std::size_t>(p)];
  }
}

std::array<FlyingTransformation, 4> FlyFromLayerPalace(const ChartState& s, const LuckOverlay& o, FlyingLayer layer,
                                                       Palace p) {
  if (!LayerLifePalace(s, o, layer)) return {};
  return FlyFromPalace(s, p, LayerPalaceStem(s, o, layer, p));
}

std::string LayerPalaceName(const ChartState& s, const LuckOverlay& o, FlyingLayer layer, Palace p) {
  const std::string name(PalaceNameAt(LayerLifePalace(s, o, layer), p));
  if (layer == FlyingLayer::Natal || name.empty()) return name;
  // 大限命宫, 流年财帛: the layer's name before the palace's.
  return std::string(FlyingLayerName(layer)) + name;
}

void WriteLayerFlyingJson(JsonWriter& w, const ChartState& s, const LuckOverlay& o) {
  const FlyingLayer layer = ShownFlyingLayer(o);
  w.Key("layerFlying");
  w.BeginObject();
  w.Field("layer", FlyingLayerKey(layer));
  w.Field("life", PalaceBranchText(LayerLifePalace(s, o, layer)));
  w.Key("flying");
  w.BeginArray();
  for (Palace p = 1; p <= 12 && LayerLifePalace(s, o, layer); ++p)
    WritePalaceFlying(w, p, LayerPalaceName(s, o, layer, p), FlyFromLayerPalace(s, o, layer, p));
  w.EndArray();
  w.EndObject();
}

std::string SiHuaTableText(const ChartState& s, const LuckOverlay& o, FlyingLayer layer) {
  std::string out = "宫位\t宫干\t化禄\t化权\t化科\t化忌\n";
  for (Palace p = 1; p <= 12 && LayerLifePalace(s, o, layer); ++p) {
    const auto fly = FlyFromLayerPalace(s, o, layer, p);
    out.append(PalaceBranchText(p)).append(" ").append(LayerPalaceName(s, o, layer, p)).append("\t");
    out.append(StemText(fly[0].stem));
    for (const FlyingTransformation& f : fly) {
      out.append("\t").append(StarName(f.star)).append("@").append(PalaceBranchText(f.to));
      if (f.Self()) out.append("(自化)");
    }
    out.append("\n");
  }
  return out;
}

std::string LayerFlyingListing(const ChartState& s, const LuckOverlay& o) {
  const FlyingLayer layer = ShownFlyingLayer(o);
  std::string out;
  for (Palace p = 1; p <= 12 && LayerLifePalace(s, o, layer); ++p)
    AppendPalaceLine(out, p, LayerPalaceName(s, o, layer, p), FlyFromLayerPalace(s, o, layer, p));
  return out;
}

}  // namespace ziwei
