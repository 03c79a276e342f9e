// ziwei-cli cast: cast a natal chart as the entry window does (START with the
// leap adjustment, then the chart window's CompleteChart) and print it as a
// terminal listing or as one JSON object; --batch casts one chart per line of
// standard input.
//
// --decade K, --age N (the year entry of that nominal age), --lunar-month
// M, --day-of-month D and --hour-of-day H add the luck overlay the chart
// window's lists would draw: the JSON gains "overlay":{…} after the natal
// fields, the listing a few lines at its end. --flying lists every palace's
// flying transformations and 自化 ("flying":[…]), and with an overlay also
// those of the layer shown ("layerFlying":{…}). --inward-self lists the
// 向心自化, --lai-yin the 来因宫; --select names a palace whose flying in the
// layer shown is listed, and --chains follows its 禄忌 chains.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/birth_options.h"
#include "cli/command.h"
#include "engine/base_chart.h"
#include "engine/casting.h"
#include "engine/chains.h"
#include "engine/chart_json.h"
#include "engine/completion.h"
#include "engine/flying.h"
#include "engine/luck.h"
#include "engine/overlay_lookups.h"
#include "engine/patterns.h"
#include "engine/settings.h"
#include "engine/text.h"

namespace ziwei::cli {
namespace {

// The chart-level extra fields: "patterns":[…], the recognised patterns in
// the order of the two lists (吉格 first); then, when a decade or year is
// chosen, "overlay":{…}.
// A cast from a clock time (--solar) adds "birthTime":{…} last.
// With --flying, "flying":[…] (every palace's four, 自化 marked) comes last.
// Then --inward-self "inwardSelf":[…], --lai-yin "laiYin", --select
// "selected":{…} and --chains "chains":{…}.
struct CastExtras {
  bool flying = false;
  LuckJsonOptions luck;  // --ma-luan
  bool inwardSelf = false;
  bool laiYin = false;
  std::string select;  // a natal palace name or a branch
  bool chains = false;
};

// The palace --select names: a branch (子 … 亥) or a natal palace name; 0 for none.
Palace SelectedPalace(const ChartState& st, const std::string& select) {
  if (const auto b = ParseBranch(select); b && text::Length(select) == 1) return Index(*b);
  for (Palace q = 1; q <= 12; ++q)
    if (PalaceNameAt(st.record.LifePalace, q) == select) return q;
  return 0;
}

void WriteReadingExtras(JsonWriter& w, const ChartState& st, const LuckChoice& luck, const CastExtras& extras) {
  const bool overlay = luck.decade || luck.age;
  const LuckOverlay o = overlay ? ComputeLuckOverlay(st, luck) : LuckOverlay{};
  if (extras.flying && overlay) WriteLayerFlyingJson(w, st, o);
  if (extras.inwardSelf) {
    w.Key("inwardSelf");
    w.BeginArray();
    for (const FlyingTransformation& f : InwardSelfTransformations(st)) {
      w.BeginObject();
      w.Field("palace", PalaceBranchText(f.to));
      w.Field("from", PalaceBranchText(f.from));
      w.Field("stem", StemText(f.stem));
      w.Field("kind", TransformationChar(f.kind));
      w.Field("star", StarName(f.star));
      w.EndObject();
    }
    w.EndArray();
  }
  if (extras.laiYin) w.Field("laiYin", PalaceBranchText(LaiYinPalace(st)));
  const Palace p = extras.select.empty() ? 0 : SelectedPalace(st, extras.select);
  if (p) {
    const FlyingLayer layer = ShownFlyingLayer(o);
    const auto fly = FlyFromLayerPalace(st, o, layer, p);
    w.Key("selected");
    WritePalaceFlying(w, p, LayerPalaceName(st, o, layer, p), fly, FlyingLayerKey(layer));
    if (extras.chains) WriteChainsJson(w, st, o, p);
  }
}

// The listing's lines of the same.
std::string ReadingLines(const ChartState& st, const LuckChoice& luck, const CastExtras& extras) {
  const bool overlay = luck.decade || luck.age;
  const LuckOverlay o = overlay ? ComputeLuckOverlay(st, luck) : LuckOverlay{};
  const FlyingLayer layer = ShownFlyingLayer(o);
  std::string out;
  if (extras.flying && overlay)
    out += std::string(FlyingLayerName(layer)) + "宫干四化：\n" + LayerFlyingListing(st, o);
  if (extras.inwardSelf) {
    out += "向心自化：";
    const auto inward = InwardSelfTransformations(st);
    if (inward.empty()) out += "无";
    for (std::size_t i = 0; i < inward.size(); ++i) {
      const FlyingTransformation& f = inward[i];
      if (i) out += " ";
      out += std::string(PalaceBranchText(f.from)) + std::string(StemText(f.stem)) + "→" +
             std::string(PalaceBranchText(f.to)) + std::string(StarName(f.star)) + "化" +
             std::string(TransformationChar(f.kind));
    }
    out += "\n";
  }
  if (extras.laiYin) {
    const Palace p = LaiYinPalace(st);
    out += "来因宫：" + std::string(PalaceBranchText(p)) + "（" + std::string(PalaceNameAt(st.record.LifePalace, p)) + "）\n";
  }
  const Palace p = extras.select.empty() ? 0 : SelectedPalace(st, extras.select);
  if (p) {
    const auto fly = FlyFromLayerPalace(st, o, layer, p);
    out += "选宫：";
    std::string line;
    // One line as the flying listing has it, with the layer's palace name.
    for (const FlyingTransformation& f : fly) {
      line += " ";
      if (f.Self())
        line += std::string(StarName(f.star)) + "自化" + std::string(TransformationChar(f.kind));
      else
        line += std::string(TransformationChar(f.kind)) + " " + std::string(StarName(f.star)) + "→" +
                std::string(PalaceBranchText(f.to));
    }
    out += std::string(PalaceBranchText(p)) + " " + LayerPalaceName(st, o, layer, p) + " " +
           std::string(StemText(fly[0].stem)) + "干：" + line + "\n";
    if (extras.chains) out += ChainsListing(st, o, p);
  }
  return out;
}

ChartJsonExtras ChartExtras(const LuckChoice& luck, const std::optional<ClockBirth>& clock, LeapMonthRule leapRule,
                            const CastExtras& extras) {
  const bool overlay = luck.decade || luck.age;
  return ChartJsonExtras{[luck, overlay, clock, leapRule, extras](JsonWriter& w, const ChartState& st) {
                           w.Key("patterns");
                           w.BeginArray();
                           for (std::string_view name : FindPatterns(st)) w.String(name);
                           w.EndArray();
                           if (overlay) WriteLuckOverlayJson(w, ComputeLuckOverlay(st, luck), extras.luck);
                           if (clock) WriteBirthTimeJson(w, *clock, LeapMonthRuleValue(leapRule));
                           if (extras.flying) WriteFlyingJson(w, st);
                           WriteReadingExtras(w, st, luck, extras);
                         },
                         nullptr};
}

std::string StarsText(const std::pair<std::string, Palace>* items, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) out += " ";
    out += items[i].first + std::string(PalaceBranchText(items[i].second));
  }
  return out;
}

