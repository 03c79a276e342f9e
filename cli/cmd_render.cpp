// ziwei-cli render: cast a natal chart as the entry window does and draw it
// as the chart window shows it after loading, into a picture file chosen by
// the extension of --out: .png .gif .bmp .jpg .tiff (raster, 790 × 628) or
// .svg .pdf (vector). Runs without a display (Qt's offscreen platform).
//
// --palace chooses a palace in the 三方四正 list, --select picks one as a
// click on the chart does; --decade K, --age N (the year entry of that
// nominal age), --lunar-month M, --day-of-month D and --hour-of-day H choose
// the luck overlays as the 大运, 流年, 流月, 流日 and 流时 lists do; with
// them, --select clicks the palace after the lists are chosen, so it is flown
// with the stem that layer gives it (the arrows of 飞化箭头). The
// switches of the reading aids (--flying …) draw what the settings window's
// 星盘显示 turns on.
#ifdef ZIWEI_HAVE_RENDER

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "chart/board/chart_model.h"
#include "chart/render/image_files.h"
#include "chart/render/painter.h"
#include "core/chart_view_settings.h"
#include "cli/birth_options.h"
#include "cli/command.h"
#include "engine/casting.h"
#include "engine/luck.h"
#include "engine/overlay_lookups.h"
#include "engine/settings.h"
#include "engine/text.h"

