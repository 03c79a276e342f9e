// ziwei-cli calendar / terms / pillars: the perpetual calendar on the command
// line.
//
//   calendar YEAR [YEAR2]        the day-table rows of each year, one a line
//   terms YEAR [--instants]      the term-table rows; with --instants each
//                                term's local instant to the second
//   pillars yyyy-mm-dd [hh:mm]   the lunar date words and the four pillars
//                                (hour from the given time, else the clock)
//   pillars --solar 1988-07-01T09:20 [--place 北京 | --longitude 87.6]
//           [--true-solar-time] [--zi-rule …] [--no-dst]
//                                the same from a clock time with its
//                                corrections, and a third line on them
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "calendar/astronomy.h"
#include "calendar/lunar_calendar.h"
#include "calendar/calendar_names.h"
#include "calendar/pillars.h"
#include "cli/clock_options.h"
#include "cli/command.h"
#include "engine/json_writer.h"
#include "engine/vocabulary.h"

namespace ziwei::cli {
namespace {

using namespace ziwei::calendar;

constexpr int kFirstYear = 1600;
constexpr int kLastYear = 9999;

int Fail(const char* format, const std::string& what) {
  const int n = std::snprintf(nullptr, 0, format, what.c_str());
  std::string message(static_cast<std::size_t>(std::max(n, 0)), '\0');
  std::snprintf(message.data(), message.size() + 1, format, what.c_str());
  return BadInput(message);
}

// One line of output in the script of --script.
void PrintLine(const std::string& line) { std::printf("%s\n", Shown(line).c_str()); }

// The JSON documents of these commands: one object, on one line, its values
// in the script of --script. "formatVersion" grows when a field changes its
// meaning or goes; added fields keep it. The schemas are in cli/schemas/.
constexpr int kJsonFormatVersion = 1;

constexpr OptionDef kFormatOption{"format", "text|json", "输出格式：文字（默认）或 JSON"};

// The --format of a command: true for JSON; a message for anything else.
bool WantsJson(const ParsedOptions& o, int* refusal) {
  const std::string format = o.ValueOr("format", "text");
  if (format == "json") return true;
  if (format != "text") *refusal = BadInput("输出格式“" + format + "”无效（应为 text 或 json）！");
  return false;
}

void PrintJson(const JsonWriter& w) {
  const std::string json = ShownJson(w.str());
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
}

std::string IsoDate(const CivilDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

void WritePillarsJson(JsonWriter& w, const FourPillars& p) {
  w.Key("pillars");
  w.BeginObject();
  w.Field("year", PairName(p.year));
  w.Field("month", PairName(p.month));
  w.Field("day", PairName(p.day));
  w.Field("hour", PairName(p.hour));
  w.EndObject();
}

std::optional<int> ParseYear(const std::string& s) {
  if (s.empty() || s.size() > 4) return std::nullopt;
  int y = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    y = y * 10 + (c - '0');
  }
  if (y < kFirstYear || y > kLastYear) return std::nullopt;
  return y;
}

constexpr const char* kBadYear = "年份不对：%s（应为 1600 至 9999 之间的整数）";

// "hh:mm" or "hh:mm:ss", 24-hour clock, nothing else.
std::optional<LocalTime> ParseTime(const std::string& s) {
  const std::optional<TimeOfDay> c = ParseTimeOfDay(s);
  if (!c) return std::nullopt;
  LocalTime t;
  t.hour = c->hour, t.minute = c->minute, t.second = c->second;
  return t;
}

constexpr OptionDef kCalendarTable[] = {kFormatOption};
const CommandDef kCalendar{"calendar", "calendar YEAR [YEAR2] [--format text|json]",
                            "逐日列出各年的万年历（每日一行）。", {kCalendarTable}, 2, "YEAR [YEAR2]"};

// A day of the calendar in JSON.
void WriteDayJson(JsonWriter& w, const DayRow& row) {
  w.BeginObject();
  w.Field("date", IsoDate(row.date));
  w.Field("weekday", row.weekday);
  w.Field("lunarYear", PairName(row.lunar_year_pair));
  w.Field("lunarMonth", row.lunar.month.number);
  w.Field("leapMonth", row.lunar.month.leap);
  w.Field("lunarDay", row.lunar.day);
  w.Field("lunarDate", row.words);
  w.Key("term");
  if (row.term >= 0)
    w.String(kTermNames[static_cast<std::size_t>(row.term)]);
  else
    w.Null();
  w.EndObject();
}

int RunCalendar(const ParsedOptions& o) {
  const std::vector<std::string>& args = o.Positional();
  if (args.empty()) return Fail("%s", "用法：ziwei-cli calendar YEAR [YEAR2]");
  const std::optional<int> from = ParseYear(args[0]);
  if (!from) return Fail(kBadYear, args[0]);
  const std::optional<int> to = args.size() == 2 ? ParseYear(args[1]) : from;
  if (!to) return Fail(kBadYear, args[1]);
  if (*to < *from) return Fail("%s", "结束年份不能早于起始年份：" + args[0] + " " + args[1]);
  int refusal = 0;
  const bool json = WantsJson(o, &refusal);
  if (refusal) return refusal;
  LunarCalendar cal;
  if (json) {
    JsonWriter w;
    w.BeginObject();
    w.Field("formatVersion", kJsonFormatVersion);
    w.Key("days");
    w.BeginArray();
    for (int y = *from; y <= *to; ++y)
      for (const DayRow& row : cal.PaiAll(y).days) WriteDayJson(w, row);
    w.EndArray();
    w.EndObject();
    PrintJson(w);
    return 0;
  }
  for (int y = *from; y <= *to; ++y)
    for (const DayRow& row : cal.PaiAll(y).days) PrintLine(row.text);
  return 0;
}

// hh:mm:ss of a local Julian date, cut (not rounded) to the second so the
// time always belongs to the date of its day number.
std::string ClockOf(double localJd) {
  const double fraction = localJd + 0.5 - std::floor(localJd + 0.5);
  int s = static_cast<int>(std::floor(fraction * 86400.0));
  if (s > 86399) s = 86399;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

constexpr OptionDef kTermsTable[] = {{"instants", "", "同时列出每个节气的交节时刻（当地时间，精确到秒）"},
                                       kFormatOption};
const CommandDef kTerms{"terms", "terms YEAR [--instants] [--format text|json]",
                         "列出一年的二十四节气日期（及交节时刻）。", {kTermsTable}, 1, "YEAR"};

int RunTerms(const ParsedOptions& o) {
  if (o.Positional().empty()) return Fail("%s", "用法：ziwei-cli terms YEAR [--instants]");
  const std::optional<int> year = ParseYear(o.Positional()[0]);
  if (!year) return Fail(kBadYear, o.Positional()[0]);
  const bool instants = o.Has("instants");
  int refusal = 0;
  const bool json = WantsJson(o, &refusal);
  if (refusal) return refusal;
  LunarCalendar cal;
  const YearTables t = cal.PaiAll(*year);
  YearSolarTerms st;
  if (instants) st = ComputeYearSolarTerms(*year);
  if (json) {
    JsonWriter w;
    w.BeginObject();
    w.Field("formatVersion", kJsonFormatVersion);
    w.Field("year", *year);
    w.Key("terms");
    w.BeginArray();
    for (const TermRow& row : t.terms) {
      w.BeginObject();
      w.Field("date", IsoDate(row.date));
      w.Field("term", kTermNames[static_cast<std::size_t>(row.term)]);
      if (instants) w.Field("time", ClockOf(st.terms[row.term]));
      w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    PrintJson(w);
    return 0;
  }
  for (const TermRow& row : t.terms) {
    if (instants)
      PrintLine(row.text + " " + ClockOf(st.terms[row.term]));
    else
      PrintLine(row.text);
  }
  return 0;
}

constexpr OptionDef kPillarsTable[] = {kFormatOption};
const CommandDef kPillars{"pillars",
                           "pillars yyyy-mm-dd [hh:mm] [--format text|json]  | pillars --solar 1988-07-01T09:20 [--place 北京 | --longitude "
                           "87.6] [--true-solar-time] [--zi-rule 按零点换日|按子初换日] [--no-dst]",
                           "给出农历日期与年月日时四柱（不给时间则用现在的时辰）；--solar 按钟表时间换算夏令时、真太阳时。",
                           {kClockOptions, kPillarsTable}, 2, "yyyy-mm-dd [hh:mm]"};

// pillars from a clock time: the lunar date, the four pillars and the line on
// the corrections.
int RunClockPillars(const ParsedOptions& o, const std::string& clockText, bool json) {
  const auto birth = ResolveClockBirth(o, clockText);
  if (!birth) return Fail("%s", birth.error());
  if (json) {
    JsonWriter w;
    w.BeginObject();
    w.Field("formatVersion", kJsonFormatVersion);
    w.Field("date", IsoDate(birth->clock.calendar_date));
    w.Field("lunarDate", birth->calendar.lunar_words);
    WritePillarsJson(w, birth->calendar.pillars);
    WriteBirthTimeJson(w, *birth, {});
    w.EndObject();
    PrintJson(w);
    return 0;
  }
  std::fputs(Shown("农历：" + birth->calendar.lunar_words + "\n四柱：" + PillarsText(birth->calendar.pillars) + "\n" +
                   BirthTimeLine(*birth))
                 .c_str(),
             stdout);
  return 0;
}

int RunPillars(const ParsedOptions& o) {
  const std::vector<std::string>& args = o.Positional();
  int refusal = 0;
  const bool json = WantsJson(o, &refusal);
  if (refusal) return refusal;
  if (o.Has("solar")) {
    if (!args.empty()) return Fail("%s", "--solar 已给出出生时间，不能再给日期参数！");
    return RunClockPillars(o, o.Value("solar"), json);
  }
  if (HasClockDetails(o)) {
    if (args.size() != 2) return Fail("%s", "--place、--longitude 等选项须有钟点：pillars yyyy-mm-dd hh:mm 或 --solar！");
    return RunClockPillars(o, args[0] + "T" + args[1], json);
  }
  if (args.empty()) return Fail("%s", "用法：ziwei-cli pillars yyyy-mm-dd [hh:mm]");
  const std::optional<CivilDate> date = ParseDate(args[0]);
  if (!date) return Fail("日期不对：%s（应为 yyyy-mm-dd 格式的有效日期）", args[0]);
  if (date->year < kFirstYear || date->year > kLastYear) return Fail(kBadYear, args[0]);
  Branch hour;
  if (args.size() == 2) {
    const std::optional<LocalTime> t = ParseTime(args[1]);
    if (!t) return Fail("时间不对：%s（应为 hh:mm 或 hh:mm:ss，两位数字，24 小时制，如 08:30）", args[1]);
    hour = CurrentHourBranch(t->hour, t->minute, t->second);
  } else {
    hour = CurrentHourBranchNow();
  }
  LunarCalendar cal;
  const YearTables t = cal.PaiAll(date->year);
  const DayRow* row = t.Find(*date);
  const std::optional<FourPillars> p = PillarsOfDate(t, *date, hour);
  if (!row || !p) return Fail("无法计算该日期：%s", args[0]);
  if (json) {
    JsonWriter w;
    w.BeginObject();
    w.Field("formatVersion", kJsonFormatVersion);
    w.Field("date", IsoDate(*date));
    w.Field("lunarDate", row->words);
    WritePillarsJson(w, *p);
    w.EndObject();
    PrintJson(w);
    return 0;
  }
  PrintLine("农历：" + row->words);
  PrintLine("四柱：" + PillarsText(*p));
  return 0;
}

}  // namespace

ZIWEI_CLI_COMMAND(kCalendar, RunCalendar);
ZIWEI_CLI_COMMAND(kTerms, RunTerms);
ZIWEI_CLI_COMMAND(kPillars, RunPillars);

}  // namespace ziwei::cli
