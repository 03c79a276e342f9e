#include "cli/birth_options.h"

#include <charconv>

#include "calendar/lunar_months.h"
#include "calendar/pillars.h"

namespace ziwei::cli {
namespace {

constexpr OptionDef kBirthTable[] = {
    {"year", "甲子", "出生年干支（甲子 或 1～60）"},
    {"month", "月", "农历月（正 或 1～12）"},
    {"day", "日", "农历日（初一 或 1～30）"},
    {"hour", "时", "出生时辰（子 或 子时）"},
    {"sex", "男|女", "性别"},
    {"leap", "", "闰月出生"},
    {"name", "姓名", "姓名（可不填）"},
};
constexpr OptionDef kSettingTable[] = {
    {"gengan", "阳武府同|阳武阴同|阳武同阴", "庚干四化的安法（默认 阳武府同）"},
    {"tianma", "按生月起|按生年起", "天马的安法（默认 按生月起）"},
    {"leap-rule", "按下月计|按本月计|月中分界", "闰月的安法（默认 按下月计）"},
};
constexpr OptionDef kLuckTable[] = {
    {"decade", "K", "叠加第 K 大运"},
    {"age", "N", "叠加虚岁 N 岁的流年"},
    {"lunar-month", "M", "再叠加该流年的农历 M 月（正 或 1～12），须与 --age 同用"},
    {"day-of-month", "D", "再叠加该流月的第 D 日（初一 或 1～30），须与 --lunar-month 同用"},
    {"hour-of-day", "时", "再叠加该流日的时辰（子 或 子时），须与 --day-of-month 同用"},
    {"birth-year", "年", "出生农历年正月所在的公历年份（如甲子年生为 1984）；流日须知此年，--solar 排盘时自明"},
};

}  // namespace

const std::span<const OptionDef> kBirthOptions{kBirthTable};
const std::span<const OptionDef> kSettingOptions{kSettingTable};
const std::span<const OptionDef> kLuckOptions{kLuckTable};

Result<BirthData> ParseBirthFields(const std::string& year, const std::string& month, const std::string& day,
                                   const std::string& hour, bool leap) {
  const auto y = ParseYearInput(year);
  if (!y) return Result<BirthData>::Error(y.error());
  const auto m = ParseMonthInput(month);
  if (!m) return Result<BirthData>::Error(m.error());
  const auto d = ParseDayInput(day);
  if (!d) return Result<BirthData>::Error(d.error());
  const auto h = ParseHourInput(hour);
  if (!h) return Result<BirthData>::Error(h.error());
  return BirthData{*y, *m, *d, *h, leap};
}

Result<EntryInput> MakeEntryInput(const std::string& year, const std::string& month, const std::string& day,
                                  const std::string& hour, const std::string& sex, bool leap, const std::string& name) {
  const auto birth = ParseBirthFields(year, month, day, hour, leap);
  if (!birth) return Result<EntryInput>::Error(birth.error());
  const auto s = ParseSexInput(sex);
  if (!s) return Result<EntryInput>::Error(s.error());
  EntryInput in;
  in.name = name;
  in.sex = *s;
  in.birth = *birth;
  if (std::string msg = CheckBirthData(in.birth); !msg.empty()) return Result<EntryInput>::Error(msg);
  return in;
}

Result<EntryInput> EntryFromClockBirth(const ClockBirth& b, const std::string& sex, const std::string& name) {
  const auto s = ParseSexInput(sex);
  if (!s) return Result<EntryInput>::Error(s.error());
  EntryInput in;
  in.name = name;
  in.sex = *s;
  in.birth = BirthData{b.calendar.lunar_year_pair, b.calendar.lunar.month.number, b.calendar.lunar.day,
                       Index(b.clock.hour), b.calendar.lunar.month.leap};
  in.pillarsText = StoredPillarsText(b.calendar.pillars);
  if (std::string msg = CheckBirthData(in.birth); !msg.empty()) return Result<EntryInput>::Error(msg);
  return in;
}

Result<std::optional<ClockBirth>> ClockBirthFromOptions(const ParsedOptions& o) {
  using Out = Result<std::optional<ClockBirth>>;
  if (!o.Has("solar")) {
    if (HasClockDetails(o)) return Out::Error("--place、--longitude、--tz、--true-solar-time、--zi-rule、--no-dst、--clock-reading、--boundary-warning 须与 --solar 同用！");
    return std::optional<ClockBirth>{};
  }
  for (const char* name : {"year", "month", "day", "hour", "leap"})
    if (o.Has(name)) return Out::Error(std::string("--solar 已给出出生时间，不能再给 --") + name + "！");
  auto b = ResolveClockBirth(o, o.Value("solar"));
  if (!b) return Out::Error(b.error());
  return std::optional<ClockBirth>(std::move(*b));
}

Result<EntryInput> EntryFromOptions(const ParsedOptions& o, const std::optional<ClockBirth>& clock) {
  if (clock) {
    if (!o.Has("sex")) return Result<EntryInput>::Error("缺少选项 --sex！");
    return EntryFromClockBirth(*clock, o.Value("sex"), o.Value("name"));
  }
  for (const char* name : {"year", "month", "day", "hour", "sex"})
    if (!o.Has(name)) return Result<EntryInput>::Error(std::string("缺少选项 --") + name + "！");
  return MakeEntryInput(o.Value("year"), o.Value("month"), o.Value("day"), o.Value("hour"), o.Value("sex"),
                        o.Has("leap"), o.Value("name"));
}

Status ApplySettingOptions(const ParsedOptions& o, EngineSettings& settings) {
  if (o.Has("gengan") && !TryParseGengSiHua(o.Value("gengan"), &settings.gengSiHua))
    return Status::Error("庚干四化设定“" + o.Value("gengan") + "”无效（应为 阳武府同、阳武阴同 或 阳武同阴）！");
  if (o.Has("tianma") && !TryParseTianMaRule(o.Value("tianma"), &settings.tianMa))
    return Status::Error("天马设定“" + o.Value("tianma") + "”无效（应为 按生月起 或 按生年起）！");
  if (o.Has("leap-rule") && !TryParseLeapMonthRule(o.Value("leap-rule"), &settings.leapMonth))
    return Status::Error("闰月设定“" + o.Value("leap-rule") + "”无效（应为 按下月计、按本月计 或 月中分界）！");
  return Status::Ok();
}

Result<LuckChoice> LuckFromOptions(const ParsedOptions& o) {
  return ParseLuckChoice(o.Value("decade"), o.Value("age"), o.Value("lunar-month"), o.Value("day-of-month"),
                         o.Value("hour-of-day"));
}

Result<std::optional<int>> BirthLunarYearFromOptions(const ParsedOptions& o, const std::optional<ClockBirth>& clock,
                                                     const EntryInput& entry) {
  using Out = Result<std::optional<int>>;
  if (!o.Has("birth-year")) {
    if (clock) return std::optional<int>(clock->calendar.lunar.year);
    return std::optional<int>{};
  }
  const std::string text = o.Value("birth-year");
  int year = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (ec != std::errc() || end != text.data() + text.size() || year < calendar::kFirstLunarYear ||
      year > calendar::kLastLunarYear)
    return Out::Error("出生年份“" + text + "”无效（应为 1600～9998 的公历年份）！");
  if (calendar::LunarYearOfPair(entry.birth.year, year) != year)
    return Out::Error("公历 " + text + " 年不是" + PairName(entry.birth.year) + "年！");
  if (clock && clock->calendar.lunar.year != year)
    return Out::Error("--birth-year 与 --solar 的出生年份不一致！");
  return std::optional<int>(year);
}

Status AddDayPillar(LuckChoice& luck, const ChartState& state, std::optional<int> birthLunarYear) {
  if (!luck.day) return Status::Ok();
  if (!birthLunarYear)
    return Status::Error("流日须知出生年份：请给出 --birth-year（出生农历年正月所在的公历年份），或用 --solar 排盘！");
  const auto pair = ParsePair(state.record.YearPair);
  if (!pair) return Status::Error("无法排盘！");
  const int year = calendar::ListedLunarYear(*pair, *birthLunarYear, luck.age);
  const auto span = calendar::FindLunarMonth(year, luck.month);
  if (!span) return Status::Error("该流月不在万年历范围内！");
  if (luck.day > span->length)
    return Status::Error(MonthName(luck.month) + "（" + std::to_string(year) + "年）只有 " + std::to_string(span->length) +
                         " 天！");
  luck.dayPillar = calendar::DayPillarIn(*span, luck.day);
  return Status::Ok();
}

}  // namespace ziwei::cli
