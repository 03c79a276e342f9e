// Starting a cast: the data side of every window that fills the case record
// and casts a chart, the checks of the entry window with the system's own
// messages, and parsing of stored and typed birth data.
//
// Who calls what:
//   entry window 排盘 / 保存      CheckBirthData, then CastFromEntry
//   case library row click       CastFromLibraryRow (a malformed row casts nothing)
//   chart window load            LoadChartWindow; hour buttons StepChartHour
//   example-chart window         LoadSiHuaTable at load, then CastExample
//   practice window 排盘         LoadSiHuaTable at load, then CastPractice
//   date search DoIt             DoItCast (or CastMinimal without a state)
// Every form that draws a chart leaves the complete chart (CompleteChart) in
// the state, except CastFromEntry and CastFromLibraryRow, which cast the base
// chart only, as the entry window does before it opens the chart window.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/chart_state.h"
#include "engine/fixed_text.h"
#include "engine/result.h"
#include "engine/settings.h"
#include "engine/vocabulary.h"

namespace ziwei {

inline constexpr std::string_view kUnknownPillars = "未知年未知月未知日未知时";
inline constexpr std::string_view kAnonymousName = "无名氏";

// The placeholder name of a cast without a name, numbered from the second on:
// 1 → 无名氏, 2 → 无名氏2, 3 → 无名氏3 …
std::string PlaceholderName(int number);
// Whether `name` (Simplified, without surrounding blanks) is a placeholder
// name: 无名氏 or 无名氏 followed by a number from 2 on.
bool IsPlaceholderName(std::string_view name);

// Lunar birth data as entered: the month before the leap adjustment.
struct BirthData {
  StemBranch year{Stem::Jia, Branch::Zi};  // parity is not enforced here (see CheckBirthData)
  int month = 1;                           // 1 正 … 12 腊
  int day = 1;                             // 1 初一 … 30 卅十
  int hour = 1;                            // 1 子 … 12 亥
  bool leap = false;
  friend bool operator==(const BirthData&, const BirthData&) = default;
};

// The entry window's fields as START reads them.
struct EntryInput {
  std::string category = "命例";
  std::string name;  // as typed; empty is cast as 无名氏
  Sex sex = Sex::Male;
  BirthData birth;
  std::string pillarsText = std::string(kUnknownPillars);
};

// ---- Checks with the system's messages --------------------------------------

// "不存在  甲丑  年！" for a stem and branch of different parity.
std::string NoSuchYearMessage(StemBranch year);
// The message of 排盘/保存 for a leap 正月.
inline constexpr std::string_view kLeapFirstMonthMessage = "有没有搞错，没有闰正月啊！请重新输入！";
// The message of ticking 闰 while the month is 正.
inline constexpr std::string_view kLeapFirstMonthTickMessage = "有没有搞错，没有闰正月啊！";

// Empty when the data can be cast; otherwise the message, checked in this
// order: month, day, hour out of range; leap 正月; mixed-parity pair.
std::string CheckBirthData(const BirthData& birth);

// ---- Birth texts -----------------------------------------------------------

FixedText<14> ComposeBirthText(const BirthData& birth);
// Reads a stored BirthText (甲子年正月初一日子时, 甲子年闰四月初一日子时;
// trailing blanks allowed). The pair, month, day and hour are read at their
// fixed places and must be valid; an error names what is wrong.
Result<BirthData> ParseBirthText(std::string_view text);

// Typed inputs from outside: month 1..12 or 正 … 腊 (also 正月 … 腊月),
// day 1..30 or 初一 … 卅十, hour a branch (子 or 子时), sex 男 / 女, year a pair
// of the sixty. Errors are Chinese messages; a mixed-parity year gives
// "不存在  甲丑  年！".
Result<StemBranch> ParseYearInput(std::string_view text);
Result<int> ParseMonthInput(std::string_view text);
Result<int> ParseDayInput(std::string_view text);
Result<int> ParseHourInput(std::string_view text);
Result<Sex> ParseSexInput(std::string_view text);

// ---- Caller variants --------------------------------------------------------

// Whether a birth in a leap month on `day` is placed as the month after it.
bool PlacedAsNextMonth(LeapMonthRule rule, int day);

// START of the entry window (data side, steps 1–9): Category, Name (无名氏
// when empty), Sex, YearPair, Month, Day, Hour, BirthText, LeapFlag, the
// leap adjustment by the 闰月设定 rule, CastBaseChart with YinYangSex from the stem as entered,
// PillarsText. The inputs are trusted (CheckBirthData first); out-of-range
// values cast nothing and return an error.
Status CastFromEntry(ChartState& state, const EntryInput& input,
                     LeapMonthRule leapRule = LeapMonthRule::NextMonth);

// Selecting a case in the library: the 66-character stored line. Name
// (characters 3–12, trimmed), Sex (character 13), the birth data from
// BirthText (characters 14–27), PillarsText (the last 12 characters); the
// leap adjustment; CastBaseChart with YinYangSex from the stored stem.
// Category keeps its value. A row whose birth text does not give a valid
// pair, month, day and hour changes nothing and returns the message.
Status CastFromLibraryRow(ChartState& state, std::string_view line,
                          LeapMonthRule leapRule = LeapMonthRule::NextMonth);

// The chart window's load: LoadSiHuaTable, CompleteChart on the record as
// the caller left it, then RecastChart.
Status LoadChartWindow(ChartState& state, const EngineSettings& settings);
// PaiPan's data side: CastBaseChart keeping YinYangSex, then CompleteChart.
Status RecastChart(ChartState& state, const EngineSettings& settings);
// 前一时辰 / 后一时辰: Hour ± 1 (no wrap past 子 or 亥), then RecastChart.
// Returns false when nothing changed.
bool StepChartHour(ChartState& state, int delta, const EngineSettings& settings);

// An example chart from its birth code: sex, year pair, 年, month character,
// 月, day name, 日, hour branch (时) — 男甲子年正月初一日子时. Sets Name, Sex,
// YearPair, Month, Day, Hour, BirthText and YinYangSex (from the code's stem),
// then CastBaseChart keeping YinYangSex and CompleteChart. No leap month;
// Category, LeapFlag and PillarsText are untouched.
Status CastExample(ChartState& state, std::string_view name, std::string_view birthCode,
                   const EngineSettings& settings);

// The practice window's START: Sex, YearPair, Month, Day, Hour, BirthText
// (no leap month), CastBaseChart with YinYangSex from YearPair, CompleteChart.
// Name, Category, LeapFlag and PillarsText are untouched.
Status CastPractice(ChartState& state, Sex sex, StemBranch year, int month, int day, int hour,
                    const EngineSettings& settings);

// The date search's minimal cast DoIt: YearPair, Month, Day, Hour, BirthText,
// LifePalace, PalaceStems, BureauElement, ZiWeiPalace, the major stars and
// LifeStarText; nothing else is consistent afterwards (placed.valid is false,
// placed.lifeStars holds the stars of LifeStarText). Inputs are trusted.
void DoItCast(ChartState& state, StemBranch year, int month, int day, int hour);

// The same minimal cast as plain values, without a state.
struct MinimalCast {
  Palace lifePalace = 0;
  int bureau = 0;
  Palace ziWeiPalace = 0;
  std::array<Star, 2> lifeStars{};  // the stars LifeStarText names
  std::uint8_t lifeStarCount = 0;
  bool borrowed = false;            // taken from the palace opposite the life palace
  bool Has(Star s) const {
    return (lifeStarCount > 0 && lifeStars[0] == s) || (lifeStarCount > 1 && lifeStars[1] == s);
  }
};
MinimalCast CastMinimal(StemBranch year, int month, int day, int hour);
FixedText<6> LifeStarTextOf(const MinimalCast& cast);

}  // namespace ziwei
