#include "cli/clock_options.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ziwei::cli {
namespace {

using namespace ziwei::calendar;

constexpr OptionDef kClockTable[] = {
    {"solar", "1988-07-01T08:30", "按公历钟表时间排盘（出生地的钟表，默认北京时间），代替 --year --month --day --hour --leap"},
    {"place", "出生地", "出生地（如 北京、乌鲁木齐、新疆 喀什、台北），用其经度与时区"},
    {"longitude", "经度", "出生地东经度数（如 87.6，西经为负），其它地方用，宜与 --tz 同用"},
    {"tz", "时区", "出生地钟表的时区（IANA 名，如 America/New_York、Asia/Urumqi，或 本地平时）；默认为出生地的时区或北京时间"},
    {"true-solar-time", "", "按出生地的真太阳时定时辰（须给 --place 或 --longitude）"},
    {"zi-rule", "按零点换日|按子初换日", "子时换日（默认 按零点换日）"},
    {"no-dst", "", "不计夏令时（夏令时期间的钟表时间照原样读）"},
    {"clock-reading", "按变更前|按变更后", "钟表拨快时不存在、拨回时出现两次的钟点按哪种读法（默认 按变更前）"},
    {"boundary-warning", "分钟", "时辰临界提醒：定时辰的时间距时辰交界不足这么多分钟时提醒（默认 10，0 为不提醒）"},
};

std::string Iso(const ClockTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                t.minute, t.second);
  return buf;
}

std::string HourMinute(const ClockTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.date.year, t.date.month, t.date.day, t.hour, t.minute);
  return buf;
}

std::string_view DstName(const BirthClock& b) {
  const bool summer = b.readings.before.daylight || b.readings.after.daylight;
  switch (b.standard.reading) {
    case DstReading::Standard:
      return "标准时间";
    case DstReading::Daylight:
      return "夏令时";
    case DstReading::Repeated:
      return summer ? "夏令时结束时重复的钟点" : "拨回时重复的钟点";
    case DstReading::Missing:
      return summer ? "夏令时开始时不存在的钟点" : "拨快时不存在的钟点";
  }
  return "";
}

std::string Minutes(double m) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%+.1f 分钟", m);
  return buf;
}

void Number(JsonWriter& w, std::string_view key, double value, int decimals) {
  w.Key(key);
  w.Fixed(value, decimals);
}

}  // namespace

const std::span<const OptionDef> kClockOptions{kClockTable};

Result<ClockTime> ParseClockTime(std::string_view text) {
  const std::string bad = "出生时间“" + std::string(text) + "”无效（应为 1988-07-01T08:30 这样的公历日期和钟点）！";
  if (text.size() < 16 || (text[10] != 'T' && text[10] != ' ')) return Result<ClockTime>::Error(bad);
  const std::optional<CivilDate> date = ParseDate(text.substr(0, 10));
  if (!date) return Result<ClockTime>::Error(bad);
  if (date->year < 1600 || date->year > 9999) return Result<ClockTime>::Error("出生时间“" + std::string(text) + "”超出 1600—9999 年！");
  // hh:mm or hh:mm:ss, two digits each ("+8:30" and "12:3x" are no times).
  const std::optional<TimeOfDay> t = ParseTimeOfDay(text.substr(11));
  if (!t) return Result<ClockTime>::Error(bad);
  return ClockTime{*date, t->hour, t->minute, t->second};
}

bool HasClockDetails(const ParsedOptions& o) {
  for (const OptionDef& option : kClockTable)
    if (option.name != "solar" && o.Has(option.name)) return true;
  return false;
}