namespace ziwei::cli {
namespace {

int Fail(const std::string& msg, int status = kBadInput) {
  if (status == kBadInput) return BadInput(msg);
  std::cerr << Shown(msg) << '\n';
  return status;
}

// A four-pillars text as the record holds it: 甲子年丙寅月甲子日甲子时.
bool IsPillarsText(const std::string& s) {
  if (text::Length(s) != 12) return false;
  const char* marks[] = {"年", "月", "日", "时"};
  for (int i = 0; i < 4; ++i) {
    const auto pair = ParsePair(text::Mid(s, static_cast<std::size_t>(3 * i), 2));
    if (!pair || !SixtyIndex(pair->stem, pair->branch) || text::Mid(s, static_cast<std::size_t>(3 * i + 2), 1) != marks[i])
      return false;
  }
  return true;
}

// Qt needs an application object for fonts and painting; without a display
// the offscreen platform serves.
std::unique_ptr<QGuiApplication> StartQt() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ziwei-cli";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

constexpr OptionDef kRenderTable[] = {
    {"out", "文件", "图片文件；格式由扩展名决定：.png .gif .bmp .jpg .tiff .svg .pdf；- 为标准输出（SVG）"},
    {"pillars", "甲子年丙寅月甲子日甲子时", "中宫显示的四柱"},
    {"palace", "宫名", "画该宫的三方四正（命盘、命宫、父母 … 兄弟）"},
    {"select", "宫",
     "如在盘上点选该宫（宫名 命宫 … 兄弟，或地支 子 … 亥）：加框、三方四正与其宫干四化；"
     "与 --decade、--age 同用时保留该层，以该层宫干飞化（箭头）"},
    {"simple", "", "简盘"},
};
// What the chart adds on request, as the settings window's 星盘显示 turns it on.
constexpr OptionDef kReadingTable[] = {
    {"flying", "", "飞化箭头：选中之宫（--select、--palace）的宫干四化画成箭头，并标自化"},
    {"self-transformations", "", "离心自化：各宫自化标于星下"},
    {"western-dates", "", "公历日期：中宫显示公历生日（须有四柱），流年列表附公历年份"},
    {"minor-limit-ages", "", "小限岁数：各宫左上角列出小限所在之岁"},
    {"ma-luan", "", "运流马鸾：大运另排运马、运鸾、运喜，流年另排流马"},
    {"inward-self", "", "向心自化：对宫宫干化入本宫之星，于星下标“禄↓”等"},
    {"lai-yin", "", "来因宫：宫干与生年干相同之宫，其干支以白字红底标出"},
};

const CommandDef kRender{
    "render",
    "render --year 甲子 --month 1 --day 1 --hour 子 --sex 男 --out 星盘.png [--leap] [--name 姓名] "
    "[--pillars 甲子年丙寅月甲子日甲子时] [--palace 父母 | --select 父母] "
    "[--decade 2 | --age 13 [--lunar-month 正 [--day-of-month 5 [--hour-of-day 子]]]] [--birth-year 1984] "
    "[--simple] [--flying] [--self-transformations] [--western-dates] [--minor-limit-ages] [--ma-luan] "
    "[--inward-self] [--lai-yin] "
    "[--gengan …] [--tianma …] [--leap-rule …]  (.png .gif .bmp .jpg .tiff .svg .pdf)  "
    "| render --solar 1988-07-01T08:30 --sex 男 --out 星盘.png [--place 北京 | --longitude 87.6] "
    "[--true-solar-time] [--zi-rule …] [--no-dst] …",
    "把星盘画成图片，与星盘窗口所见相同。",
    {kBirthOptions, kClockOptions, kRenderTable, kLuckOptions, kReadingTable, kSettingOptions},
    0,
    "",
};

int RunRender(const ParsedOptions& o) {
  EngineSettings settings;
  if (Status s = ApplySettingOptions(o, settings); !s) return Fail(s.error);
  for (const char* name : {"year", "month", "day", "hour", "sex", "out"})
    if (!o.Has(name) && !(o.Has("solar") && std::string_view(name) != "sex" && std::string_view(name) != "out"))
      return Fail(std::string("缺少选项 --") + name + "！");
  const auto clock = ClockBirthFromOptions(o);
  if (!clock) return Fail(clock.error());
  auto entry = EntryFromOptions(o, *clock);
  if (!entry) return Fail(entry.error());
  const std::string out = o.Value("out"), pillars = o.Value("pillars"), palace = o.Value("palace");
  EntryInput input = *entry;
  if (!pillars.empty()) {
    if (!IsPillarsText(pillars)) return Fail("四柱“" + pillars + "”无效（应如 甲子年丙寅月甲子日甲子时）！");
    input.pillarsText = pillars;
  }

  const auto luck = LuckFromOptions(o);
  if (!luck) return Fail(luck.error());
  const std::string select = o.Value("select");
  const bool overlay = luck->decade || luck->age;
  if (!palace.empty() && overlay)
    return Fail("--palace 与 --decade、--age 不能同时指定（选择大运或流年时三方四正随之而定）！");
  if (!palace.empty() && !select.empty()) return Fail("--palace 与 --select 只能给一个！");

  // "-" is standard output, in the one format that is text: SVG.
  const bool toStdout = out == "-";
  const QString path = QString::fromStdString(out);
  const QString ext = toStdout ? QStringLiteral(".svg") : QStringLiteral(".") + QFileInfo(path).suffix().toLower();
  const QStringList raster = {".png", ".gif", ".bmp", ".jpg", ".jpeg", ".tif", ".tiff"};
  if (!raster.contains(ext) && ext != QLatin1String(".svg") && ext != QLatin1String(".pdf"))
    return Fail("不支持的输出格式“" + ext.toStdString() + "”（应为 .png .gif .bmp .jpg .tiff .svg 或 .pdf）！");

  ChartState state;
  LoadSiHuaTable(state, settings.gengSiHua);
  if (Status st = CastFromEntry(state, input, settings.leapMonth); !st) return Fail(st.error);
  const auto birthYear = BirthLunarYearFromOptions(o, *clock, input);
  if (!birthYear) return Fail(birthYear.error());

  const auto app = StartQt();
  board::ChartModel model(state, board::ChartModelOptions{}, &render::QtMeasurer());
  board::ChartLoadSettings load;
  load.engine = settings;
  load.view = core::ChartViewSettings{o.Has("flying"),          o.Has("self-transformations"),
                                      o.Has("western-dates"),   o.Has("minor-limit-ages"),
                                      o.Has("ma-luan"),         o.Has("inward-self"),
                                      o.Has("lai-yin")};
  // A palace clicked in a layer is flown with that layer's stem: the arrows are what it shows.
  if (!select.empty() && overlay) load.view.flyingArrows = true;
  load.script = o.Script();  // the picture's texts in the script of --script
  model.Load(load);
  LuckChoice choice = *luck;
  // Without --birth-year or --solar, the year comes from the day pillar of
  // --pillars, as the chart window finds it.
  std::optional<int> lunarYear = *birthYear;
  if (!lunarYear && choice.day && model.Birth()) lunarYear = model.Birth()->lunarYear;
  // The day's pillar for the record as cast (the year list's pair).
  if (Status st = AddDayPillar(choice, state, lunarYear); !st) return Fail(st.error);
  auto selectPalace = [&]() -> bool {
    int p = 0;
    if (const auto b = ParseBranch(select); b && text::Length(select) == 1) {
      p = Index(*b);
    } else {
      for (int q = 1; q <= 12; ++q)
        if (text::Mid(state.record.PalaceNames.view(), static_cast<std::size_t>(2 * (q - 1)), 2) == select) p = q;
    }
    return model.SelectPalace(p);
  };
  const std::string badSelect = "宫“" + select + "”无效（应为 命宫、父母 … 兄弟，或 子 … 亥）！";
  if (!select.empty() && !overlay && !selectPalace()) return Fail(badSelect);
  if (!palace.empty()) {
    const auto& items = model.controls().combo1.items;
    int index = -1;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == palace) index = static_cast<int>(i);
    if (index < 0) return Fail("宫名“" + palace + "”无效（应为 命盘 或 命宫、父母 … 兄弟）！");
    model.SelectCombo1(index);
  }
  // The lists in the order a user would choose: the decade, or a year and then its month.
  if (choice.decade) model.SelectCombo2(choice.decade);
  if (choice.age) model.SelectCombo3(choice.age);
  if (choice.month) model.SelectCombo4(choice.month - 1);
  if (choice.day && choice.dayPillar) model.ShowDay(choice.day, *choice.dayPillar);
  if (choice.hour) model.ShowHour(choice.hour);
  // In a layer the click comes after the lists.
  if (!select.empty() && overlay && !selectPalace()) return Fail(badSelect);
  if (o.Has("simple")) model.ToggleView();

  std::optional<render::ImageSaveError> error;
  const QString title = QString::fromStdString(text::Trim(model.ShownName()));
  if (toStdout) {
    const QByteArray svg = render::BoardSvg(model.board(), title);
    std::fwrite(svg.constData(), 1, static_cast<std::size_t>(svg.size()), stdout);
  } else if (ext == QLatin1String(".svg"))
    error = render::WriteBytes(render::BoardSvg(model.board(), title), path);
  else if (ext == QLatin1String(".pdf"))
    error = render::WriteBytes(render::BoardPdf(model.board(), title), path);
  else
    error = render::WriteImageFile(render::RenderBoard(model.board()), path, ext);
  if (error) return Fail("无法写入 " + out + "：" + error->description.toStdString(), 1);
  return 0;
}

}  // namespace

ZIWEI_CLI_COMMAND(kRender, RunRender);

}  // namespace ziwei::cli

#endif  // ZIWEI_HAVE_RENDER
