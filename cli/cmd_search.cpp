// ziwei-cli search: the date search of 安星演练 without the window. Prints
// the birth text of every matching date, one a line (each date once, in the
// order the search finds them), then their number on a line of its own.
//
//   ziwei-cli search --star 紫微 [--star2 天府] --palace 寅 [--vary 年,月,日,时]
//                    [--year 甲子] [--month 1] [--day 1] [--hour 子] [--all]
//
// The fields not varied default to the window's first date, 甲子年正月初一日子时.
// --all prints every chart computed instead (甲子年正月初一日子时→天机太阴在寅),
// then the number of matches.
#ifdef ZIWEI_HAVE_SEARCH

#include <iostream>
#include <string>
#include <vector>

#include "cli/birth_options.h"
#include "cli/command.h"
#include "engine/casting.h"
#include "engine/json_writer.h"
#include "engine/stars.h"
#include "practice/search.h"

namespace ziwei::cli {
namespace {

int Fail(std::string_view msg) { return BadInput(msg); }

// A major star as typed; "" means none.
bool ParseMajorStar(const std::string& text, std::optional<Star>* out) {
  if (text.empty()) return true;
  const auto star = ParseStar(text);
  if (!star || !IsMajor(*star)) return false;
  *out = star;
  return true;
}

constexpr OptionDef kSearchTable[] = {
    {"star", "主星", "命宫中的主星（十四主星之一）"},
    {"star2", "主星", "命宫中的第二颗主星"},
    {"palace", "地支", "命宫所在的地支"},
    {"vary", "年,月,日,时", "逐一变化的项目，以逗号分隔"},
    {"year", "甲子", "不变化的年干支（默认 甲子）"},
    {"month", "月", "不变化的农历月（默认 1）"},
    {"day", "日", "不变化的农历日（默认 1）"},
    {"hour", "时", "不变化的时辰（默认 子）"},
    {"all", "", "列出算过的每一个命盘，而不只是符合的日期"},
    {"format", "text|json", "输出格式：文字（默认）或 JSON"},
};

// The JSON document's version; see cli/schemas/search.schema.json.
constexpr int kJsonFormatVersion = 1;

// A date of the search in JSON: its fields and its birth text.
void WriteDateJson(JsonWriter& w, const practice::LunarDate& d) {
  w.Field("year", PairName(PairAt(d.year)));
  w.Field("month", int{d.month});
  w.Field("day", int{d.day});
  w.Field("hour", std::string(BranchText(BranchAt(d.hour))));
  w.Field("birthText", practice::BirthTextOf(d));
}

std::string SearchJson(const practice::SearchResult& r, bool all) {
  JsonWriter w;
  w.BeginObject();
  w.Field("formatVersion", kJsonFormatVersion);
  w.Key("matches");
  w.BeginArray();
  for (const auto& line : r.matches) {
    w.BeginObject();
    WriteDateJson(w, line.date);
    w.EndObject();
  }
  w.EndArray();
  w.Field("count", static_cast<int>(r.matches.size()));
  if (all) {
    // Every chart computed: its date and what its life palace holds.
    w.Key("charts");
    w.BeginArray();
    for (const auto& line : r.all) {
      w.BeginObject();
      WriteDateJson(w, line.date);
      w.Field("lifeStarText", practice::LifeStarTextOf(line));
      w.EndObject();
    }
    w.EndArray();
  }
  w.EndObject();
  return w.Take();
}

const CommandDef kSearch{
    "search",
    "search --star 紫微 [--star2 天府] --palace 寅 [--vary 年,月,日,时] [--year 甲子 --month 1 "
    "--day 1 --hour 子] [--all] [--format text|json]",
    "命宫主星查询（安星演练的日期查询）：列出命宫在该宫、有该主星的出生日期。",
    {kSearchTable},
    0,
    "",
};

int RunSearch(const ParsedOptions& o) {
  const std::string star6 = o.Value("star"), star7 = o.Value("star2"), palace = o.Value("palace"),
                    vary = o.Value("vary"), year = o.ValueOr("year", "甲子"), month = o.ValueOr("month", "1"),
                    day = o.ValueOr("day", "1"), hour = o.ValueOr("hour", "子");
  const bool all = o.Has("all");
  const std::string format = o.ValueOr("format", "text");
  if (format != "text" && format != "json") return Fail("输出格式“" + format + "”无效（应为 text 或 json）！");

  // The window's checks, in its order.
  practice::SearchQuery q;
  if (!ParseMajorStar(star6, &q.star6)) return Fail("不是十四主星之一：" + star6);
  if (!ParseMajorStar(star7, &q.star7)) return Fail("不是十四主星之一：" + star7);
  if (!q.star6 && !q.star7) return Fail(practice::kNoStarMessage);
  if (palace.empty()) return Fail(practice::kNoPalaceMessage);
  const auto branch = ParseBranch(palace);
  if (!branch) return Fail("命宫所在位置须是十二地支之一：" + palace);
  q.palace = Index(*branch);
  const auto date = ParseBirthFields(year, month, day, hour, false);
  if (!date) return Fail(date.error());
  // The window's own words for no field ticked speak of its check boxes; the
  // command line says what it needs.
  if (!o.Has("vary")) return Fail("缺少选项 --vary：须给出逐一变化的项目（年、月、日、时中的几项），如 --vary 年,月,日,时");
  const auto fields = practice::ParseFields(vary);
  if (!fields) return Fail("--vary 只能是 年、月、日、时 中的几项，以逗号分隔：" + vary);
  if (*fields == 0) return Fail("--vary 须给出至少一项（年、月、日、时中的几项，以逗号分隔）");
  q.fixed = practice::LunarDate{static_cast<std::uint8_t>(*SixtyIndex(date->year.stem, date->year.branch)),
                                static_cast<std::uint8_t>(date->month), static_cast<std::uint8_t>(date->day),
                                static_cast<std::uint8_t>(date->hour)};
  q.vary = *fields;

  const practice::SearchResult r = practice::RunSearch(q);
  if (format == "json") {
    std::cout << ShownJson(SearchJson(r, all)) << '\n';
    return 0;
  }
  std::string out;
  out.reserve((all ? r.all.size() : r.matches.size()) * 64 + 16);
  if (all) {
    for (const auto& line : r.all) out.append(practice::AllDatesLine(line)).push_back('\n');
  } else {
    for (const auto& line : r.matches) out.append(practice::BirthTextOf(line.date)).push_back('\n');
  }
  out.append(std::to_string(r.matches.size())).push_back('\n');
  std::cout << Shown(out);
  return 0;  // a failed write is found when the command ends
}

}  // namespace

ZIWEI_CLI_COMMAND(kSearch, RunSearch);

}  // namespace ziwei::cli

#endif  // ZIWEI_HAVE_SEARCH