Result<ClockBirth> ResolveClockBirth(const ParsedOptions& o, const std::string& clockText) {
  const auto clock = ParseClockTime(clockText);
  if (!clock) return Result<ClockBirth>::Error(clock.error());
  ClockBirth b;
  if (o.Has("place") && o.Has("longitude")) return Result<ClockBirth>::Error("--place 与 --longitude 只能给一个！");
  if (o.Has("place")) {
    const Birthplace* place = FindBirthplace(o.Value("place"));
    if (!place) {
      const std::vector<std::string> candidates = BirthplaceCandidates(o.Value("place"));
      if (candidates.size() > 1) {
        std::string names;
        for (const std::string& c : candidates) names += (names.empty() ? "" : "、") + c;
        return Result<ClockBirth>::Error("出生地“" + o.Value("place") + "”不止一处：" + names + "；请写明是哪一处！");
      }
      return Result<ClockBirth>::Error("出生地“" + o.Value("place") +
                                       "”找不到（请写地级市名，如 乌鲁木齐、新疆 喀什；其它地方请用 --longitude 与 --tz）！");
    }
    b.place = BirthplaceLabel(*place);
    b.longitude = place->longitude;
    b.zone = std::string(place->zone);
  }
  if (o.Has("longitude")) {
    const std::string text = o.Value("longitude");
    char* end = nullptr;
    const double lon = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(lon) || lon < -180 || lon > 180)
      return Result<ClockBirth>::Error("经度“" + text + "”无效（应为 -180 到 180 之间的度数，东经为正，如 87.6）！");
    b.longitude = lon;
  }
  if (o.Has("tz")) {
    b.zone = o.Value("tz");
    if (!IsKnownTimeZone(b.zone))
      return Result<ClockBirth>::Error("时区“" + b.zone + "”不在本机的时区数据库里（应为 IANA 名，如 Asia/Taipei、America/New_York，或 本地平时）！");
    if (b.zone == kLocalMeanTimeZone && !b.longitude)
      return Result<ClockBirth>::Error("本地平时须有出生地：请给 --place 或 --longitude！");
  }
  if (b.longitude && !LongitudeFitsZone(b.zone, *b.longitude, *clock)) {
    char lon[32];
    std::snprintf(lon, sizeof lon, "%.2f", *b.longitude);
    return Result<ClockBirth>::Error(std::string("经度 ") + lon + " 不在时区 " + b.zone +
                                     " 的范围内（与该时区的标准时相差三个半小时以上）：西经请写负数，其它时区请用 --tz 写明！");
  }
  if (o.Has("boundary-warning")) {
    const std::string text = o.Value("boundary-warning");
    int minutes = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (ec != std::errc() || end != text.data() + text.size() || minutes < 0 || minutes > 60)
      return Result<ClockBirth>::Error("时辰临界提醒“" + text + "”无效（应为 0 到 60 的分钟数）！");
    b.boundaryMinutes = minutes;
  }
  if (o.Has("clock-reading") && !TryParseClockChoice(o.Value("clock-reading"), &b.choice))
    return Result<ClockBirth>::Error("钟点读法“" + o.Value("clock-reading") + "”无效（应为 按变更前 或 按变更后）！");
  b.trueSolarTime = o.Has("true-solar-time");
  if (b.trueSolarTime && !b.longitude)
    return Result<ClockBirth>::Error("--true-solar-time 须有出生地：请给 --place 或 --longitude！");
  if (o.Has("zi-rule") && !TryParseZiHourRule(o.Value("zi-rule"), &b.ziRule))
    return Result<ClockBirth>::Error("子时换日设定“" + o.Value("zi-rule") + "”无效（应为 按零点换日 或 按子初换日）！");
  BirthClockInput in;
  in.clock = *clock;
  in.longitude = b.longitude;
  in.zone = b.zone;
  in.choice = b.choice;
  in.true_solar_time = b.trueSolarTime;
  in.daylight_saving = !o.Has("no-dst");
  in.zi_rule = b.ziRule;
  b.clock = ResolveBirthClock(in);
  LunarCalendar calendar;
  const std::optional<BirthCalendar> cal = CalendarOfBirth(calendar, b.clock);
  if (!cal) return Result<ClockBirth>::Error("出生时间“" + clockText + "”换算后超出万年历的范围（1600—9999 年）！");
  b.calendar = *cal;
  return b;
}

