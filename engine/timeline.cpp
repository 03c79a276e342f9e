#include "engine/timeline.h"

#include "engine/base_chart.h"
#include "engine/casting.h"

namespace ziwei {
namespace {

std::array<Palace, 4> PalacesOf(const ChartState& s, const std::array<Star, 4>& stars) {
  std::array<Palace, 4> at{};
  for (std::size_t k = 0; k < 4; ++k) at[k] = s.placed.palaceOf[static_cast<std::size_t>(StarIndex(stars[k]))];
  return at;
}

// 禄天同@辰 权天机@申 科文昌@戌 忌廉贞@丑
std::string SiHuaText(const std::array<Star, 4>& stars, const std::array<Palace, 4>& at, std::string_view between) {
  std::string out;
  for (std::size_t k = 0; k < 4; ++k) {
    if (k) out.append(between);
    out.append(TransformationChar(static_cast<Transformation>(k + 1))).append(StarName(stars[k])).append("@");
    out.append(PalaceBranchText(at[k]));
  }
  return out;
}

std::string YearText(std::optional<int> y) { return y ? std::to_string(*y) : std::string(); }

void WriteSiHuaAt(JsonWriter& w, const std::array<Star, 4>& stars, const std::array<Palace, 4>& at) {
  w.Key("siHua");
  w.BeginArray();
  for (std::size_t k = 0; k < 4; ++k) {
    w.BeginObject();
    w.Field("kind", TransformationChar(static_cast<Transformation>(k + 1)));
    w.Field("star", StarName(stars[k]));
    w.Field("to", PalaceBranchText(at[k]));
    w.EndObject();
  }
  w.EndArray();
}

}  // namespace

std::vector<TimelineDecade> BuildTimeline(const ChartState& s, std::optional<int> birthLunarYear) {
  std::vector<TimelineDecade> out;
  if (!s.placed.valid) return out;
  const int bureau = s.placed.bureau;
  for (int k = 1; k <= 12; ++k) {
    const LuckOverlay o = ComputeLuckOverlay(s, LuckChoice{.decade = k});
    if (!o.decade) continue;
    TimelineDecade d;
    d.number = k;
    d.firstAge = bureau + 10 * (k - 1);
    d.lastAge = d.firstAge + 9;
    d.palace = o.decade->palace;
    d.stem = o.decade->stem;
    d.siHua = o.decade->siHua;
    d.siHuaAt = PalacesOf(s, d.siHua);
    for (int age = d.firstAge; age <= d.lastAge && age <= 99; ++age) {
      const LuckOverlay yo = ComputeLuckOverlay(s, LuckChoice{.age = age});
      if (!yo.year) continue;
      TimelineYear y;
      y.age = age;
      if (birthLunarYear) y.western = *birthLunarYear + age - 1;
      y.pair = yo.year->pair;
      y.palace = yo.year->palace;
      y.siHua = yo.year->siHua;
      y.siHuaAt = PalacesOf(s, y.siHua);
      d.years.push_back(y);
    }
    out.push_back(std::move(d));
  }
  return out;
}

std::string TimelineText(const ChartState& s, const std::vector<TimelineDecade>& t) {
  std::string out;
  for (const TimelineDecade& d : t) {
    const auto western = [&](int age) -> std::optional<int> {
      if (d.years.empty() || !d.years.front().western) return std::nullopt;
      return *d.years.front().western + age - d.years.front().age;
    };
    out.append("第").append(std::to_string(d.number)).append("大运 ").append(std::to_string(d.firstAge));
    out.append("～").append(std::to_string(d.lastAge)).append("岁");
    if (western(d.firstAge))
      out.append(" ").append(YearText(western(d.firstAge))).append("～").append(YearText(western(d.lastAge)));
    out.append(" ").append(PalaceBranchText(d.palace)).append(" ").append(PalaceNameAt(s.record.LifePalace, d.palace));
    out.append(" ").append(StemText(d.stem)).append("干 ").append(SiHuaText(d.siHua, d.siHuaAt, " ")).append("\n");
    for (const TimelineYear& y : d.years) {
      out.append("  ").append(std::to_string(y.age)).append("岁");
      if (y.western) out.append(" ").append(std::to_string(*y.western));
      out.append(" ").append(PairName(y.pair)).append(" 流年").append(PalaceBranchText(y.palace)).append(" ");
      out.append(SiHuaText(y.siHua, y.siHuaAt, " ")).append("\n");
    }
  }
  return out;
}

std::string TimelineCsv(const ChartState& s, const std::vector<TimelineDecade>& t) {
  std::string out = "层,大运,岁数起,岁数止,公历起,公历止,干支,宫位,宫名,化禄,化权,化科,化忌\n";
  auto siHua = [](const std::array<Star, 4>& stars, const std::array<Palace, 4>& at) {
    std::string cells;
    for (std::size_t k = 0; k < 4; ++k)
      cells.append(",").append(StarName(stars[k])).append("@").append(PalaceBranchText(at[k]));
    return cells;
  };
  for (const TimelineDecade& d : t) {
    const std::optional<int> first = d.years.empty() ? std::nullopt : d.years.front().western;
    const std::optional<int> last =
        first ? std::optional<int>(*first + d.lastAge - d.years.front().age) : std::nullopt;
    out.append("大运," + std::to_string(d.number) + "," + std::to_string(d.firstAge) + "," +
               std::to_string(d.lastAge) + "," + YearText(first) + "," + YearText(last) + ",");
    out.append(StemText(d.stem)).append(BranchText(BranchAt(d.palace))).append(",");
    out.append(PalaceBranchText(d.palace)).append(",").append(PalaceNameAt(s.record.LifePalace, d.palace));
    out.append(siHua(d.siHua, d.siHuaAt)).append("\n");
    for (const TimelineYear& y : d.years) {
      out.append("流年," + std::to_string(d.number) + "," + std::to_string(y.age) + "," + std::to_string(y.age) + "," +
                 YearText(y.western) + "," + YearText(y.western) + ",");
      out.append(PairName(y.pair)).append(",").append(PalaceBranchText(y.palace)).append(",");
      out.append(PalaceNameAt(s.record.LifePalace, y.palace)).append(siHua(y.siHua, y.siHuaAt)).append("\n");
    }
  }
  return out;
}

void WriteTimelineJson(JsonWriter& w, const ChartState& s, const std::vector<TimelineDecade>& t) {
  w.Key("timeline");
  w.BeginArray();
  for (const TimelineDecade& d : t) {
    w.BeginObject();
    w.Field("number", d.number);
    w.Key("ages");
    w.BeginArray();
    w.Int(d.firstAge);
    w.Int(d.lastAge);
    w.EndArray();
    if (!d.years.empty() && d.years.front().western) {
      const int first = *d.years.front().western - d.years.front().age + d.firstAge;
      w.Key("years");
      w.BeginArray();
      w.Int(first);
      w.Int(first + 9);
      w.EndArray();
    }
    w.Field("palace", PalaceBranchText(d.palace));
    w.Field("name", PalaceNameAt(s.record.LifePalace, d.palace));
    w.Field("stem", StemText(d.stem));
    WriteSiHuaAt(w, d.siHua, d.siHuaAt);
    w.Key("flowing");
    w.BeginArray();
    for (const TimelineYear& y : d.years) {
      w.BeginObject();
      w.Field("age", y.age);
      if (y.western) w.Field("year", *y.western);
      w.Field("pair", PairName(y.pair));
      w.Field("palace", PalaceBranchText(y.palace));
      WriteSiHuaAt(w, y.siHua, y.siHuaAt);
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
}

}  // namespace ziwei
