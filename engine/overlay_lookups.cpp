#include "engine/overlay_lookups.h"

#include <charconv>

#include "engine/base_chart.h"
#include "engine/casting.h"
#include "engine/completion.h"
#include "engine/text.h"

namespace ziwei {
namespace {

std::optional<int> NumberIn(std::string_view s, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

bool ValidPalace(int p) { return p >= 1 && p <= 12; }
bool ValidBranch(Branch b) { return ValidPalace(Index(b)); }

CycleRing RingOf(Cycle c, Palace start, bool forward) {
  CycleRing ring{};
  if (!ValidPalace(start)) return ring;
  const auto gods = LayCycle(start, forward);
  for (Palace p = 1; p <= 12; ++p) ring[static_cast<std::size_t>(p)] = CycleGodName(c, gods[static_cast<std::size_t>(p)]);
  return ring;
}

std::array<Star, 4> SiHuaRow(const ChartState& st, Stem s) { return st.siHua[static_cast<std::size_t>(Index(s))]; }

// ---- JSON pieces ----

void WritePalace(JsonWriter& w, std::string_view key, Palace p) { w.Field(key, PalaceBranchText(p)); }

// The twelve palace names of a ring with 命宫 in `life`, palace 子 first.
void WriteRing(JsonWriter& w, Palace life) {
  w.Key("ring");
  w.BeginArray();
  for (Palace q = 1; q <= 12; ++q) w.String(PalaceNameAt(life, q));
  w.EndArray();
}

void WriteSiHua(JsonWriter& w, const std::array<Star, 4>& row) {
  w.Key("siHua");
  w.BeginObject();
  for (int k = 1; k <= 4; ++k)
    w.Field(TransformationChar(static_cast<Transformation>(k)), StarName(row[static_cast<std::size_t>(k - 1)]));
  w.EndObject();
}

// "运禄":"巳" … in label order.
void WriteStemStars(JsonWriter& w, std::string_view prefix, const PeriodStemStars& s) {
  static constexpr std::array<std::string_view, 7> kNames = {"禄", "羊", "陀", "钺", "魁", "昌", "曲"};
  const auto at = InLabelOrder(s);
  for (std::size_t i = 0; i < 7; ++i) WritePalace(w, std::string(prefix) + std::string(kNames[i]), at[i]);
}

void WriteCycle(JsonWriter& w, std::string_view key, const CycleRing& ring) {
  w.Key(key);
  w.BeginArray();
  for (Palace p = 1; p <= 12; ++p) w.String(ring[static_cast<std::size_t>(p)]);
  w.EndArray();
}

}  // namespace

std::array<Palace, 7> InLabelOrder(const PeriodStemStars& s) {
  return {s.luCun, s.qingYang, s.tuoLuo, s.tianYue, s.tianKui, s.wenChang, s.wenQu};
}

std::array<Palace, 3> InLabelOrder(const PeriodBranchStars& s) { return {s.hongLuan, s.tianXi, s.nianJie}; }

// ---- Decades and ages ------------------------------------------------------------

Palace DecadePalace(Palace life, int k, bool forward) {
  if (!ValidPalace(life) || k < 1 || k > 12) return 0;
  return StepPalace(life, k - 1, forward ? Direction::Forward : Direction::Backward);
}

Palace DecadePalace(const MingLi& r, int k) { return DecadePalace(r.LifePalace, k, IsForwardClass(r.YinYangSex)); }

int DecadeOfAge(int age, int bureau) {
  if (bureau < 2 || bureau > 6 || age < bureau) return 0;
  const int k = (age - bureau) / 10 + 1;
  return k <= 12 ? k : 0;
}

StemBranch YearPairOfAge(StemBranch birthYear, int age) {
  const auto n = SixtyIndex(birthYear.stem, birthYear.branch);
  return PairAt((n ? *n : 1) + age - 1);
}

// ---- Year and month ----------------------------------------------------------------

Palace FindDouJunPalace(Branch yearBranch, int month, int hour) {
  if (!ValidBranch(yearBranch) || month < 1 || month > 12 || hour < 1 || hour > 12) return 0;
  // 斗君: 流年地支起正月，逆数至生月，再顺数至生时。
  const Palace birthMonth = StepPalace(Index(yearBranch), month - 1, Direction::Backward);
  return StepPalace(birthMonth, hour - 1, Direction::Forward);
}

Palace FindDouJunPalace(const MingLi& r, Branch yearBranch) { return FindDouJunPalace(yearBranch, r.Month, r.Hour); }

std::string BuildMonthRing(Branch yearBranch, int month, int hour) {
  const Palace douJun = FindDouJunPalace(yearBranch, month, hour);
  return douJun ? RotateToPalace(kMonthNames, douJun) : std::string();
}

std::string BuildMonthRing(const MingLi& r, Branch yearBranch) { return BuildMonthRing(yearBranch, r.Month, r.Hour); }

Palace FindMinorLimitPalace(int age, Palace start, bool male) {
  if (!ValidPalace(start) || age < 1) return 0;
  return StepPalace(start, (age - 1) % 12, male ? Direction::Forward : Direction::Backward);
}

Palace FindMinorLimitPalace(const MingLi& r, int age) {
  const bool male = text::Length(r.YinYangSex) >= 1 &&
                    text::CharAt(r.YinYangSex, text::Length(r.YinYangSex) - 1) == "男";
  return FindMinorLimitPalace(age, r.MinorLimitStart, male);
}

Branch MonthBranch(int month) { return BranchAt(Index(Branch::Yin) + month - 1); }

StemBranch MonthPillar(Stem yearStem, int month) {
  // 五虎遁: the month's stem is the stem of the palace of its branch.
  const Branch b = MonthBranch(month);
  return {PalaceStem(yearStem, Index(b)), b};
}

// ---- Day and hour -------------------------------------------------------------------

Palace FindDayPalace(Palace monthPalace, int day) {
  if (!ValidPalace(monthPalace) || day < 1 || day > 30) return 0;
  return StepPalace(monthPalace, (day - 1) % 12, Direction::Forward);
}

Palace FindHourPalace(Palace dayPalace, Branch hour) {
  if (!ValidPalace(dayPalace) || !ValidBranch(hour)) return 0;
  return StepPalace(dayPalace, Index(hour) - 1, Direction::Forward);
}

StemBranch HourPillar(Stem dayStem, Branch hour) {
  // 五鼠遁: the 子 hour's stem by the day stem (甲己 甲, 乙庚 丙, 丙辛 戊, 丁壬 庚, 戊癸 壬).
  static constexpr std::array<int, 11> kZiStem = {0, 1, 3, 5, 7, 9, 1, 3, 5, 7, 9};
  const int d = Index(dayStem);
  if (d < 1 || d > 10 || !ValidBranch(hour)) return {};
  return {static_cast<Stem>((kZiStem[static_cast<std::size_t>(d)] + Index(hour) - 2) % 10 + 1), hour};
}

CycleRing FlowingBoShi(Palace luCunPalace, bool forward) { return RingOf(Cycle::BoShi, luCunPalace, forward); }
CycleRing FlowingJiangQian(Branch yearBranch) { return RingOf(Cycle::JiangQian, JiangQianStart(yearBranch), true); }
CycleRing FlowingSuiQian(Branch yearBranch) { return RingOf(Cycle::SuiQian, SuiQianStart(yearBranch), true); }

// ---- A whole overlay ---------------------------------------------------------------

std::string_view LuckOverlay::StateName() const {
  if (hour) return "hour";
  if (day) return "day";
  if (month) return "month";
  if (year) return "year";
  if (decade) return "decade";
  return "natal";
}

std::string YearEntryText(StemBranch pair, int age) {
  const char digits[3] = {static_cast<char>('0' + age / 10 % 10), static_cast<char>('0' + age % 10), '\0'};
  return PairName(pair) + "[" + digits + "]岁";
}

std::string DayLabel(const DayOverlay& d) { return PairName(d.pillar) + "[" + std::string(DayName(d.day)) + "]"; }

std::string HourLabel(const HourOverlay& h) {
  return PairName(h.pillar) + "[" + std::string(BranchText(h.hour)) + "时]";
}

Result<LuckChoice> ParseLuckChoice(std::string_view decade, std::string_view age, std::string_view month,
                                   std::string_view day, std::string_view hour) {
  LuckChoice c;
  if (!decade.empty()) {
    std::string_view d = decade;
    // 第3大运 as the decade list shows it.
    if (text::CharAt(d, 0) == "第" && text::Length(d) >= 4 && text::Mid(d, text::Length(d) - 2) == "大运")
      d = d.substr(3, d.size() - 3 - 6);
    const auto k = NumberIn(d, 1, 12);
    if (!k) return Result<LuckChoice>::Error("大运“" + std::string(decade) + "”无效（应为 1～12）！");
    c.decade = *k;
  }
  if (!age.empty()) {
    const auto n = NumberIn(age, 1, 99);
    if (!n) return Result<LuckChoice>::Error("岁数“" + std::string(age) + "”无效（应为 1～99）！");
    c.age = *n;
  }
  if (!month.empty()) {
    const auto m = ParseMonthInput(month);
    if (!m) return Result<LuckChoice>::Error(m.error());
    c.month = *m;
  }
  if (!day.empty()) {
    const auto d = ParseDayInput(day);
    if (!d) return Result<LuckChoice>::Error(d.error());
    c.day = *d;
  }
  if (!hour.empty()) {
    const auto h = ParseHourInput(hour);
    if (!h) return Result<LuckChoice>::Error(h.error());
    c.hour = *h;
  }
  if (c.decade && c.age) return Result<LuckChoice>::Error("大运与流年不能同时指定（流年自带其岁数所在的大运）！");
  if (c.month && !c.age) return Result<LuckChoice>::Error("流月须与流年（岁数）同时指定！");
  if (c.day && !c.month) return Result<LuckChoice>::Error("流日须与流月同时指定！");
  if (c.hour && !c.day) return Result<LuckChoice>::Error("流时须与流日同时指定！");
  return c;
}

LuckOverlay ComputeLuckOverlay(const ChartState& st, const LuckChoice& c) {
  LuckOverlay o;
  const MingLi& r = st.record;
  const Placements& pl = st.placed;
  if (!pl.valid) return o;

  auto decadeOverlay = [&](int k) -> std::optional<DecadeOverlay> {
    const Palace p = DecadePalace(r, k);
    if (!p) return std::nullopt;
    DecadeOverlay d;
    d.number = k;
    d.palace = p;
    d.stem = pl.palaceStem[static_cast<std::size_t>(p)];
    d.stars = FindPeriodStemStars(d.stem);
    d.siHua = SiHuaRow(st, d.stem);
    d.maLuanXi = FindPeriodMaLuanXi(BranchAt(p));
    return d;
  };

  if (c.age >= 1 && c.age <= 99) {
    YearOverlay y;
    y.age = c.age;
    y.pair = YearPairOfAge({pl.yearStem, pl.yearBranch}, c.age);
    y.palace = Index(y.pair.branch);
    y.stemStars = FindPeriodStemStars(y.pair.stem);
    y.branchStars = FindPeriodBranchStars(y.pair.branch);
    y.tianMa = FindTianMaPalace(y.pair.branch);
    y.siHua = SiHuaRow(st, y.pair.stem);
    y.boShi = FlowingBoShi(FindLuCunPalace(y.pair.stem), IsForwardClass(r.YinYangSex));
    y.jiangQian = FlowingJiangQian(y.pair.branch);
    y.suiQian = FlowingSuiQian(y.pair.branch);
    y.minorLimit = FindMinorLimitPalace(r, c.age);
    y.douJun = FindDouJunPalace(r, y.pair.branch);
    y.months = BuildMonthRing(r, y.pair.branch);
    o.year = y;
    if (const int k = DecadeOfAge(c.age, pl.bureau)) o.decade = decadeOverlay(k);
    if (c.month >= 1 && c.month <= 12 && y.douJun) {
      MonthOverlay m;
      m.month = c.month;
      m.pillar = MonthPillar(y.pair.stem, c.month);
      m.palace = StepPalace(y.douJun, c.month - 1, Direction::Forward);
      m.siHua = SiHuaRow(st, m.pillar.stem);
      o.month = m;
      // A day or an hour: its pillar's stem stars and 四化 in its palace.
      auto fine = [&](StemBranch pillar, Palace palace) {
        return FinePeriodOverlay{pillar, palace, FindPeriodStemStars(pillar.stem), SiHuaRow(st, pillar.stem)};
      };
      if (c.day >= 1 && c.day <= 30 && c.dayPillar) {
        DayOverlay d{fine(*c.dayPillar, FindDayPalace(m.palace, c.day)), c.day};
        o.day = d;
        if (c.hour >= 1 && c.hour <= 12) {
          const Branch hour = BranchAt(c.hour);
          o.hour = HourOverlay{fine(HourPillar(d.pillar.stem, hour), FindHourPalace(d.palace, hour)), hour};
        }
      }
    }
  } else if (c.decade >= 1 && c.decade <= 12) {
    o.decade = decadeOverlay(c.decade);
  }
  return o;
}

void WriteLuckOverlayJson(JsonWriter& w, const LuckOverlay& o, const LuckJsonOptions& options) {
  w.Key("overlay");
  w.BeginObject();
  w.Field("state", o.StateName());
  if (o.decade) {
    const DecadeOverlay& d = *o.decade;
    w.Key("decade");
    w.BeginObject();
    w.Field("number", d.number);
    w.Field("entry", "第" + std::to_string(d.number) + "大运");
    WritePalace(w, "palace", d.palace);
    w.Field("stem", StemText(d.stem));
    WriteRing(w, d.palace);
    w.Key("stars");
    w.BeginObject();
    WriteStemStars(w, "运", d.stars);
    if (options.maLuanXi) {
      WritePalace(w, "运马", d.maLuanXi.tianMa);
      WritePalace(w, "运鸾", d.maLuanXi.hongLuan);
      WritePalace(w, "运喜", d.maLuanXi.tianXi);
    }
    w.EndObject();
    WriteSiHua(w, d.siHua);
    w.EndObject();
  }
  if (o.year) {
    const YearOverlay& y = *o.year;
    w.Key("year");
    w.BeginObject();
    w.Field("age", y.age);
    w.Field("entry", YearEntryText(y.pair, y.age));
    w.Field("pair", PairName(y.pair));
    WritePalace(w, "palace", y.palace);
    WriteRing(w, y.palace);
    w.Key("stars");
    w.BeginObject();
    WriteStemStars(w, "流", y.stemStars);
    const auto branchAt = InLabelOrder(y.branchStars);
    WritePalace(w, "流鸾", branchAt[0]);
    WritePalace(w, "流喜", branchAt[1]);
    WritePalace(w, "流解", branchAt[2]);
    if (options.maLuanXi) WritePalace(w, "流马", y.tianMa);
    w.EndObject();
    WriteSiHua(w, y.siHua);
    WriteCycle(w, "boShi", y.boShi);
    WriteCycle(w, "jiangQian", y.jiangQian);
    WriteCycle(w, "suiQian", y.suiQian);
    WritePalace(w, "minorLimit", y.minorLimit);
    WritePalace(w, "douJun", y.douJun);
    w.Key("months");
    w.BeginArray();
    for (std::size_t q = 0; q < 12; ++q) w.String(text::Mid(y.months, 2 * q, 2));
    w.EndArray();
    w.EndObject();
  }
  if (o.month) {
    const MonthOverlay& m = *o.month;
    w.Key("month");
    w.BeginObject();
    w.Field("entry", MonthName(m.month));
    w.Field("pillar", PairName(m.pillar));
    w.Field("label", PairName(m.pillar) + "[" + MonthName(m.month) + "]");
    WritePalace(w, "palace", m.palace);
    WriteSiHua(w, m.siHua);
    w.EndObject();
  }
  // A flowing day or hour: "entry" as chosen, its pillar and label, its
  // palace and ring, the seven stars of its stem and its 四化.
  auto fine = [&](std::string_view key, std::string_view entry, const std::string& label, const FinePeriodOverlay& f,
                  std::string_view prefix) {
    w.Key(key);
    w.BeginObject();
    w.Field("entry", entry);
    w.Field("pillar", PairName(f.pillar));
    w.Field("label", label);
    WritePalace(w, "palace", f.palace);
    WriteRing(w, f.palace);
    w.Key("stars");
    w.BeginObject();
    WriteStemStars(w, prefix, f.stars);
    w.EndObject();
    WriteSiHua(w, f.siHua);
    w.EndObject();
  };
  if (o.day) fine("day", DayName(o.day->day), DayLabel(*o.day), *o.day, "日");
  if (o.hour) fine("hour", std::string(BranchText(o.hour->hour)) + "时", HourLabel(*o.hour), *o.hour, "时");
  w.EndObject();
}

}  // namespace ziwei