std::string StoredPillarsText(const FourPillars& p) {
  return PairName(p.year) + "年" + PairName(p.month) + "月" + PairName(p.day) + "日" + PairName(p.hour) + "时";
}

void WriteBirthTimeJson(JsonWriter& w, const ClockBirth& b, std::string_view leapRule) {
  w.Key("birthTime");
  w.BeginObject();
  w.Field("clock", Iso(b.clock.clock));
  w.Field("daylightSaving", DstName(b.clock));
  w.Field("standard", Iso(b.clock.standard.standard));
  if (!b.place.empty()) w.Field("place", b.place);
  if (b.longitude) Number(w, "longitude", *b.longitude, 4);
  w.Field("zone", b.clock.zone);
  w.Field("utcOffset", UtcOffsetText(b.clock.offset.utc_seconds));
  if (b.clock.readings.fit != ClockFit::Unique) w.Field("clockReading", ClockChoiceValue(b.clock.choice));
  w.Field("trueSolarTime", b.trueSolarTime);
  if (b.clock.solar) {
    Number(w, "longitudeMinutes", b.clock.solar->longitude_minutes, 2);
    Number(w, "equationOfTimeMinutes", b.clock.solar->equation_minutes, 2);
  }
  w.Field("chartTime", Iso(b.clock.chart_time));
  w.Field("hour", BranchName(b.clock.hour));
  w.Field("ziRule", ZiHourRuleValue(b.ziRule));
  if (!leapRule.empty()) w.Field("leapRule", leapRule);
  w.Field("calendarDate", FormatDate(b.clock.calendar_date));
  w.Field("lunarDate", b.calendar.lunar_words);
  w.Field("pillars", StoredPillarsText(b.calendar.pillars));
  if (!b.clock.standard.note.empty()) w.Field("note", b.clock.standard.note);
  if (const std::string warning = HourBoundaryWarning(b.clock.chart_time, b.boundaryMinutes); !warning.empty())
    w.Field("boundaryWarning", warning);
  if (const std::string warning = MonthTermWarning(b.clock.utc); !warning.empty()) w.Field("termWarning", warning);
  w.EndObject();
}

std::string BirthTimeLine(const ClockBirth& b) {
  std::string line = "出生时间：" + HourMinute(b.clock.clock);
  if (b.clock.offset.daylight)
    line += "（夏令时，标准时间 " +
            (b.clock.standard.standard.date == b.clock.clock.date ? HourMinute(b.clock.standard.standard).substr(11)
                                                                  : HourMinute(b.clock.standard.standard)) +
            "）";
  if (!b.place.empty()) line += " " + b.place;
  if (b.clock.zone != kBeijingTimeZone) {
    line += ' ';
    line += TimeZoneCaption(b.clock.zone);
    line += " UTC";
    line += UtcOffsetText(b.clock.offset.utc_seconds);
  }
  if (b.longitude) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " 东经%.2f°", *b.longitude);
    line += buf;
  }
  if (b.clock.solar)
    line += "；真太阳时 " + HourMinute(b.clock.chart_time) + "（经度 " + Minutes(b.clock.solar->longitude_minutes) +
            "，均时差 " + Minutes(b.clock.solar->equation_minutes) + "）";
  line += "；" + BranchName(b.clock.hour) + "时；农历 " + b.calendar.lunar_words + "；" +
          std::string(ZiHourRuleValue(b.ziRule)) + "\n";
  if (!b.clock.standard.note.empty()) line += "注意：" + b.clock.standard.note + "\n";
  if (const std::string warning = HourBoundaryWarning(b.clock.chart_time, b.boundaryMinutes); !warning.empty())
    line += warning + "\n";
  if (const std::string warning = MonthTermWarning(b.clock.utc); !warning.empty()) line += warning + "\n";
  return line;
}

}  // namespace ziwei::cli