std::string SiHuaText(const char* layer, const std::array<Star, 4>& row) {
  std::string out = layer;
  for (int k = 1; k <= 4; ++k)
    out += std::string(" ") + std::string(TransformationChar(static_cast<Transformation>(k))) +
           std::string(StarName(row[static_cast<std::size_t>(k - 1)]));
  return out;
}

// 运禄 … 运曲 (or 流禄 …) with their palaces, in label order.
std::vector<std::pair<std::string, Palace>> StemStarItems(const char* prefix, const PeriodStemStars& s) {
  static const char* const kNames[] = {"禄", "羊", "陀", "钺", "魁", "昌", "曲"};
  const auto at = InLabelOrder(s);
  std::vector<std::pair<std::string, Palace>> out;
  for (std::size_t i = 0; i < 7; ++i) out.emplace_back(std::string(prefix) + kNames[i], at[i]);
  return out;
}

// A day's or an hour's line of the overlay: the layer (流日), its label, its
// palace, its stem's stars (日禄 …) and its 四化 (流日四化 …).
std::string DayOrHourLine(const std::string& layer, const char* prefix, const std::string& label,
                          const FinePeriodOverlay& x) {
  const auto items = StemStarItems(prefix, x.stars);
  return layer + "：" + label + " " + std::string(PalaceBranchText(x.palace)) + "宫 " +
         StarsText(items.data(), items.size()) + "；" + SiHuaText((layer + "四化").c_str(), x.siHua) + "\n";
}

