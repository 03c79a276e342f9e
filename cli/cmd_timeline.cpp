// ziwei-cli timeline: the life timeline (运限表) of a natal chart — every
// decade with its ages, Western years, palace, stem and 四化 palaces, and
// under each its years — as text, JSON or CSV. The Western years come from
// --birth-year or --solar; without them the table has none.
#include <iostream>
#include <string>

#include "cli/birth_options.h"
#include "cli/command.h"
#include "engine/casting.h"
#include "engine/completion.h"
#include "engine/luck.h"
#include "engine/timeline.h"

namespace ziwei::cli {
namespace {

constexpr OptionDef kTimelineTable[] = {
    {"format", "text|json|csv", "输出格式：终端列表（默认）、JSON 或 CSV"},
    {"birth-year", "年", "出生农历年正月所在的公历年份（如甲子年生为 1984），用以列出公历年份；--solar 排盘时自明"},
};

const CommandDef kTimeline{
    "timeline",
    "timeline --year 甲子 --month 1 --day 1 --hour 子 --sex 男 [--leap] [--birth-year 1984] "
    "[--format text|json|csv] [--gengan …] [--tianma …] [--leap-rule …]  "
    "| timeline --solar 1988-07-01T08:30 --sex 男 …",
    "列出运限表：各大运的岁数、公历年份、宫位、宫干与四化所入之宫，及其下各流年。",
    {kTimelineTable, kBirthOptions, kClockOptions, kSettingOptions},
    0,
    "",
};

int RunTimeline(const ParsedOptions& o) {
  EngineSettings settings;
  if (Status s = ApplySettingOptions(o, settings); !s) return BadInput(s.error);
  const std::string format = o.ValueOr("format", "text");
  if (format != "text" && format != "json" && format != "csv")
    return BadInput("输出格式“" + format + "”无效（应为 text、json 或 csv）！");
  const auto clock = ClockBirthFromOptions(o);
  if (!clock) return BadInput(clock.error());
  const auto input = EntryFromOptions(o, *clock);
  if (!input) return BadInput(input.error());
  ChartState state;
  LoadSiHuaTable(state, settings.gengSiHua);
  if (Status s = CastFromEntry(state, *input, settings.leapMonth); !s) return BadInput(s.error);
  if (!CompleteChart(state, settings)) return BadInput("无法排盘！");
  const auto birthYear = BirthLunarYearFromOptions(o, *clock, *input);
  if (!birthYear) return BadInput(birthYear.error());
  const auto timeline = BuildTimeline(state, *birthYear);
  if (format == "json") {
    JsonWriter w;
    w.BeginObject();
    WriteTimelineJson(w, state, timeline);
    w.EndObject();
    std::cout << ShownJson(w.str()) << '\n';
  } else if (format == "csv") {
    std::cout << Shown(TimelineCsv(state, timeline));
  } else {
    std::cout << Shown(TimelineText(state, timeline));
  }
  return 0;
}

}  // namespace

ZIWEI_CLI_COMMAND(kTimeline, RunTimeline);

}  // namespace ziwei::cli
