#include "cases/calendar_panel_model.h"

#include <algorithm>
#include <cstdio>

#include "cases/case_library.h"
#include "engine/text.h"

namespace ziwei::cases {
namespace {

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// 冬月 and 腊月 as the panel writes them.
std::string WithNumberedMonths(std::string s) {
  return ReplaceAll(ReplaceAll(std::move(s), "冬月", "十一月"), "腊月", "十二月");
}

std::string SelectedDateText(const calendar::CivilDate& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d年%02d月%02d日", d.year, d.month, d.day);
  return buf;
}

}  // namespace

Clock SystemClock() {
  return [] { return calendar::LocalNow(); };
}

std::string GridLunarText(const calendar::DayRow& row) {
  if (row.term >= 0) return std::string(calendar::kTermNames[static_cast<std::size_t>(row.term)]);
  if (row.lunar.day != 1) return calendar::LunarDayName(row.lunar.day);
  // The first day of a lunar month shows the month's name. A leap month is 闰
  // and the ordinary name (闰正月 too: only an ordinary 正月 is 春节).
  const calendar::MonthNumber whole{row.lunar.month.number, false};
  if (row.lunar.month.leap) return "闰" + WithNumberedMonths(calendar::LunarMonthName(whole));
  if (row.lunar.month.number == 1) return "春节";
  return WithNumberedMonths(calendar::LunarMonthName(whole));
}

CalendarPanelModel::CalendarPanelModel(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = SystemClock();
}

void CalendarPanelModel::EnsureYear(int year) {
  // PaiAll only when the tables hold another year; the calendar object keeps
  // the year's astronomy, so a month change costs no new computation.
  if (tables_.year != year || tables_.days.empty()) tables_ = calendar_.PaiAll(year);
}

void CalendarPanelModel::TianRiLi(int year, int month) {
  year_ = year;
  month_ = month;
  selected_ = -1;
  cells_.fill(GridCell{});
  const calendar::DayRow* first = tables_.year == year ? tables_.Find({year, month, 1}) : nullptr;
  if (!first) return;
  const int w = first->weekday;  // Sunday first
  const auto begin = tables_.days.begin() + (first - tables_.days.data());
  int k = 0;
  for (auto it = begin; it != tables_.days.end() && it->date.month == month && k < 31; ++it, ++k) {
    GridCell& cell = cells_[static_cast<std::size_t>(k + w)];
    cell.day = k + 1;
    cell.lunar = GridLunarText(*it);
    cell.red = it->term >= 0 || cell.lunar == "春节";
  }
}

int CalendarPanelModel::CellOfDay(int day) const {
  for (int n = 0; n < kGridCells; ++n)
    if (cells_[static_cast<std::size_t>(n)].day == day && day != 0) return n;
  return -1;
}

std::optional<DaySelection> CalendarPanelModel::ShowTxt(int n) {
  if (n < 0 || n >= kGridCells || cells_[static_cast<std::size_t>(n)].empty()) return std::nullopt;
  for (GridCell& c : cells_) c.mark = CellMark::Plain;

  DaySelection s;
  s.date = {year_, month_, cells_[static_cast<std::size_t>(n)].day};
  const calendar::LocalTime now = clock_();
  s.today = now.date == s.date;
  cells_[static_cast<std::size_t>(n)].mark = s.today ? CellMark::Today : CellMark::Selected;
  selected_ = n;
  s.selectedDate = SelectedDateText(s.date);

  FillDaySelection(tables_, calendar::CurrentHourBranch(now.hour, now.minute, now.second), s);
  return s;
}

void FillDaySelection(const calendar::YearTables& tables, Branch hour, DaySelection& s) {
  const calendar::DayRow* row = tables.Find(s.date);
  if (!row) return;  // tables of another year: the pillars stay empty
  s.lunarWords = WithNumberedMonths(row->words);
  s.nayin = LookUpNayin(PairName(row->lunar_year_pair));
  const auto pillars = calendar::PillarsOfDate(tables, s.date, hour);
  if (!pillars) return;
  s.yearMonthDay = PairName(pillars->year) + "年 " + PairName(pillars->month) + "月 " + PairName(pillars->day) + "日";
  s.hourSequence.clear();
  for (const StemBranch& h : calendar::TwelveHourPillars(pillars->day.stem)) s.hourSequence += PairName(h) + " ";
  s.pillars = calendar::PillarsText(*pillars);
}

std::optional<DaySelection> CalendarPanelModel::ShuaXin(int year, int month) {
  EnsureYear(year);
  TianRiLi(year, month);
  return ShowTxt(CellOfDay(1));
}

std::optional<DaySelection> CalendarPanelModel::GoToToday() {
  const calendar::LocalTime now = clock_();
  const int year = std::clamp(now.date.year, kFirstYear, kLastYear);
  EnsureYear(year);
  TianRiLi(year, now.date.month);
  return ShowTxt(CellOfDay(now.date.day));
}

std::string CalendarPanelModel::ClockText() const { return FormatCastTime(clock_()); }

}  // namespace ziwei::cases