// The overlay at the listing's end:
//   大运：第1大运 寅宫（丙） 运禄巳 … ；运四化 禄天同 …
//   流年：丙子[13]岁 子宫 流禄巳 … ；流年四化 …；小限戌 斗君子
//   流月：庚寅[正月] 子宫；流月四化 …
std::string OverlayLines(const ChartState& st, const LuckChoice& luck, bool maLuan) {
  if (!luck.decade && !luck.age) return {};
  const LuckOverlay o = ComputeLuckOverlay(st, luck);
  std::string out;
  if (o.decade) {
    auto items = StemStarItems("运", o.decade->stars);
    if (maLuan) {
      items.emplace_back("运马", o.decade->maLuanXi.tianMa);
      items.emplace_back("运鸾", o.decade->maLuanXi.hongLuan);
      items.emplace_back("运喜", o.decade->maLuanXi.tianXi);
    }
    out += "大运：第" + std::to_string(o.decade->number) + "大运 " + std::string(PalaceBranchText(o.decade->palace)) +
           "宫（" + std::string(StemText(o.decade->stem)) + "） " + StarsText(items.data(), items.size()) + "；" +
           SiHuaText("大运四化", o.decade->siHua) + "\n";
  } else if (o.year) {
    out += "大运：无（" + std::to_string(o.year->age) + "岁未入大运）\n";
  }
  if (o.year) {
    const YearOverlay& y = *o.year;
    auto items = StemStarItems("流", y.stemStars);
    const auto branchAt = InLabelOrder(y.branchStars);
    items.emplace_back("流鸾", branchAt[0]);
    items.emplace_back("流喜", branchAt[1]);
    items.emplace_back("流解", branchAt[2]);
    if (maLuan) items.emplace_back("流马", y.tianMa);
    out += "流年：" + YearEntryText(y.pair, y.age) + " " + std::string(PalaceBranchText(y.palace)) + "宫 " +
           StarsText(items.data(), items.size()) + "；" + SiHuaText("流年四化", y.siHua) + "；小限" +
           std::string(PalaceBranchText(y.minorLimit)) + " 斗君" + std::string(PalaceBranchText(y.douJun)) + "\n";
  }
  if (o.month) {
    const MonthOverlay& m = *o.month;
    out += "流月：" + PairName(m.pillar) + "[" + MonthName(m.month) + "] " + std::string(PalaceBranchText(m.palace)) +
           "宫；" + SiHuaText("流月四化", m.siHua) + "\n";
  }
  //   流日：甲子[初五] 辰宫 日禄寅 …；流日四化 …
  //   流时：丙寅[寅时] 午宫 时禄巳 …；流时四化 …
  if (o.day) out += DayOrHourLine("流日", "日", DayLabel(*o.day), *o.day);
  if (o.hour) out += DayOrHourLine("流时", "时", HourLabel(*o.hour), *o.hour);
  return out;
}

// The listing's last line: 格局：紫府同宫格、天乙拱命格 (or 格局：无).
std::string PatternLine(const ChartState& st) {
  std::string line = "格局：";
  const auto found = FindPatterns(st);
  if (found.empty()) line += "无";
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (i > 0) line += "、";
    line += found[i];
  }
  return line + "\n";
}

// Casts the complete chart of an entry; false with a message when it cannot.
Status Cast(ChartState& state, const EntryInput& in, const EngineSettings& settings) {
  LoadSiHuaTable(state, settings.gengSiHua);
  if (Status s = CastFromEntry(state, in, settings.leapMonth); !s) return s;
  if (!CompleteChart(state, settings)) return Status::Error("无法排盘！");
  return Status::Ok();
}

// The blank-separated fields of a line (blanks as the C locale has them).
void SplitFields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  for (std::size_t at = 0; at < line.size();) {
    while (at < line.size() && blank(line[at])) ++at;
    std::size_t end = at;
    while (end < line.size() && !blank(line[end])) ++end;
    if (end > at) fields.emplace_back(line.substr(at, end - at));
    at = end;
  }
}

