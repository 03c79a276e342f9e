// What the Traditional scripts cost: loading OpenCC's dictionaries once, a
// label converted the first time and again, a reference text, the chart
// window's board in Taiwan's script, and opening the chart and entry windows
// in Simplified and in Taiwan's script (construction and first paint).
// Targets: a window opens within 10 % or 20 ms of its Simplified time; a
// remembered label costs a table lookup.
#include <benchmark/benchmark.h>

#ifdef ZIWEI_HAVE_RENDER

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cases/form_shuru.h"
#include "chart/board/chart_model.h"
#include "chart/frm_pan.h"
#include "chart/render/painter.h"
#include "core/encoding.h"
#include "core/script.h"
#include "core/settings.h"
#include "engine/casting.h"
#include "ui/program_folder.h"
#include "ui/script.h"

namespace ziwei {
namespace {

using core::Script;

// The first conversion of a run builds Taiwan's converter from OpenCC's
// dictionaries and the project's lists (once per run).
void BM_FirstConversionLoadsTheDictionaries(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(core::ToScript("紫微斗数", Script::Taiwan));
}
BENCHMARK(BM_FirstConversionLoadsTheDictionaries)->Iterations(1)->Unit(benchmark::kMillisecond);

// A short text never converted before (a new label).
void BM_NewLabel(benchmark::State& st) {
  int n = 0;
  for (auto _ : st) benchmark::DoNotOptimize(core::ToScript("天机化禄在迁移" + std::to_string(n++), Script::Taiwan));
}
BENCHMARK(BM_NewLabel)->Unit(benchmark::kMicrosecond);

// A label painted again: remembered.
void BM_RememberedLabel(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(core::ToScript("天机化禄在迁移", Script::Taiwan));
}
BENCHMARK(BM_RememberedLabel)->Unit(benchmark::kMicrosecond);

// A reference text as the text pane shows it (诸星/天府.txt).
void BM_ReferenceText(benchmark::State& st) {
  std::ifstream in(std::filesystem::path(ZIWEI_SOURCE_DIR) / "data/诸星/天府.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = core::Gb18030ToUtf8(bytes.str()).value_or("");
  for (auto _ : st) benchmark::DoNotOptimize(core::ToScript(text, Script::Taiwan));
  st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * text.size()));
}
BENCHMARK(BM_ReferenceText)->Unit(benchmark::kMillisecond);

ChartState& Cast() {
  static ChartState state;
  static bool cast = [] {
    EntryInput in;
    in.name = "张三";
    in.birth = BirthData{StemBranch{Stem::Jia, Branch::Zi}, 1, 1, 1, false};
    in.pillarsText = "甲子年丙寅月甲子日甲子时";
    return CastFromEntry(state, in).ok();
  }();
  (void)cast;
  return state;
}

// The chart window's load step and its painted picture, in each script.
void BM_BoardLoadToPicture(benchmark::State& st) {
  const auto script = static_cast<Script>(st.range(0));
  for (auto _ : st) {
    ChartState state = Cast();
    board::ChartModel model(state, board::ChartModelOptions{}, &render::QtMeasurer());
    board::ChartLoadSettings settings;
    settings.script = script;
    model.Load(settings);
    QImage image = render::RenderBoard(model.board());
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BoardLoadToPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

QTemporaryDir& Home() {
  static QTemporaryDir dir;
  return dir;
}

void UseScript(Script script) {
  ui::SetProgramFolder(Home().path());
  core::WriteScript(script, ui::ToFsPath(QDir(Home().path()).filePath(QStringLiteral("set.ini"))));
}

// Opening a window in a script: construction (with the setting read) and the
// first paint of the whole window.
template <class Window>
void OpenWindow(benchmark::State& st, ChartState (*state)()) {
  UseScript(static_cast<Script>(st.range(0)));
  for (auto _ : st) {
    ChartState s = state();
    Window window(nullptr, s);
    QImage picture = window.grab().toImage();
    benchmark::DoNotOptimize(picture.constBits());
  }
  UseScript(Script::Simplified);
  ui::SetScript(Script::Simplified);
}

// The chart window of a cast chart.
void BM_OpenChartWindow(benchmark::State& st) { OpenWindow<chart::FrmPan>(st, [] { return Cast(); }); }
BENCHMARK(BM_OpenChartWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The entry window with its calendar panel and labels.
void BM_OpenEntryWindow(benchmark::State& st) { OpenWindow<cases::FormShuRu>(st, [] { return ChartState{}; }); }
BENCHMARK(BM_OpenEntryWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ziwei

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#else  // a build without the desktop program has no windows to open

int main() { return 0; }

#endif
