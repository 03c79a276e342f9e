#include "practice/search.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/base_chart.h"
#include "engine/text.h"

namespace ziwei::practice {

std::string AllDatesCaption(std::size_t lines) {
  return std::string(kAllDatesCaption) + "有 " + std::to_string(lines) + " 项";
}

std::string MatchesCaption(std::size_t lines) {
  return std::string(kMatchesCaption) + "有 " + std::to_string(lines) + " 项";
}

std::string SearchDoneMessage(double seconds, std::size_t matches) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", seconds);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return "查询完毕！耗时 " + s + " 秒！符合查询条件的日期有 " + std::to_string(matches) + " 项！";
}

// ---- Procedures ------------------------------------------------------------------------

namespace {

// Loop order, outer to inner, with the size of each loop.
struct Loop {
  FieldSet field;
  std::size_t size;
};
constexpr std::array<Loop, 4> kLoops = {{{kVaryYear, 60}, {kVaryMonth, 12}, {kVaryDay, 30}, {kVaryHour, 12}}};

}  // namespace

std::string_view ProcedureName(FieldSet vary) {
  // Indexed by the bits 年 1, 月 2, 日 4, 时 8.
  static constexpr std::array<std::string_view, 16> kNames = {
      "",        "仅年",     "仅月",     "年_月",     "仅日",     "年_日",     "月_日",     "年_月_日",
      "仅时",    "年_时",    "时_月",    "年_月_时",  "时_日",    "年_日_时",  "月_日_时",  "年_月_日_时"};
  return kNames[vary & kVaryAll];
}

std::size_t ChartCount(FieldSet vary) {
  if ((vary & kVaryAll) == 0) return 0;
  std::size_t n = 1;
  for (const Loop& l : kLoops)
    if (vary & l.field) n *= l.size;
  return n;
}

std::optional<FieldSet> ParseFields(std::string_view text) {
  static constexpr std::string_view kWideComma = "，";
  FieldSet set = 0;
  // Items separated by "," or "，".
  while (true) {
    const std::size_t comma = text.find(',');
    const std::size_t wide = text.find(kWideComma);
    const std::size_t end = std::min(comma, wide);
    const std::string item = text::Trim(text.substr(0, end));
    if (item == "年" || item == "所有年" || item == "year") {
      set |= kVaryYear;
    } else if (item == "月" || item == "所有月" || item == "month") {
      set |= kVaryMonth;
    } else if (item == "日" || item == "所有日" || item == "day") {
      set |= kVaryDay;
    } else if (item == "时" || item == "所有时" || item == "hour") {
      set |= kVaryHour;
    } else if (!item.empty()) {
      return std::nullopt;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + (end == wide ? kWideComma.size() : 1));
  }
  return set;
}

// ---- Dates and lines ---------------------------------------------------------------

std::string BirthTextOf(const LunarDate& d) {
  return text::TrimRight(ComposeBirthText(PairAt(d.year), d.month, d.day, d.hour, false).view());
}

std::optional<Star> StarOfComboText(std::string_view t) {
  const std::string s = text::Trim(t);
  if (s.empty()) return std::nullopt;
  const auto star = ParseStar(s);
  if (!star || !IsMajor(*star)) return std::nullopt;
  return star;
}

int DoItAppends(const MinimalCast& c, const SearchQuery& q) {
  if (c.lifePalace != q.palace) return 0;  // s holds t8 only when the life palace is in t8
  int n = 0;
  // a. s = p or s = q: the chosen stars, in either order, and no other.
  std::array<Star, 2> chosen{};
  std::size_t k = 0;
  if (q.star6) chosen[k++] = *q.star6;
  if (q.star7) chosen[k++] = *q.star7;
  if (k > 0 && c.lifeStarCount == k) {
    const bool same = k == 1 ? c.lifeStars[0] == chosen[0]
                             : (c.lifeStars[0] == chosen[0] && c.lifeStars[1] == chosen[1]) ||
                                   (c.lifeStars[0] == chosen[1] && c.lifeStars[1] == chosen[0]);
    if (same) ++n;
  }
  // b, c. Each chosen star named in s.
  if (q.star6 && c.Has(*q.star6)) ++n;
  if (q.star7 && c.Has(*q.star7)) ++n;
  return n;
}

std::string LifeStarTextOf(const SearchLine& line) {
  std::string s;
  for (std::uint8_t i = 0; i < line.starCount && i < 2; ++i) s += StarName(line.stars[i]);
  s += "在";
  s += PalaceBranchText(line.lifePalace);
  return s;
}