// Lines may be typed in either script; the JSON and the messages come out in
// the script of --script.
int RunBatch(const EngineSettings& settings, const LuckChoice& luck, const CastExtras& extras, core::Script script,
             std::istream& in,
             std::ostream& out, std::ostream& err) {
  int status = 0;
  std::string line;
  std::vector<std::string> f;
  ChartState state;
  for (int lineNo = 1; std::getline(in, line); ++lineNo) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A file saved by an editor that marks UTF-8 starts with a byte-order mark.
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    // Text in another encoding (a GBK file) is refused, never passed on.
    const bool utf8 = text::IsValidUtf8(line);
    // A NUL byte would end a field early for the converter: the line is refused.
    const bool nul = line.find('\0') != std::string::npos;
    // The fields, each read back to Simplified: a batch repeats a few dozen
    // field texts, so each distinct one is converted once (the converter
    // remembers short texts) and ASCII fields not at all.
    SplitFields(line, f);
    if (utf8 && !nul)
      for (std::string& w : f) w = core::ToSimplified(w, script);
    if (f.empty() || (utf8 && f[0][0] == '#')) continue;
    auto fail = [&](const std::string& msg) {
      err << Shown("第" + std::to_string(lineNo) + "行：" + msg) << '\n';
      JsonWriter w;
      w.BeginObject();
      w.Field("line", lineNo);
      w.Field("error", msg);
      w.EndObject();
      out << ShownJson(w.str()) << '\n';
      status = kBadInput;
    };
    if (!utf8) {
      fail("这一行不是有效的 UTF-8 文字（请把文件存为 UTF-8）！");
      continue;
    }
    if (nul) {
      fail("这一行含有 NUL 字符（\\0）！");
      continue;
    }
    if (f.size() < 5 || f.size() > 6) {
      fail("应为“年干支 月 日 时 性别 闰月(0/1)”六项，如：甲子 1 1 子 男 0");
      continue;
    }
    bool leap = false;
    if (f.size() == 6) {
      if (f[5] == "1" || f[5] == "是") {
        leap = true;
      } else if (f[5] != "0" && f[5] != "否") {
        fail("闰月标记“" + f[5] + "”无效（应为 0 或 1）！");
        continue;
      }
    }
    const auto input = MakeEntryInput(f[0], f[1], f[2], f[3], f[4], leap, "");
    if (!input) {
      fail(input.error());
      continue;
    }
    if (Status s = Cast(state, *input, settings); !s) {
      fail(s.error);
      continue;
    }
    const std::string json = CastJson(*input, state, ChartExtras(luck, std::nullopt, settings.leapMonth, extras));
    if (core::IsTraditional(OutputScript()))
      out << ShownJson(json) << '\n';
    else
      out << json << '\n';  // Simplified: written as it is, without a copy
  }
  return status;
}

constexpr OptionDef kCastTable[] = {
    {"format", "text|json", "输出格式：终端列表（默认）或 JSON"},
    {"batch", "", "从标准输入逐行读取出生资料（每行“甲子 1 1 子 男 0”），每行输出一个 JSON 对象；--batch - 同此"},
    {"flying", "", "列出各宫宫干四化飞入之宫与自化（JSON 的 \"flying\"）"},
    {"ma-luan", "", "大运与流年另列运马、运鸾、运喜与流马"},
    {"inward-self", "", "列出向心自化：对宫宫干化入本宫之星（JSON 的 \"inwardSelf\"）"},
    {"lai-yin", "", "列出来因宫：宫干与生年干相同之宫（JSON 的 \"laiYin\"）"},
    {"select", "宫", "列出该宫（宫名 命宫 … 兄弟，或地支 子 … 亥）在所示层（本命、大限、流年、流月）的宫干四化"},
    {"chains", "", "与 --select 同用：该宫的忌追忌、禄追禄与忌冲（JSON 的 \"chains\"）"},
};

