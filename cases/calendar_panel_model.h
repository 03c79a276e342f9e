// The perpetual-calendar panel of the entry window, without widgets: the
// shown year and month, the 6 × 7 month grid with its texts and marks, and the
// texts a day's selection writes into the window (the lunar date words and the
// four pillars).
//
// The grid: cell n (0 … 41) is column n mod 7 (0 = Sunday … 6 = Saturday) of
// row n / 7; day d of the shown month stands in cell d − 1 + w, w the weekday
// of the 1st. Each cell shows the day number over a lunar text: the day name,
// the month name on a lunar month's first day (正月 as 春节, 冬月 and 腊月
// as 十一月 and 十二月, a leap month with 闰), or the solar term that falls on
// the day, which wins over the month name. Terms and 春节 are red.
//
// The clock is read through the Clock given at construction, so "today" and
// the hour of a selection can be fixed.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "calendar/lunar_calendar.h"
#include "calendar/pillars.h"

namespace ziwei::cases {

// The local date and time now.
using Clock = std::function<calendar::LocalTime()>;
Clock SystemClock();

inline constexpr int kGridCells = 42;
inline constexpr int kFirstYear = 1600;  // ComboNian's range
inline constexpr int kLastYear = 9999;

enum class CellMark {
  Plain,     // white
  Selected,  // green
  Today,     // the selected cell when it is today: orange
};

struct GridCell {
  int day = 0;            // Gregorian day number; 0 for a cell outside the month
  std::string lunar;      // the lunar text
  bool red = false;       // a solar term or 春节
  CellMark mark = CellMark::Plain;
  bool empty() const { return day == 0; }
};

// What a selection writes into the entry window.
struct DaySelection {
  calendar::CivilDate date;
  bool today = false;
  std::string selectedDate;  // Lb选定日: 2012年03月05日
  // Lb年代: 壬辰(龙)年二月十三, 十一月 and 十二月 for 冬月 and 腊月, 闰 before a
  // leap month's name; nullopt when the day table has no row for the date
  // (the label then keeps its text).
  std::optional<std::string> lunarWords;
  std::string nayin;          // Lb纳音: the 纳音 of the date's lunar-year pair
  std::string yearMonthDay;   // Lb年月日: 辛卯年 庚寅月 甲子日
  std::string hourSequence;   // Lb时辰顺序: the twelve hour pillars 子 … 亥, each followed by a blank
  std::string pillars;        // Text干支: 辛卯年 庚寅月 甲子日 甲子时 (15 characters)
};

class CalendarPanelModel {
 public:
  explicit CalendarPanelModel(Clock clock = SystemClock());

  // Click of 今: shows today's month (building its year when the tables hold
  // another) and selects today.
  std::optional<DaySelection> GoToToday();

  // ShuaXin, after a year or month choice: the tables follow the year, the
  // month is drawn and its 1st selected.
  std::optional<DaySelection> ShuaXin(int year, int month);

  // TianRiLi: draws the month from the day table (nothing selected).
  void TianRiLi(int year, int month);

  // ShowTxt: selects cell n; nullopt (and nothing changes) for an empty cell.
  std::optional<DaySelection> ShowTxt(int cell);

  int Year() const { return year_; }
  int Month() const { return month_; }
  const std::array<GridCell, kGridCells>& Cells() const { return cells_; }
  int SelectedCell() const { return selected_; }  // −1 before a selection
  // The cell of day d of the shown month, or −1.
  int CellOfDay(int day) const;

  // The tables of the year on show (PaiAll): day table, term table, 立春.
  const calendar::YearTables& Tables() const { return tables_; }

  // LBNow: 2012年03月05日09时05分33秒 from the clock now.
  std::string ClockText() const;
  calendar::LocalTime Now() const { return clock_(); }

 private:
  void EnsureYear(int year);

  Clock clock_;
  calendar::LunarCalendar calendar_;
  calendar::YearTables tables_;
  int year_ = 0;
  int month_ = 0;
  std::array<GridCell, kGridCells> cells_{};
  int selected_ = -1;
};

// The lunar words, 纳音, pillars and hour sequence of s.date at an hour, from
// the tables of the date's year (nothing is filled for a date of another year).
void FillDaySelection(const calendar::YearTables& tables, Branch hour, DaySelection& s);

// The lunar text of a day-table row as the grid shows it.
std::string GridLunarText(const calendar::DayRow& row);

}  // namespace ziwei::cases
