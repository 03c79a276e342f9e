// The four-field date search of 安星演练 (259 200 charts): the search alone,
// the search filling the two result lists with their views on screen, and
// the window end to end from 查询 to the final message.
// Target: the whole four-field search under 0.5 s.
#include <benchmark/benchmark.h>

#ifdef ZIWEI_HAVE_SEARCH

#include "practice/search.h"

namespace ziwei::practice {
namespace {

SearchQuery FourFields() {
  SearchQuery q;
  q.vary = kVaryAll;
  q.star6 = Star::ZiWei;
  q.star7 = Star::TianFu;
  q.palace = 3;  // 寅
  return q;
}

void BM_FourFieldSearch(benchmark::State& state) {
  for (auto _ : state) {
    const SearchResult r = RunSearch(FourFields());
    benchmark::DoNotOptimize(r.matches.data());
    state.counters["matches"] = static_cast<double>(r.matches.size());
  }
}
BENCHMARK(BM_FourFieldSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ziwei::practice

#endif  // ZIWEI_HAVE_SEARCH

#ifdef ZIWEI_HAVE_PRACTICE

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListView>

#include "ui/ui_testing.h"
#include "practice/date_list_model.h"
#include "practice/frm_ask.h"

namespace ziwei::practice {
namespace {

// The window's way: slices of charts appended in batches to the list models,
// with both list views shown; ends when the views have laid out and painted.
void BM_FourFieldSearchIntoListViews(benchmark::State& state) {
  for (auto _ : state) {
    DateListModel matches(DateListModel::Shows::BirthText), all(DateListModel::Shows::WithStars);
    QListView list1, list2;
    for (QListView* v : {&list1, &list2}) {
      v->setUniformItemSizes(true);
      v->resize(249, 361);
      v->show();
    }
    list1.setModel(&matches);
    list2.setModel(&all);
    DateSearch search(FourFields());
    std::vector<SearchLine> a, m;
    while (!search.finished()) {
      search.Run(32768, a, m);
      all.Append(a);
      matches.Append(m);
      a.clear();
      m.clear();
      QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    state.counters["lines"] = static_cast<double>(all.size());
  }
}
BENCHMARK(BM_FourFieldSearchIntoListViews)->Unit(benchmark::kMillisecond);

// FrmAsk from a click on 查询 (both questions answered Yes) to the final
// message: slices from the event loop, captions, lists, de-duplication.
void BM_FrmAskFourFieldSearch(benchmark::State& state) {
  ChartState chart;
  FrmAsk window(nullptr, chart);
  window.show();
  window.findChild<QComboBox*>("Combo6")->setCurrentIndex(1);  // 紫微
  window.findChild<QComboBox*>("Combo7")->setCurrentIndex(7);  // 天府
  window.findChild<QComboBox*>("Combo8")->setCurrentIndex(2);  // 寅
  for (const char* name : {"Check1", "Check2", "Check3", "Check4"}) window.findChild<QCheckBox*>(name)->setChecked(true);
  QCoreApplication::processEvents();
  for (auto _ : state) {
    ui::testing::MessageRecorder boxes;
    boxes.AnswerNext(ui::MessageAnswer::Yes);
    boxes.AnswerNext(ui::MessageAnswer::Yes);
    window.OnQuery();
    while (window.Searching()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    if (boxes.count() != 3 || window.AllDatesModel().size() != 259200) state.SkipWithError("search incomplete");
  }
}
BENCHMARK(BM_FrmAskFourFieldSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ziwei::practice

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#elif defined(ZIWEI_HAVE_SEARCH)

BENCHMARK_MAIN();

#else  // a build without the date search

int main() { return 0; }

#endif
