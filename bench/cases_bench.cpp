// The entry window's costs: opening it (the calendar year built, today
// selected, a library of 1 000 or 100 000 cases read and listed) and
// switching the calendar to another year; and the library file alone, read
// and written.
// Targets: opening (1 000 cases) and a year switch each under 100 ms; with
// 100 000 cases the first opening under 0.3 s and 100 MB, the second under
// 0.15 s, a save under 0.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "core/encoding.h"
#include "core/platform.h"
#include "ui/fonts.h"
#include "ui/program_folder.h"
#include "cases/case_library.h"
#include "cases/form_shuru.h"
#include "engine/text.h"

namespace {

using namespace ziwei;
using namespace ziwei::cases;

// A program folder whose data.ini holds `count` different cases.
class LibraryFolder {
 public:
  explicit LibraryFolder(int count) {
    // Written a thousand lines at a time, so the folder's making does not
    // raise the peak memory the benchmarks report.
    std::ofstream file(File(), std::ios::binary);
    const char* births[] = {"甲子年正月初一日子时", "乙丑年闰四月十五日午时", "丙寅年冬月廿十日亥时",
                            "丁卯年腊月卅十日卯时"};
    std::string text;
    for (int i = 0; i < count; ++i) {
      const std::string name = "客人" + std::to_string(i);
      text += "命例" + text::PadRight(name, 10) + (i % 2 ? "女" : "男") + text::PadRight(births[i % 4], 14) +
              (i % 4 == 1 ? "是" : "否") + text::PadRight("紫微天府在寅", 6) + "2012年12月24日09时05分33秒" +
              "甲子年丙寅月甲子日甲子时\r\n";
      if (i % 1000 == 999 || i + 1 == count) {
        const std::string bytes = core::Utf8ToGb18030(text).value();
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        text.clear();
      }
    }
    file << "\r\n";
  }
  QString Folder() const { return dir_.path(); }
  std::filesystem::path File() const { return ui::ToFsPath(dir_.filePath(QStringLiteral("data.ini"))); }

 private:
  QTemporaryDir dir_;
};

calendar::LocalTime FixedNow() { return {{2012, 3, 5}, 9, 30, 0}; }

// Each iteration is one opening, timed from construction to the first paint.
// The counters: the first and the second opening of the benchmark's run (the
// first pays for the file read cold and the first page faults; run
// `--benchmark_filter=BM_OpenEntryWindow/100000` alone for a first opening
// of the process) and the peak resident memory of the process so far.
void BM_OpenEntryWindow(benchmark::State& state) {
  LibraryFolder folder(static_cast<int>(state.range(0)));
  ui::SetProgramFolder(folder.Folder());
  ChartState chart;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FormShuRuOptions options;
    options.clock = FixedNow;
    auto window = std::make_unique<FormShuRu>(nullptr, chart, std::move(options));
    window->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->Library().Rows().data());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
    window.reset();
    QCoreApplication::processEvents();
  }
  if (!ms.empty()) state.counters["first_ms"] = ms[0];
  if (ms.size() > 1) state.counters["second_ms"] = ms[1];
  state.counters["peak_rss_MB"] = static_cast<double>(core::platform::PeakResidentBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenEntryWindow)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseManualTime();
// Goal: the first opening under 0.3 s and 100 MB, the second under 0.15 s.
BENCHMARK(BM_OpenEntryWindow)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// A year chosen in ComboNian: the new year's astronomy and tables, the grid
// redrawn, its 1st selected and copied into the entry fields.
void BM_SwitchYear(benchmark::State& state) {
  LibraryFolder folder(1000);
  ui::SetProgramFolder(folder.Folder());
  ChartState chart;
  FormShuRuOptions options;
  options.clock = FixedNow;
  FormShuRu window(nullptr, chart, std::move(options));
  window.show();
  QCoreApplication::processEvents();
  auto* years = window.findChild<QComboBox*>(QStringLiteral("ComboNian"));
  int year = 1950;
  for (auto _ : state) {
    const int index = years->findText(QString::number(year));
    years->setCurrentIndex(index);
    emit years->activated(index);
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window.Panel().Cells().data());
    year = year == 2049 ? 1950 : year + 1;
  }
}
BENCHMARK(BM_SwitchYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The library file alone: read, decode and split its lines.
void BM_LoadLibrary(benchmark::State& state) {
  LibraryFolder folder(static_cast<int>(state.range(0)));
  CaseLibrary lib(folder.File());
  for (auto _ : state) {
    auto error = lib.Load();
    benchmark::DoNotOptimize(error);
  }
}
BENCHMARK(BM_LoadLibrary)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Two saves of a library of 1 000 or 100 000 lines: a case added, then deleted again
// (each one takes the save lock, reads the file, writes it and lists it anew).
// Goal: each save of 100 000 cases under 0.5 s.
void BM_AddAndDeleteCase(benchmark::State& state) {
  LibraryFolder folder(static_cast<int>(state.range(0)));
  CaseLibrary lib(folder.File());
  lib.Load();
  const CaseRow& first = lib.Rows().front();
  const std::string name = text::PadRight("新客人", 10);
  const CaseRow row = CaseRow::FromCells({first.Cell(0), name, first.Cell(2), first.Cell(3), first.Cell(4), first.Cell(5),
                                          first.Cell(6), first.Cell(7)});
  for (auto _ : state) {
    benchmark::DoNotOptimize(lib.Add(row).outcome);
    benchmark::DoNotOptimize(lib.Delete(lib.Rows().size() - 1).outcome);
  }
}
BENCHMARK(BM_AddAndDeleteCase)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ui::InstallFontSubstitutions();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
