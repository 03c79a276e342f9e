#include "engine/flying.h"

#include "engine/base_chart.h"

namespace ziwei {
namespace {

bool ValidPalace(Palace p) { return p >= 1 && p <= 12; }

}  // namespace

std::array<FlyingTransformation, 4> FlyFromPalace(const ChartState& s, Palace p) {
  std::array<FlyingTransformation, 4> out{};
  if (!s.placed.valid || !ValidPalace(p)) return out;
  const Stem stem = s.placed.palaceStem[static_cast<std::size_t>(p)];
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
  for (Palace p = 1; p <= 12 && s.placed.valid; ++p) {
    const auto fly = FlyFromPalace(s, p);
    w.BeginObject();
    w.Field("palace", PalaceBranchText(p));
    w.Field("name", PalaceNameAt(s.record.LifePalace, p));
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
  w.EndArray();
}

std::string FlyingListing(const ChartState& s) {
  std::string out;
  for (Palace p = 1; p <= 12 && s.placed.valid; ++p) {
    const auto fly = FlyFromPalace(s, p);
    out.append(PalaceBranchText(p)).append(" ").append(PalaceNameAt(s.record.LifePalace, p)).append(" ");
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
  return out;
}

}  // namespace ziwei
