// The entry window's costs: opening it (the calendar year built, today
// selected, a library of 1 000 cases read and listed) and switching the
// calendar to another year; and the library file alone, read and written.
// Target: opening and a year switch each under 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/encoding.h"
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
    std::string text;
    const char* births[] = {"甲子年正月初一日子时", "乙丑年闰四月十五日午时", "丙寅年冬月廿十日亥时",
                            "丁卯年腊月卅十日卯时"};
    for (int i = 0; i < count; ++i) {
      const std::string name = "客人" + std::to_string(i);
      text += "命例" + text::PadRight(name, 10) + (i % 2 ? "女" : "男") + text::PadRight(births[i % 4], 14) +
              (i % 4 == 1 ? "是" : "否") + text::PadRight("紫微天府在寅", 6) + "2012年12月24日09时05分33秒" +
              "甲子年丙寅月甲子日甲子时\r\n";
    }
    text += "\r\n";
    const std::string bytes = core::Utf8ToGb18030(text).value();
    std::ofstream(File(), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  QString Folder() const { return dir_.path(); }
  std::filesystem::path File() const { return ui::ToFsPath(dir_.filePath(QStringLiteral("data.ini"))); }

 private:
  QTemporaryDir dir_;
};

calendar::LocalTime FixedNow() { return {{2012, 3, 5}, 9, 30, 0}; }

void BM_OpenEntryWindow(benchmark::State& state) {
  LibraryFolder folder(static_cast<int>(state.range(0)));
  ui::SetProgramFolder(folder.Folder());
  ChartState chart;
  for (auto _ : state) {
    FormShuRuOptions options;
    options.clock = FixedNow;
    auto window = std::make_unique<FormShuRu>(nullptr, chart, std::move(options));
    window->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(window->Library().Rows().data());
    state.PauseTiming();
    window.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEntryWindow)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// The library file alone: read, decode and split 1 000 lines; write them back.
void BM_LoadLibrary(benchmark::State& state) {
  LibraryFolder folder(1000);
  CaseLibrary lib(folder.File());
  for (auto _ : state) {
    auto error = lib.Load();
    benchmark::DoNotOptimize(error);
  }
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMicrosecond);

void BM_SaveLibrary(benchmark::State& state) {
  LibraryFolder folder(1000);
  CaseLibrary lib(folder.File());
  lib.Load();
  for (auto _ : state) benchmark::DoNotOptimize(lib.Save().outcome);
}
BENCHMARK(BM_SaveLibrary)->Unit(benchmark::kMicrosecond);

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
