// The chart window's drawing: PaiPan (recast and the natal board), painting
// the board into the canvas picture, writing the picture as a GIF, and the
// luck overlays' list choices.
// Targets: a repaint after PaiPan under 20 ms, a saved GIF under 200 ms, a
// year or month choice with its repaint at interactive speed (under 20 ms),
// and a repaint with every overlay on (decade, year, month, day, hour and
// everything the chart adds on request) under 20 ms.
#include <benchmark/benchmark.h>

#ifdef ZIWEI_HAVE_RENDER

#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>
#include <filesystem>

#include "chart/board/chart_model.h"
#include "core/chart_view_settings.h"
#include "chart/render/image_files.h"
#include "chart/render/painter.h"
#include "engine/casting.h"
#include "engine/luck.h"

namespace ziwei {
namespace {

// 甲子年正月初一子时 男, loaded as the chart window loads it.
struct Loaded {
  ChartState state;
  board::ChartModel model{state, board::ChartModelOptions{}, &render::QtMeasurer()};
  explicit Loaded(const char* pillars = "甲子年丙寅月甲子日甲子时", core::ChartViewSettings view = {}) {
    EntryInput in;
    in.name = "张三";
    in.birth = BirthData{StemBranch{Stem::Jia, Branch::Zi}, 1, 1, 1, false};
    in.pillarsText = pillars;
    CastFromEntry(state, in);
    board::ChartLoadSettings s;
    s.view = view;
    model.Load(s);
  }
};

Loaded& Chart() {
  static Loaded loaded;
  return loaded;
}

// PaiPan alone: the recast and every natal label.
void BM_PaiPan(benchmark::State& st) {
  Loaded& c = Chart();
  for (auto _ : st) {
    c.model.PaiPan();
    benchmark::DoNotOptimize(c.model.board().items().data());
  }
}
BENCHMARK(BM_PaiPan)->Unit(benchmark::kMillisecond);

// From PaiPan to the painted canvas picture (what a repaint after a recast costs).
void BM_PaiPanToPicture(benchmark::State& st) {
  Loaded& c = Chart();
  for (auto _ : st) {
    c.model.PaiPan();
    QImage image = render::RenderBoard(c.model.board());
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaiPanToPicture)->Unit(benchmark::kMillisecond);

// From PaiPan to a GIF file on disk.
void BM_PaiPanToGifFile(benchmark::State& st) {
  Loaded& c = Chart();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ziwei-chart-bench.gif";
  const QString target = QString::fromStdString(path.string());
  for (auto _ : st) {
    c.model.PaiPan();
    const auto error = render::WriteImageFile(render::RenderBoard(c.model.board()), target, QStringLiteral(".gif"));
    if (error) st.SkipWithError("GIF not written");
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PaiPanToGifFile)->Unit(benchmark::kMillisecond);

// A year choice (the year, its decade, moving stars, cycles, 小限 and month
// names) and a month choice, then the painted picture: what a choice in
// Combo3 and Combo4 costs the window.
void BM_YearAndMonthToPicture(benchmark::State& st) {
  Loaded& c = Chart();
  int age = 1;
  for (auto _ : st) {
    c.model.SelectCombo3(age);
    c.model.SelectCombo4(age % 12);
    QImage image = render::RenderBoard(c.model.board());
    benchmark::DoNotOptimize(image.constBits());
    age = age % 99 + 1;
  }
  c.model.SelectCombo3(0);
}
BENCHMARK(BM_YearAndMonthToPicture)->Unit(benchmark::kMillisecond);

// The same chart cast from its date (1984-02-02 00:30) with everything the
// chart adds on request turned on, for the repaints below.
Loaded& EveryOverlay() {
  static Loaded chart("癸亥年乙丑月丙寅日戊子时", core::ChartViewSettings{true, true, true, true, true, true, true});
  return chart;
}

// The repaint of a chart with every overlay on: a decade, a year with 运马
// 流马, a month, a day and an hour with their rings, markers and stars, the
// 小限 ages and the Gregorian dates.
void BM_RepaintEveryOverlay(benchmark::State& st) {
  Loaded& c = EveryOverlay();
  c.model.SelectCombo3(13);
  c.model.SelectCombo4(0);
  c.model.SelectCombo5(4);
  c.model.SelectCombo6(2);
  c.model.SelectPalace(5);  // flown with the month's stem: four arrows more
  for (auto _ : st) {
    QImage image = render::RenderBoard(c.model.board());
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_RepaintEveryOverlay)->Unit(benchmark::kMillisecond);

// A choice in the hour list with its repaint, every overlay on.
void BM_HourChoiceToPicture(benchmark::State& st) {
  Loaded& c = EveryOverlay();
  c.model.SelectCombo3(13);
  c.model.SelectCombo4(0);
  c.model.SelectCombo5(4);
  int h = 0;
  for (auto _ : st) {
    c.model.SelectCombo6(h);
    QImage image = render::RenderBoard(c.model.board());
    benchmark::DoNotOptimize(image.constBits());
    h = (h + 1) % 12;
  }
}
BENCHMARK(BM_HourChoiceToPicture)->Unit(benchmark::kMillisecond);

// A palace picked on the natal chart with its flying arrows, its 自化 and
// every palace's 离心自化, and the repaint.
void BM_SelectionWithArrowsToPicture(benchmark::State& st) {
  Loaded& c = EveryOverlay();
  c.model.SelectCombo3(0);
  int p = 1;
  for (auto _ : st) {
    c.model.SelectPalace(p);
    QImage image = render::RenderBoard(c.model.board());
    benchmark::DoNotOptimize(image.constBits());
    p = p % 12 + 1;
  }
}
BENCHMARK(BM_SelectionWithArrowsToPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ziwei

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#else  // a build without the desktop program has no chart to draw

int main() { return 0; }

#endif
