#include "chart/board/layout_audit.h"

#include <memory>

#include "chart/board/chart_model.h"
#include "chart/board/collisions.h"
#include "engine/casting.h"

namespace ziwei::board {
namespace {

constexpr std::size_t kExamples = 20;

class Auditor {
 public:
  Auditor(const AuditBirth& birth, const AuditOptions& options) : birth_(birth), options_(options) {}

  AuditResult Run() {
    EntryInput in;
    in.name = "张三";
    in.sex = birth_.sex;
    in.birth = BirthData{birth_.year, birth_.month, birth_.day, birth_.hour, false};
    in.pillarsText = "甲子年丙寅月甲子日甲子时";
    if (!CastFromEntry(state_, in).ok()) return result_;
    ChartModel model(state_, ChartModelOptions{}, options_.measurer);
    model.Load({});
    result_.charts = 1;
    if (options_.natal) Check(model, "命盘");
    if (options_.decades) {
      for (int k = 1; k <= 12; ++k) {
        model.SelectCombo2(k);
        Check(model, "第" + std::to_string(k) + "大运");
      }
      model.SelectCombo2(0);
    }
    for (int age = options_.firstAge; age <= options_.lastAge; age += options_.ageStep) {
      model.SelectCombo3(age);
      const std::string year = model.controls().combo3.CurrentText();
      Check(model, year);
      if (!options_.months) continue;
      for (int m = 0; m < 12; ++m) {
        model.SelectCombo4(m);
        Check(model, year + " " + model.controls().combo4.CurrentText());
      }
    }
    return result_;
  }

 private:
  template <class Describe>
  void Check(const ChartModel& model, Describe&& state) {
    ++result_.boards;
    found_.clear();
    const std::size_t n = counter_.Count(model.board(), &found_);
    if (n == 0) return;
    result_.overlaps += n;
    ++result_.boardsWithOverlaps;
    for (const Overlap& o : found_) {
      ++result_.kinds[model.board().at(o.lower).name + " × " + model.board().at(o.upper).name];
      if (result_.examples.size() >= kExamples) continue;
      result_.examples.push_back(DescribeBirth(birth_) + " " + std::string(state) + ": " +
                                 DescribeOverlap(model.board(), o));
    }
  }

  AuditBirth birth_;
  AuditOptions options_;
  ChartState state_;
  OverlapCounter counter_;
  std::vector<Overlap> found_;
  AuditResult result_;
};

}  // namespace

AuditBirth AuditChart(int n) {
  AuditBirth b;
  const int pair = n % 60;
  const int month = (n / 60) % 12;
  const int hour = (n / 720) % 12;
  const int sex = (n / 8640) % 2;
  b.year = PairAt(pair + 1);
  b.month = month + 1;
  b.hour = hour + 1;
  b.sex = sex == 0 ? Sex::Male : Sex::Female;
  b.day = n % 30 + 1;
  return b;
}

std::string DescribeBirth(const AuditBirth& b) {
  BirthData d{b.year, b.month, b.day, b.hour, false};
  return std::string(ComposeBirthText(d).Trimmed()) + " " + std::string(SexText(b.sex));
}

void AuditResult::Add(const AuditResult& o) {
  charts += o.charts;
  boards += o.boards;
  overlaps += o.overlaps;
  boardsWithOverlaps += o.boardsWithOverlaps;
  for (const auto& [k, v] : o.kinds) kinds[k] += v;
  for (const std::string& e : o.examples) {
    if (examples.size() >= kExamples) break;
    examples.push_back(e);
  }
}

AuditResult AuditChartBoards(int n, const AuditOptions& options) { return Auditor(AuditChart(n), options).Run(); }

AuditResult AuditCharts(int first, int last, int step, const AuditOptions& options) {
  AuditResult total;
  for (int n = first; n < last; n += step) total.Add(AuditChartBoards(n, options));
  return total;
}

}  // namespace ziwei::board