std::string AllDatesLine(const SearchLine& line) { return BirthTextOf(line.date) + "→" + LifeStarTextOf(line); }

// ---- The search ------------------------------------------------------------------------

DateSearch::DateSearch(const SearchQuery& query) : query_(query), total_(ChartCount(query.vary)) {}

LunarDate DateSearch::DateAt(std::size_t i) const {
  LunarDate d = query_.fixed;
  // Innermost loop first.
  for (auto it = kLoops.rbegin(); it != kLoops.rend(); ++it) {
    if (!(query_.vary & it->field)) continue;
    const auto v = static_cast<std::uint8_t>(i % it->size + 1);
    i /= it->size;
    switch (it->field) {
      case kVaryYear: d.year = v; break;
      case kVaryMonth: d.month = v; break;
      case kVaryDay: d.day = v; break;
      default: d.hour = v; break;
    }
  }
  return d;
}

namespace {

// The minimal cast depends on the year only through its stem's pair (甲己,
// 乙庚, 丙辛, 丁壬, 戊癸 give the palaces the same stems), so 5 × 12 × 30 × 12 =
// 21 600 casts cover every date of the search. They are computed once, on
// the first search, and looked up after that.
class MinimalCastTable {
 public:
  static constexpr std::size_t kSize = 5 * 12 * 30 * 12;
  MinimalCastTable() {
    for (std::size_t stemPair = 0; stemPair < 5; ++stemPair)
      for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 30; ++day)
          for (int hour = 1; hour <= 12; ++hour)
            casts_[Index(stemPair, month, day, hour)] =
                CastMinimal(PairAt(static_cast<int>(stemPair) + 1), month, day, hour);
  }
  // PairAt(n) has the stem n mod 10, and stems five apart share a pair.
  static std::size_t IndexOf(const LunarDate& d) { return Index((d.year - 1u) % 5u, d.month, d.day, d.hour); }
  const MinimalCast& operator[](std::size_t i) const { return casts_[i]; }

 private:
  static std::size_t Index(std::size_t stemPair, int month, int day, int hour) {
    return ((stemPair * 12 + static_cast<std::size_t>(month - 1)) * 30 + static_cast<std::size_t>(day - 1)) * 12 +
           static_cast<std::size_t>(hour - 1);
  }
  std::array<MinimalCast, kSize> casts_{};
};

const MinimalCastTable& Casts() {
  static const MinimalCastTable table;
  return table;
}

}  // namespace

// The date after d in loop order: the innermost varied field moves on, and
// one that runs past its end starts again while the next outer one moves.
void DateSearch::Advance(LunarDate& d) const {
  for (auto it = kLoops.rbegin(); it != kLoops.rend(); ++it) {
    if (!(query_.vary & it->field)) continue;
    std::uint8_t& v = it->field == kVaryYear    ? d.year
                      : it->field == kVaryMonth ? d.month
                      : it->field == kVaryDay   ? d.day
                                                : d.hour;
    if (v < it->size) {
      ++v;
      return;
    }
    v = 1;
  }
}

void DateSearch::Run(std::size_t charts, std::vector<SearchLine>& all, std::vector<SearchLine>& matches) {
  const std::size_t end = next_ + std::min(charts, total_ - next_);
  if (next_ >= end) return;
  const MinimalCastTable& casts = Casts();
  if (appendsOf_.empty()) {
    // DoIt's appends for each distinct cast, once per search.
    appendsOf_.resize(MinimalCastTable::kSize);
    for (std::size_t i = 0; i < MinimalCastTable::kSize; ++i)
      appendsOf_[i] = static_cast<std::uint8_t>(DoItAppends(casts[i], query_));
  }
  LunarDate d = DateAt(next_);
  for (; next_ < end; ++next_, Advance(d)) {
    const std::size_t k = MinimalCastTable::IndexOf(d);
    const MinimalCast& c = casts[k];
    SearchLine line;
    line.date = d;
    line.lifePalace = static_cast<std::uint8_t>(c.lifePalace);
    line.starCount = c.lifeStarCount;
    line.stars[0] = c.lifeStars[0];
    line.stars[1] = c.lifeStars[1];
    all.push_back(line);
    if (const std::uint8_t n = appendsOf_[k]; n > 0) {
      appends_ += n;
      if (listed_.insert(DateKey(d)).second) matches.push_back(line);
    }
  }
}

SearchResult RunSearch(const SearchQuery& query) {
  DateSearch search(query);
  SearchResult r;
  r.all.reserve(search.total());
  search.Run(search.total(), r.all, r.matches);
  r.appends = search.appends();
  return r;
}

}  // namespace ziwei::practice
