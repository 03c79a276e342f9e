#include "engine/casting.h"

#include <charconv>

#include "engine/base_chart.h"
#include "engine/completion.h"
#include "engine/luck.h"
#include "engine/major_stars.h"
#include "engine/text.h"

namespace ziwei {
namespace {

void SetYearPair(MingLi& r, StemBranch y) {
  r.YearPair.assign(StemText(y.stem));
  r.YearPair.append(BranchText(y.branch));
}

// A whole decimal number in [lo, hi], or nothing.
std::optional<int> SmallNumber(std::string_view s, int lo, int hi) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

std::string Quoted(std::string_view s) { return "“" + std::string(s) + "”"; }

}  // namespace

std::string NoSuchYearMessage(StemBranch year) {
  return "不存在  " + std::string(StemText(year.stem)) + std::string(BranchText(year.branch)) + "  年！";
}

std::string CheckBirthData(const BirthData& b) {
  if (b.month < 1 || b.month > 12) return "月份必须是 1～12（正月～腊月）！";
  if (b.day < 1 || b.day > 30) return "日期必须是 1～30（初一～卅十）！";
  if (b.hour < 1 || b.hour > 12) return "时辰必须是子、丑、寅、卯、辰、巳、午、未、申、酉、戌、亥之一！";
  if (b.leap && b.month == 1) return std::string(kLeapFirstMonthMessage);
  if (!SixtyIndex(b.year.stem, b.year.branch)) return NoSuchYearMessage(b.year);
  return {};
}

FixedText<14> ComposeBirthText(const BirthData& b) {
  return ComposeBirthText(b.year, b.month, b.day, b.hour, b.leap);
}

Result<BirthData> ParseBirthText(std::string_view textIn) {
  const std::string t = text::TrimRight(textIn);
  const std::string bad = "生日" + Quoted(t) + "无法识别，不能排盘！";
  const auto year = ParseStem(text::CharAt(t, 0));
  const auto branch = ParseBranch(text::CharAt(t, 1));
  if (!year || !branch) return Result<BirthData>::Error(bad);
  BirthData b;
  b.year = {*year, *branch};
  b.leap = text::CharAt(t, 3) == "闰";
  const std::size_t at = b.leap ? 4 : 3;  // month character
  const auto month = ParseMonthChar(text::CharAt(t, at));
  const auto day = ParseDayName(text::Mid(t, at + 2, 2));
  const auto hour = ParseBranch(text::CharAt(t, at + 5));
  if (!month || !day || !hour) return Result<BirthData>::Error(bad);
  b.month = *month;
  b.day = *day;
  b.hour = Index(*hour);
  if (!SixtyIndex(b.year.stem, b.year.branch)) return Result<BirthData>::Error(NoSuchYearMessage(b.year));
  return b;
}

Result<StemBranch> ParseYearInput(std::string_view s) {
  const auto stem = ParseStem(text::CharAt(s, 0));
  const auto branch = ParseBranch(text::CharAt(s, 1));
  if (text::Length(s) != 2 || !stem || !branch)
    return Result<StemBranch>::Error("年份" + Quoted(s) + "不是干支（应为六十甲子之一，如 甲子）！");
  const StemBranch y{*stem, *branch};
  if (!SixtyIndex(y.stem, y.branch)) return Result<StemBranch>::Error(NoSuchYearMessage(y));
  return y;
}

Result<int> ParseMonthInput(std::string_view s) {
  if (auto n = SmallNumber(s, 1, 12)) return *n;
  std::string_view c = s;
  if (text::Length(c) == 2 && text::CharAt(c, 1) == "月") c = c.substr(0, c.size() - 3);
  if (auto m = ParseMonthChar(c)) return *m;
  return Result<int>::Error("月份" + Quoted(s) + "无效（应为 1～12 或 正、二…冬、腊）！");
}

Result<int> ParseDayInput(std::string_view s) {
  if (auto n = SmallNumber(s, 1, 30)) return *n;
  if (auto d = ParseDayName(s)) return *d;
  // The common spellings of the 20th and 30th, beside the stored 廿十 and 卅十.
  if (s == "二十") return 20;
  if (s == "三十") return 30;
  return Result<int>::Error("日期" + Quoted(s) + "无效（应为 1～30 或 初一…卅十）！");
}

Result<int> ParseHourInput(std::string_view s) {
  std::string_view c = s;
  if (text::Length(c) == 2 && text::CharAt(c, 1) == "时") c = c.substr(0, c.size() - 3);
  if (auto b = ParseBranch(c)) return Index(*b);
  return Result<int>::Error("时辰" + Quoted(s) + "无效（应为 子、丑…戌、亥）！");
}

Result<Sex> ParseSexInput(std::string_view s) {
  if (s == "男") return Sex::Male;
  if (s == "女") return Sex::Female;
  return Result<Sex>::Error("性别" + Quoted(s) + "无效（应为 男 或 女）！");
}

// Whether a birth in a leap month is placed as the month after it.
bool PlacedAsNextMonth(LeapMonthRule rule, int day) {
  switch (rule) {
    case LeapMonthRule::NextMonth:
      return true;
    case LeapMonthRule::ThisMonth:
      return false;
    case LeapMonthRule::SplitAtMidMonth:
      return day > 15;
  }
  return true;
}

// Writes the birth date into the record (a leap month is placed by the rule,
// the birth text keeps 闰) and casts the base chart.
static void SetBirthAndCast(ChartState& st, const BirthData& b, LeapMonthRule rule) {
  MingLi& r = st.record;
  SetYearPair(r, b.year);
  r.Month = static_cast<std::int16_t>(b.month);
  r.Day = static_cast<std::int16_t>(b.day);
  r.Hour = static_cast<std::int16_t>(b.hour);
  r.BirthText = ComposeBirthText(b.year, b.month, b.day, b.hour, false);
  r.LeapFlag = "否";
  if (b.leap) {
    r.LeapFlag = "是";
    r.BirthText = ComposeBirthText(b);
    if (PlacedAsNextMonth(rule, b.day)) {
      int month = b.month;
      StemBranch year = b.year;
      ApplyLeapMonth(month, year);
      r.Month = static_cast<std::int16_t>(month);
      SetYearPair(r, year);
    }
  }
  CastBaseChart(st, b.year.stem);
}

std::string PlaceholderName(int number) {
  std::string name(kAnonymousName);
  if (number > 1) name += std::to_string(number);
  return name;
}

bool IsPlaceholderName(std::string_view name) {
  if (name.substr(0, kAnonymousName.size()) != kAnonymousName) return false;
  const std::string_view digits = name.substr(kAnonymousName.size());
  if (digits.empty()) return true;
  if (digits.size() > 6 || digits[0] == '0' || (digits.size() == 1 && digits[0] == '1')) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

Status CastFromEntry(ChartState& st, const EntryInput& in, LeapMonthRule leapRule) {
  const BirthData& b = in.birth;
  if (b.month < 1 || b.month > 12 || b.day < 1 || b.day > 30 || b.hour < 1 || b.hour > 12)
    return Status::Error(CheckBirthData(b));
  MingLi& r = st.record;
  r.Category = in.category;
  r.Name = in.name.empty() ? kAnonymousName : std::string_view(in.name);
  r.Sex = SexText(in.sex);
  SetBirthAndCast(st, b, leapRule);
  r.PillarsText = in.pillarsText;
  return Status::Ok();
}

Status CastFromLibraryRow(ChartState& st, std::string_view line, LeapMonthRule leapRule) {
  const auto birth = ParseBirthText(text::Mid(line, 13, 14));
  if (!birth) return Status::Error(birth.error());
  const BirthData& b = *birth;
  MingLi& r = st.record;
  r.Name = text::Trim(text::Mid(line, 2, 10));
  r.Sex = text::CharAt(line, 12) == "男" ? "男" : "女";
  SetBirthAndCast(st, b, leapRule);
  const std::size_t n = text::Length(line);
  r.PillarsText = text::Mid(line, n >= 12 ? n - 12 : 0);
  return Status::Ok();
}

Status RecastChart(ChartState& st, const EngineSettings& settings) {
  if (!CastBaseChartKeepingYinYangSex(st) || !CompleteChart(st, settings))
    return Status::Error("命盘资料不完整，无法排盘！");
  return Status::Ok();
}

Status LoadChartWindow(ChartState& st, const EngineSettings& settings) {
  LoadSiHuaTable(st, settings.gengSiHua);
  CompleteChart(st, settings);
  return RecastChart(st, settings);
}

bool StepChartHour(ChartState& st, int delta, const EngineSettings& settings) {
  const int hour = st.record.Hour + delta;
  if (delta == 0 || hour < 1 || hour > 12) return false;
  st.record.Hour = static_cast<std::int16_t>(hour);
  RecastChart(st, settings);
  return true;
}

Status CastExample(ChartState& st, std::string_view name, std::string_view code,
                   const EngineSettings& settings) {
  const std::string sexChar = text::CharAt(code, 0);
  if (sexChar != "男" && sexChar != "女")
    return Status::Error("例盘生日" + Quoted(code) + "的性别无法识别！");
  const auto birth = ParseBirthText(text::Mid(code, 1));
  if (!birth) return Status::Error(birth.error());
  if (birth->leap) return Status::Error("例盘生日" + Quoted(code) + "不能是闰月！");
  const BirthData& b = *birth;
  MingLi& r = st.record;
  SetYearPair(r, b.year);
  r.Month = static_cast<std::int16_t>(b.month);
  r.Day = static_cast<std::int16_t>(b.day);
  r.Hour = static_cast<std::int16_t>(b.hour);
  r.BirthText = ComposeBirthText(b);
  r.Sex = sexChar;
  r.YinYangSex = std::string(IsYang(b.year.stem) ? "阳" : "阴") + sexChar;
  r.Name = name;
  return RecastChart(st, settings);
}

Status CastPractice(ChartState& st, Sex sex, StemBranch year, int month, int day, int hour,
                    const EngineSettings& settings) {
  MingLi& r = st.record;
  r.Sex = SexText(sex);
  SetYearPair(r, year);
  r.Month = static_cast<std::int16_t>(month);
  r.Day = static_cast<std::int16_t>(day);
  r.Hour = static_cast<std::int16_t>(hour);
  r.BirthText = ComposeBirthText(year, month, day, hour, false);
  if (!CastBaseChart(st) || !CompleteChart(st, settings))
    return Status::Error(CheckBirthData(BirthData{year, month, day, hour, false}));
  return Status::Ok();
}

void DoItCast(ChartState& st, StemBranch year, int month, int day, int hour) {
  MingLi& r = st.record;
  Placements& pl = st.placed;
  SetYearPair(r, year);
  r.Month = static_cast<std::int16_t>(month);
  r.Day = static_cast<std::int16_t>(day);
  r.Hour = static_cast<std::int16_t>(hour);
  r.BirthText = ComposeBirthText(year, month, day, hour, false);
  const Palace life = FindLifePalace(month, hour);
  r.LifePalace = static_cast<std::int16_t>(life);
  r.PalaceStems = BuildPalaceStems(year.stem);
  pl.bureau = BureauOfPair(PalaceStem(year.stem, life), BranchAt(life));
  r.BureauElement = BureauElementName(pl.bureau);
  r.ZiWeiPalace = static_cast<std::int16_t>(FindZiWeiPalace(day, pl.bureau));
  PlaceMajorStars(st, r.ZiWeiPalace);
  r.LifeStarText = ComposeLifeStarText(st);
  pl.yearStem = year.stem;
  pl.yearBranch = year.branch;
  pl.valid = false;
  pl.minorsPlaced = false;
}

MinimalCast CastMinimal(StemBranch year, int month, int day, int hour) {
  MinimalCast c;
  c.lifePalace = FindLifePalace(month, hour);
  c.bureau = BureauOfPair(PalaceStem(year.stem, c.lifePalace), BranchAt(c.lifePalace));
  c.ziWeiPalace = FindZiWeiPalace(day, c.bureau);
  if (c.ziWeiPalace == 0) return c;
  // The major stars of one palace, in placing order, without laying out the
  // whole chart: a star stands at the life palace when its series offset
  // brings it there.
  auto starsAt = [&c](Palace p, std::array<Star, 2>& out) {
    std::uint8_t n = 0;
    const Palace z = c.ziWeiPalace, t = TianFuPalace(z);
    const int back = (z - p + 12) % 12;   // palaces from p forward to 紫微
    const int fwd = (p - t + 12) % 12;    // palaces from 天府 forward to p
    if (back == 0) out[n++] = Star::ZiWei;
    if (fwd == 0) out[n++] = Star::TianFu;
    constexpr std::pair<int, Star> kZiWei[] = {{1, Star::TianJi}, {3, Star::TaiYang}, {4, Star::WuQu},
                                                {5, Star::TianTong}, {8, Star::LianZhen}};
    constexpr std::pair<int, Star> kTianFu[] = {{1, Star::TaiYin},    {2, Star::TanLang},   {3, Star::JuMen},
                                                 {4, Star::TianXiang}, {5, Star::TianLiang}, {6, Star::QiSha},
                                                 {10, Star::PoJun}};
    for (const auto& [k, s] : kZiWei)
      if (back == k && n < 2) out[n++] = s;
    for (const auto& [k, s] : kTianFu)
      if (fwd == k && n < 2) out[n++] = s;
    return n;
  };
  c.lifeStarCount = starsAt(c.lifePalace, c.lifeStars);
  if (c.lifeStarCount == 0) {
    const Palace opposite = c.lifePalace < 7 ? c.lifePalace + 6 : c.lifePalace - 6;
    c.lifeStarCount = starsAt(opposite, c.lifeStars);
    c.borrowed = true;
  }
  return c;
}

FixedText<6> LifeStarTextOf(const MinimalCast& c) {
  InlineText<32> t;
  for (std::uint8_t i = 0; i < c.lifeStarCount; ++i) t.Append(StarName(c.lifeStars[i]));
  t.Append("在");
  t.Append(PalaceBranchText(c.lifePalace));
  return FixedText<6>(t.view());
}

}  // namespace ziwei
