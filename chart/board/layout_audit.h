// The layout audit: casts the charts of a fixed sample, loads each into a
// chart model as the chart window does, walks every state its lists can
// show and counts the overlapping boxes of each board (collisions.h).
//
// The sample is every year pair (60) × lunar month (12) × hour (12) × sex
// (2): 17 280 charts. The birth day of chart n runs through 初一 … 卅十 with
// n, so every day of the month occurs (the day moves 紫微 and the stars
// counted from it). For each chart the audit looks at the natal board, each
// of the twelve decades, and each age 1–99 alone and with each of the
// twelve months; on request also with the reading aids on, each palace
// selected, and a day and an hour of each month (or every day and every
// hour). A flying arrow's point outside the centre counts as an overlap too.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "chart/board/board.h"
#include "core/chart_view_settings.h"
#include "engine/chart_state.h"
#include "engine/vocabulary.h"

namespace ziwei::board {

inline constexpr int kAuditCharts = 60 * 12 * 12 * 2;

struct AuditBirth {
  StemBranch year{};
  int month = 1, day = 1, hour = 1;
  Sex sex = Sex::Male;
};
// Chart n (0 ≤ n < kAuditCharts) of the sample.
AuditBirth AuditChart(int n);
// 甲子年五月初五日子时 男 — for messages.
std::string DescribeBirth(const AuditBirth& b);

struct AuditOptions {
  bool natal = true;
  bool decades = true;
  int firstAge = 1, lastAge = 99, ageStep = 1;
  bool months = true;  // with each year, each of the twelve months
  const TextMeasurer* measurer = nullptr;  // the design's metrics when null
  // What the chart adds on request (all off: the designed chart).
  core::ChartViewSettings view;
  // Each of the twelve palaces selected by a click on the natal chart.
  bool selections = false;
  // Each of the twelve palaces clicked with each decade and each year shown
  // (flown with the layer's stems when view.flyingArrows is on).
  bool layerSelections = false;
  // With each month, a day of it and then an hour of that day: the day d and
  // its pillar, and the hour, run through every value across the sample
  // (they depend on the chart, the age and the month).
  bool daysAndHours = false;
  // With daysAndHours: every day 初一 … 卅十 of each month (their pillars
  // running on through the sixty), then every hour of the last of them.
  bool everyDayAndHour = false;
};

struct AuditResult {
  std::size_t charts = 0;
  std::size_t boards = 0;
  std::size_t overlaps = 0;
  std::size_t boardsWithOverlaps = 0;
  // The first few overlaps found, described with their chart and state.
  std::vector<std::string> examples;
  // How many overlaps each pair of label families had ("流四化 × Label流解").
  std::map<std::string, std::size_t> kinds;
  void Add(const AuditResult& other);
};

// Audits one chart of the sample.
AuditResult AuditChartBoards(int n, const AuditOptions& options = {});
// Charts first, first + step, … below last (exclusive).
AuditResult AuditCharts(int first, int last, int step, const AuditOptions& options = {});

}  // namespace ziwei::board