const CommandDef kCast{
    "cast",
    "cast --year 甲子 --month 1 --day 1 --hour 子 --sex 男 [--leap] [--name 姓名] "
    "[--gengan 阳武府同|阳武阴同|阳武同阴] [--tianma 按生月起|按生年起] [--leap-rule 按下月计|按本月计|月中分界] "
    "[--format text|json] [--decade 2 | --age 13 [--lunar-month 正 [--day-of-month 5 [--hour-of-day 子]]]] "
    "[--birth-year 1984] [--flying] [--ma-luan] [--inward-self] [--lai-yin] [--select 官禄 [--chains]]  "
    "| cast --solar 1988-07-01T08:30 --sex 男 [--place 北京 | --longitude 87.6] [--true-solar-time] "
    "[--zi-rule 按零点换日|按子初换日] [--no-dst] …  "
    "| cast --batch [--gengan …] [--tianma …] [--decade …|--age …] < 每行“甲子 1 1 子 男 0”",
    "排本命盘，输出终端列表或 JSON；可叠加大运、流年、流月。",
    {kCastTable, kBirthOptions, kClockOptions, kSettingOptions, kLuckOptions},
    1,  // only "-" after --batch: standard input, as it is without it
    "",
};

int RunCast(const ParsedOptions& o) {
  EngineSettings settings;
  if (Status s = ApplySettingOptions(o, settings); !s) return BadInput(s.error);
  std::string format = o.ValueOr("format", "text");
  if (format != "text" && format != "json") return BadInput("输出格式“" + format + "”无效（应为 text 或 json）！");
  const auto luck = LuckFromOptions(o);
  if (!luck) return BadInput(luck.error());
  const CastExtras extras{o.Has("flying"), LuckJsonOptions{.maLuanXi = o.Has("ma-luan")}, o.Has("inward-self"),
                          o.Has("lai-yin"), o.Value("select"), o.Has("chains")};
  if (extras.chains && extras.select.empty()) return BadInput("--chains 须与 --select 同时指定！");
  if (!extras.select.empty() && std::find(kPalaceNameList.begin() + 1, kPalaceNameList.end(), extras.select) ==
                                    kPalaceNameList.end() &&
      !(ParseBranch(extras.select) && text::Length(extras.select) == 1))
    return BadInput("宫“" + extras.select + "”无效（应为 命宫、父母 … 兄弟，或 子 … 亥）！");
  if (!o.Positional().empty() && !(o.Has("batch") && o.Positional()[0] == "-"))
    return BadInput("多余的参数：" + o.Positional()[0] + "（本命令只接受选项）");

  if (o.Has("batch")) {
    if (luck->day) return BadInput("--batch 不能叠加流日（各行出生年份不同）！");
    for (const auto& table : {kBirthOptions, kClockOptions})
      for (const OptionDef& field : table)
        if (o.Has(field.name)) return BadInput("--batch 从标准输入逐行读取出生资料，不能同时给出 --year 等选项！");
    if (format != "json" && o.Has("format")) return BadInput("--batch 只输出 JSON！");
    return RunBatch(settings, *luck, extras, o.Script(), std::cin, std::cout, std::cerr);
  }

  const auto clock = ClockBirthFromOptions(o);
  if (!clock) return BadInput(clock.error());
  const auto input = EntryFromOptions(o, *clock);
  if (!input) return BadInput(input.error());
  ChartState state;
  if (Status s = Cast(state, *input, settings); !s) return BadInput(s.error);
  const auto birthYear = BirthLunarYearFromOptions(o, *clock, *input);
  if (!birthYear) return BadInput(birthYear.error());
  LuckChoice choice = *luck;
  if (Status s = AddDayPillar(choice, state, *birthYear); !s) return BadInput(s.error);
  // The name the user gave stays as typed in every script.
  const std::vector<std::string> typed{o.Value("name")};
  if (format == "json")
    std::cout << ShownJson(CastJson(*input, state, ChartExtras(choice, *clock, settings.leapMonth, extras)), typed)
              << '\n';
  else
    std::cout << Shown(ChartListing(state) + PatternLine(state) + OverlayLines(state, choice, extras.luck.maLuanXi) +
                           (*clock ? BirthTimeLine(**clock) : std::string()) +
                           (extras.flying ? "宫干四化：\n" + FlyingListing(state) : std::string()) +
                           ReadingLines(state, choice, extras),
                       typed);
  return 0;
}

}  // namespace

ZIWEI_CLI_COMMAND(kCast, RunCast);

}  // namespace ziwei::cli
