// The date search of 安星演练: for which lunar birth data does the life
// palace sit in a chosen branch and hold a chosen major star (or pair)?
//
// Brute force over abstract lunar dates (every month thirty days, no leap
// months): the fields the user ticks — year pair (60), month (12), day (30),
// hour (12) — are varied, the others come from the window's date lists, and
// every combination gets the minimal cast of DoIt (life palace, palace stems,
// bureau, 紫微, the fourteen major stars, LifeStarText). All four ticked makes
// 60 × 12 × 30 × 12 = 259 200 charts.
//
// The search procedures 仅年 … 年_月_日_时 all loop in the same order, outer
// to inner year pair, month, day, hour, over the fields they vary, so one
// enumerator serves every combination of ticked boxes, 年_日_时 included.
//
// Pure C++: the window runs a DateSearch in slices from its event loop and
// ziwei-cli search runs it to the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/casting.h"
#include "engine/stars.h"
#include "engine/vocabulary.h"

namespace ziwei::practice {

// ---- The window's texts ------------------------------------------------------

inline constexpr std::string_view kNoStarMessage = "没有选择主星！";
inline constexpr std::string_view kNoPalaceMessage = "没有选择命宫所在位置！";
inline constexpr std::string_view kNoSuchYearTitle = "有没有搞错";
inline constexpr std::string_view kNoFieldMessage = "小伙，你没有勾选要查询的年、月、日、时项目！";
inline constexpr std::string_view kNoFieldTitle = "让我查啥啊？";
// The four-field search computes 259 200 charts (21 600 distinct casts); on
// this program's own measurement (BM_FrmAskFourFieldSearch, a 2-core
// machine) it ends in about 0.03 s of processor time, lists included, and
// within 0.08 s on a machine busy with other builds.
inline constexpr std::string_view kFourFieldQuestion =
    "小伙，这样将会有 259200 项的计算！约需 0.05 秒。\n"
    "你确定进行计算吗？";
inline constexpr std::string_view kStartQuestion =
    "计算即将开始！计算期间窗口照常响应。\n"
    "准备好了点击 “是” ，将正式开始计算！";
inline constexpr std::string_view kStartQuestionTitle = "现在后悔还来得及...";
inline constexpr std::string_view kAllDatesCaption = "主星在宫所有情况";
inline constexpr std::string_view kMatchesCaption = "符合查询条件的日期";
// The save icon (and the canvas's menu) with no chart on the canvas.
inline constexpr std::string_view kNoChartMessage = "还没有排出星盘，没有可以保存的星盘！\n请先按“排盘”，或单击查询结果中的一个日期。";

// "主星在宫所有情况有 12 项" / "符合查询条件的日期有 3 项".
std::string AllDatesCaption(std::size_t lines);
std::string MatchesCaption(std::size_t lines);
// "查询完毕！耗时 0.046 秒！符合查询条件的日期有 3 项！": the seconds as a plain
// decimal number (at most three decimals, no trailing zeros).
std::string SearchDoneMessage(double seconds, std::size_t matches);

// ---- What is searched ------------------------------------------------------------

// The boxes 所有年, 所有月, 所有日, 所有时 as bits.
using FieldSet = unsigned;
inline constexpr FieldSet kVaryYear = 1, kVaryMonth = 2, kVaryDay = 4, kVaryHour = 8;
inline constexpr FieldSet kVaryAll = kVaryYear | kVaryMonth | kVaryDay | kVaryHour;

// The search procedure of a set of ticked boxes: 仅年, 年_月, 时_日, 年_日_时,
// 年_月_日_时 …; "" for none ticked.
std::string_view ProcedureName(FieldSet vary);
// Charts the procedure computes: 60, 12, 30 or 12 per varied field, multiplied.
std::size_t ChartCount(FieldSet vary);
// Parses the boxes as ziwei-cli takes them: "年,月,日,时" (any of them, also
// 所有年 … and year, month, day, hour). nullopt for an unknown name.
std::optional<FieldSet> ParseFields(std::string_view text);

// An abstract lunar birth date.
struct LunarDate {
  std::uint8_t year = 1;   // 1..60 in the sixty cycle (1 = 甲子)
  std::uint8_t month = 1;  // 1 正 … 12 腊
  std::uint8_t day = 1;    // 1 初一 … 30 卅十
  std::uint8_t hour = 1;   // 1 子 … 12 亥
  friend bool operator==(const LunarDate&, const LunarDate&) = default;
};
// One number per date, for the hash set of the de-duplication.
constexpr std::uint32_t DateKey(const LunarDate& d) {
  return (std::uint32_t{d.year} << 24) | (std::uint32_t{d.month} << 16) | (std::uint32_t{d.day} << 8) | d.hour;
}
// The trimmed BirthText: 甲子年正月初一日子时.
std::string BirthTextOf(const LunarDate& d);

// A major star as Combo6 / Combo7 hold it: nullopt for no choice and for the
// blank item (two spaces), which never matches by itself.
std::optional<Star> StarOfComboText(std::string_view text);

struct SearchQuery {
  LunarDate fixed;              // the fields not varied (the window's date lists)
  FieldSet vary = 0;
  std::optional<Star> star6;    // Combo6
  std::optional<Star> star7;    // Combo7
  Palace palace = 0;            // Combo8: the life palace's branch
};

// How many times DoIt appends the date to the matches for one cast, 0..3,
// by its rules in their order:
//   a. the life palace's stars (LifeStarText) are exactly the chosen star, or
//      the chosen pair in either order, in the chosen branch;
//   b. Combo6 holds a star that LifeStarText names, in the chosen branch;
//   c. the same for Combo7.
// A star borrowed from the opposite palace (an empty life palace) counts, as
// LifeStarText names it.
int DoItAppends(const MinimalCast& cast, const SearchQuery& query);

// One computed chart: the date and what LifeStarText names.
struct SearchLine {
  LunarDate date;
  std::uint8_t lifePalace = 0;
  std::uint8_t starCount = 0;
  Star stars[2] = {Star::ZiWei, Star::ZiWei};
};
// LifeStarText trimmed: 天机太阴在寅.
std::string LifeStarTextOf(const SearchLine& line);
// A line of the all-dates list: 甲子年正月初一日子时→天机太阴在寅.
std::string AllDatesLine(const SearchLine& line);

// A search in progress. Charts are computed in loop order; each gives one
// line of the all-dates list, and a matching chart gives its date to the
// matches unless the date is already there: DoIt may append a date up to
// three times, and only the first of equal lines is kept, in order (a hash
// set of the dates listed, so the whole search stays linear).
class DateSearch {
 public:
  explicit DateSearch(const SearchQuery& query);

  std::size_t total() const { return total_; }
  std::size_t computed() const { return next_; }
  bool finished() const { return next_ >= total_; }
  // DoIt's appends so far, duplicates included.
  std::size_t appends() const { return appends_; }

  // Computes up to `charts` more charts, appending to `all` and `matches`.
  void Run(std::size_t charts, std::vector<SearchLine>& all, std::vector<SearchLine>& matches);

  // The date of chart number i (0-based, loop order).
  LunarDate DateAt(std::size_t i) const;

 private:
  void Advance(LunarDate& d) const;

  SearchQuery query_;
  std::vector<std::uint8_t> appendsOf_;  // DoIt's appends per distinct minimal cast
  std::size_t total_ = 0;
  std::size_t next_ = 0;
  std::size_t appends_ = 0;
  std::unordered_set<std::uint32_t> listed_;
};

struct SearchResult {
  std::vector<SearchLine> all;      // one line per chart computed
  std::vector<SearchLine> matches;  // each matching date once, first occurrence order
  std::size_t appends = 0;          // DoIt's appends before removing duplicates
};
// The whole search at once.
SearchResult RunSearch(const SearchQuery& query);

}  // namespace ziwei::practice
