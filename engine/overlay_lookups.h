// The luck overlays' lookups: the decade palace and the decade of an age, the
// year pair of an age, 斗君 and the month ring of a flowing year, the minor
// limit (小限), the month pillar, the flowing 博士 / 将前 / 岁前 rings — and the
// whole overlay of a chosen decade, year and month as typed values, which
// ziwei-cli lists and the chart windows draw.
//
// All of it is pure: the lookups take the few record fields they need (the
// overloads taking a MingLi read them from the record).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/chart_state.h"
#include "engine/json_writer.h"
#include "engine/luck.h"
#include "engine/result.h"
#include "engine/stars.h"
#include "engine/vocabulary.h"

namespace ziwei {

// The palaces of a period's moving stars in label order: 禄 羊 陀 钺 魁 昌 曲,
// and 鸾 喜 解.
std::array<Palace, 7> InLabelOrder(const PeriodStemStars& s);
std::array<Palace, 3> InLabelOrder(const PeriodBranchStars& s);

// ---- Decades and ages ------------------------------------------------------------

// 第k大运 (k = 1..12): the life palace for k = 1, otherwise k − 1 palaces on,
// forward for 阳男 and 阴女, backward for 阴男 and 阳女. 0 for k outside 1..12
// or no life palace.
Palace DecadePalace(Palace life, int k, bool forward);
Palace DecadePalace(const MingLi& r, int k);

// The decade (1..12) holding a nominal age: floor((age − bureau) / 10) + 1;
// 0 before the first decade (age below the bureau number) or without a
// bureau. Ages past the twelfth decade have none either.
int DecadeOfAge(int age, int bureau);

// The year of nominal age n (n ≥ 1): the birth pair advanced n − 1 places
// along the sixty (癸亥 wraps to 甲子).
StemBranch YearPairOfAge(StemBranch birthYear, int age);

// ---- Year and month ----------------------------------------------------------------

// 斗君, the palace of the first month of a year with this branch: from the
// branch's palace count the birth month back (Month − 1 palaces backward),
// then the birth hour on (Hour − 1 palaces forward). Month and Hour are the
// natal lunar month and hour of the record; 0 when either is out of range.
Palace FindDouJunPalace(Branch yearBranch, int month, int hour);
Palace FindDouJunPalace(const MingLi& r, Branch yearBranch);

// 正月二月…腊月 laid two characters per palace, palace 1 (子) first, with 正月
// in the 斗君 palace and the months forward from it (24 characters). Empty
// when there is no 斗君 palace.
std::string BuildMonthRing(Branch yearBranch, int month, int hour);
std::string BuildMonthRing(const MingLi& r, Branch yearBranch);

// 小限 of a nominal age: (age − 1) mod 12 palaces from the minor-limit start,
// forward for a man, backward for a woman. 0 without a start or for age < 1.
Palace FindMinorLimitPalace(int age, Palace minorLimitStart, bool male);
// The record's form: a man when the last character of YinYangSex is 男.
Palace FindMinorLimitPalace(const MingLi& r, int age);

// Month m (1 正月 … 12 腊月) of a flowing year: its branch (正月 寅 … 冬月 子,
// 腊月 丑) and its pillar by 五虎遁 (正月 is 丙寅 for the year stems 甲 and 己).
Branch MonthBranch(int month);
StemBranch MonthPillar(Stem yearStem, int month);

// ---- Day and hour -------------------------------------------------------------------

// 流日 and 流时 as the school that counts the day from the month counts them:
// 初一 stands in the palace of the flowing month (the palace carrying its
// name, counted from 斗君), each later day one palace forward; the hour 子
// stands in the day's palace, each later hour one palace forward. 0 for a
// palace, day or hour out of range.
Palace FindDayPalace(Palace monthPalace, int day);
Palace FindHourPalace(Palace dayPalace, Branch hour);
// The hour pillar by 五鼠遁 from the day stem: 甲己 日 甲子时, 乙庚 丙子,
// 丙辛 戊子, 丁壬 庚子, 戊癸 壬子, each later hour one stem on.
StemBranch HourPillar(Stem dayStem, Branch hour);

// The flowing twelve-god rings of a year, the names by palace [1..12] (one-
// character names keep their leading blank, as the natal tables do):
//   博士 from the 禄存 palace of the year stem, forward for 阳男/阴女 — the
//        natal class, not the year's;
//   将前 with 将星 in 子 (申子辰), 酉 (巳酉丑), 午 (寅午戌) or 卯 (亥卯未);
//   岁前 with 岁建 in the year branch.
using CycleRing = std::array<std::string_view, 13>;
CycleRing FlowingBoShi(Palace luCunPalace, bool forward);
CycleRing FlowingJiangQian(Branch yearBranch);
CycleRing FlowingSuiQian(Branch yearBranch);

// ---- A whole overlay ---------------------------------------------------------------

// What the lists choose: a decade (1..12), or a year by nominal age (1..99)
// and optionally a month of it (1..12). 0 = not chosen. A year brings the
// decade that holds its age, so decade and age are not chosen together.
struct LuckChoice {
  int decade = 0;
  int age = 0;
  int month = 0;
  // A day (1..30) of the chosen month and an hour (1 子 … 12 亥) of that
  // day; the day needs its pillar, which the calendar gives for the real
  // date (the engine has no calendar).
  int day = 0;
  int hour = 0;
  std::optional<StemBranch> dayPillar = std::nullopt;
};

struct DecadeOverlay {
  int number = 0;       // 1..12
  Palace palace = 0;    // where 运命宫 stands
  Stem stem = Stem::Jia;  // the decade palace's stem
  PeriodStemStars stars{};  // 运禄 运羊 运陀 运钺 运魁 运昌 运曲
  std::array<Star, 4> siHua{};  // 化禄 化权 化科 化忌 of the stem
  PeriodMaLuanXi maLuanXi{};    // 运马 运鸾 运喜, by the decade palace's branch
};

struct YearOverlay {
  int age = 0;
  StemBranch pair{};
  Palace palace = 0;  // the year branch's palace: 流命宫 and 岁建
  PeriodStemStars stemStars{};      // 流禄 流羊 流陀 流钺 流魁 流昌 流曲
  PeriodBranchStars branchStars{};  // 流鸾 流喜 流解
  Palace tianMa = 0;                // 流马
  std::array<Star, 4> siHua{};
  CycleRing boShi{}, jiangQian{}, suiQian{};
  Palace minorLimit = 0;
  Palace douJun = 0;
  std::string months;  // BuildMonthRing
};

struct MonthOverlay {
  int month = 0;       // 1 正月 … 12 腊月
  StemBranch pillar{};
  Palace palace = 0;   // the palace carrying the month's name
  std::array<Star, 4> siHua{};
};

// A flowing day or hour: its pillar, its palace (日命 / 时命), the seven
// stars of its stem (日禄 … / 时禄 …) and its stem's 四化.
struct FinePeriodOverlay {
  StemBranch pillar{};
  Palace palace = 0;
  PeriodStemStars stars{};
  std::array<Star, 4> siHua{};
};
struct DayOverlay : FinePeriodOverlay {
  int day = 0;  // 1..30
};
struct HourOverlay : FinePeriodOverlay {
  Branch hour = Branch::Zi;
};

struct LuckOverlay {
  std::optional<DecadeOverlay> decade;  // chosen, or the one holding the year's age
  std::optional<YearOverlay> year;
  std::optional<MonthOverlay> month;
  std::optional<DayOverlay> day;
  std::optional<HourOverlay> hour;
  // natal, decade, year, month, day or hour.
  std::string_view StateName() const;
};

// A choice from outside (the command line): each text empty when not given.
// Decade 1..12 (or 第3大运), age 1..99 (or 甲子[01]岁's 01), month 1..12 or
// 正 … 腊 (正月 … 腊月), day 1..30 or 初一 … 卅十, hour a branch (子 or 子时).
// Refused with a Chinese message: a value out of range, a decade together
// with an age (a year brings its own decade), a month without an age, a day
// without a month, an hour without a day. The day's pillar is the caller's.
Result<LuckChoice> ParseLuckChoice(std::string_view decade, std::string_view age, std::string_view month,
                                   std::string_view day = {}, std::string_view hour = {});

// The overlay of a choice on a cast chart (the 四化 rows as loaded in the
// state). A decade or age out of range, or a month without a year, is left
// out; an age before the first decade gives a year without a decade.
LuckOverlay ComputeLuckOverlay(const ChartState& state, const LuckChoice& choice);

// The entry text of a year as the year list shows it: 甲子[01]岁.
std::string YearEntryText(StemBranch pair, int age);
// The label of a flowing day or hour as the centre panel shows it:
// 甲子[初五], 丙寅[寅时].
std::string DayLabel(const DayOverlay& d);
std::string HourLabel(const HourOverlay& h);

// What WriteLuckOverlayJson adds beyond the overlay itself.
struct LuckJsonOptions {
  bool maLuanXi = false;  // 运马 运鸾 运喜 and 流马 among the stars
};

// "overlay":{"state":…, "decade":{…}, "year":{…}, "month":{…}} into an open
// object; the parts not chosen are left out. Palaces are branch names,
// palace rings and cycle rings are arrays of twelve, palace 子 first.
void WriteLuckOverlayJson(JsonWriter& w, const LuckOverlay& overlay, const LuckJsonOptions& options = {});

}  // namespace ziwei
