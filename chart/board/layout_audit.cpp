#include "chart/board/layout_audit.h"

#include <memory>

#include "chart/board/chart_model.h"
#include "chart/board/collisions.h"
#include "calendar/lunar_months.h"
#include "calendar/pillars.h"
#include "engine/casting.h"
#include "engine/overlay_lookups.h"

namespace ziwei::board {
namespace {

constexpr std::size_t kExamples = 20;

// The four pillars the entry window would give the chart: unknown, but for
// one chart in sixty those of the birth in the lunar year of its pair
// nearest 2000, so that the dates found again from them (the Gregorian
// birth, the Western years) are drawn too. Finding a date costs the
// calendar's astronomy, which the rest of the sample does without.
std::string PillarsOf(int n, const AuditBirth& b) {
  if (n % 60 != 0) return std::string(kUnknownPillars);
  const int year = calendar::LunarYearOfPair(b.year, 2000);
  const auto date = calendar::SolarDateOfLunar(year, b.month, false, b.day);
  if (!date) return std::string(kUnknownPillars);
  const StemBranch day = calendar::DayGanZhi(*date);
  return PairName(b.year) + "年" + PairName(MonthPillar(b.year.stem, b.month)) + "月" + PairName(day) + "日" +
         PairName(HourPillar(day.stem, BranchAt(b.hour))) + "时";
}

class Auditor {
 public:
  Auditor(int n, const AuditOptions& options) : n_(n), birth_(AuditChart(n)), options_(options) {}

  AuditResult Run() {
    EntryInput in;
    in.name = "张三";
    in.sex = birth_.sex;
    in.birth = BirthData{birth_.year, birth_.month, birth_.day, birth_.hour, false};
    in.pillarsText = PillarsOf(n_, birth_);
    if (!CastFromEntry(state_, in).ok()) return result_;
    ChartModel model(state_, ChartModelOptions{}, options_.measurer);
    ChartLoadSettings settings;
    settings.view = options_.view;
    model.Load(settings);
    result_.charts = 1;
    if (options_.natal) Check(model, "命盘");
    if (options_.selections) {
      for (int p = 1; p <= 12; ++p) {
        model.SelectPalace(p);
        Check(model, "选" + std::string(PalaceBranchText(p)) + "宫");
      }
      model.SelectCombo1(0);
    }
    if (options_.decades) {
      for (int k = 1; k <= 12; ++k) {
        model.SelectCombo2(k);
        Check(model, "第" + std::to_string(k) + "大运");
        if (options_.layerSelections) SelectEach(model, "第" + std::to_string(k) + "大运", [&] { model.SelectCombo2(k); });
      }
      model.SelectCombo2(0);
    }
    for (int age = options_.firstAge; age <= options_.lastAge; age += options_.ageStep) {
      model.SelectCombo3(age);
      const std::string year = model.controls().combo3.CurrentText();
      Check(model, year);
      if (options_.layerSelections) SelectEach(model, year, [&] { model.SelectCombo3(age); });
      if (!options_.months) continue;
      for (int m = 0; m < 12; ++m) {
        model.SelectCombo4(m);
        const std::string month = year + " " + model.controls().combo4.CurrentText();
        Check(model, month);
        if (!options_.daysAndHours) continue;
        // A day and an hour that run through every value across the sample.
        const int k = n_ + age * 7 + m * 13;
        if (options_.everyDayAndHour) {
          for (int day = 1; day <= 30; ++day) ShowDay(model, month, day, PairAt((k + day) % 60 + 1));
          for (int hour = 1; hour <= 12; ++hour) ShowHour(model, month + " 卅十", hour);
          continue;
        }
        const int day = k % 30 + 1, hour = (k / 30 + age) % 12 + 1;
        const std::string shown = ShowDay(model, month, day, PairAt(k * 7 % 60 + 1));
        ShowHour(model, shown, hour);
      }
    }
    return result_;
  }

 private:
  // Each palace clicked on the board `shown` describes; `again` shows that
  // board again after each (a click without the arrows removes the overlay).
  template <class Again>
  void SelectEach(ChartModel& model, const std::string& shown, Again&& again) {
    for (int p = 1; p <= 12; ++p) {
      model.SelectPalace(p);
      Check(model, shown + " 选" + std::string(PalaceBranchText(p)) + "宫");
      again();
    }
  }

  // Shows day `day` with its pillar and checks the board; its description.
  std::string ShowDay(ChartModel& model, const std::string& month, int day, StemBranch pillar) {
    model.ShowDay(day, pillar);
    std::string shown = month + " " + DayName(day) + PairName(pillar);
    Check(model, shown);
    return shown;
  }
  void ShowHour(ChartModel& model, const std::string& day, int hour) {
    model.ShowHour(hour);
    Check(model, day + " " + std::string(BranchText(BranchAt(hour))) + "时");
  }

  template <class Describe>
  void Check(const ChartModel& model, Describe&& state) {
    ++result_.boards;
    found_.clear();
    std::vector<std::string> arrows;
    const std::size_t outside =
        ArrowPointsOutside(model.board(), kCentreLeft, kCentreTop, kCentreRight, kCentreBottom, &arrows);
    const std::size_t n = counter_.Count(model.board(), &found_) + outside;
    if (n == 0) return;
    for (const std::string& a : arrows) {
      ++result_.kinds["Arrow outside the centre"];
      if (result_.examples.size() < kExamples)
        result_.examples.push_back(DescribeBirth(birth_) + " " + std::string(state) + ": " + a + " 出中宫");
    }
    result_.overlaps += n;
    ++result_.boardsWithOverlaps;
    for (const Overlap& o : found_) {
      ++result_.kinds[SlotFamily(model.board(), o.lower) + " × " + SlotFamily(model.board(), o.upper)];
      if (result_.examples.size() >= kExamples) continue;
      result_.examples.push_back(DescribeBirth(birth_) + " " + std::string(state) + ": " +
                                 DescribeOverlap(model.board(), o));
    }
  }

  int n_;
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

AuditResult AuditChartBoards(int n, const AuditOptions& options) { return Auditor(n, options).Run(); }

AuditResult AuditCharts(int first, int last, int step, const AuditOptions& options) {
  AuditResult total;
  for (int n = first; n < last; n += step) total.Add(AuditChartBoards(n, options));
  return total;
}

}  // namespace ziwei::board
