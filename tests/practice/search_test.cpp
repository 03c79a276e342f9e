// The date search without the window: the procedures and their loops, DoIt's
// three rules, the removal of duplicate dates, slices, and the texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/casting.h"
#include "engine/text.h"
#include "practice/search.h"

namespace ziwei::practice {
namespace {

Palace PalaceNamed(const char* branch) { return Index(*ParseBranch(branch)); }

// 甲子年正月初一日子时 with the given boxes ticked and stars chosen.
SearchQuery Query(FieldSet vary, const char* star6, const char* star7, const char* palace) {
  SearchQuery q;
  q.fixed = LunarDate{1, 1, 1, 1};
  q.vary = vary;
  q.star6 = StarOfComboText(star6);
  q.star7 = StarOfComboText(star7);
  q.palace = PalaceNamed(palace);
  return q;
}

std::vector<std::string> BirthTexts(const std::vector<SearchLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(BirthTextOf(l.date));
  return out;
}

// ---- The examples of the date search ---------------------------------------------------------

TEST(DateSearch, EveryHourOfOneDayListsTwelveChartsAndNoMatchForZiWeiInZi) {
  const SearchResult r = RunSearch(Query(kVaryHour, "紫微", "", "子"));
  ASSERT_EQ(r.all.size(), 12u);
  EXPECT_EQ(AllDatesLine(r.all.front()), "甲子年正月初一日子时→天机太阴在寅");
  EXPECT_EQ(AllDatesLine(r.all.back()), "甲子年正月初一日亥时→紫微贪狼在卯");
  EXPECT_TRUE(r.matches.empty());
  EXPECT_EQ(r.appends, 0u);
}

TEST(DateSearch, EveryDayFindsTheThreeZiWeiTianFuDatesInYin) {
  const std::vector<std::string> want = {"甲子年正月初六日子时", "甲子年正月十一日子时", "甲子年正月廿一日子时"};
  const SearchResult single = RunSearch(Query(kVaryDay, "紫微", "  ", "寅"));
  EXPECT_EQ(single.all.size(), 30u);
  EXPECT_EQ(BirthTexts(single.matches), want);
  for (const auto& m : single.matches) EXPECT_EQ(LifeStarTextOf(m), "紫微天府在寅");
  // 紫微 shares the palace with 天府: rule b only, once per date.
  EXPECT_EQ(single.appends, 3u);

  // The pair matches by all three rules: nine appends, three lines, in either order.
  for (auto [a, b] : {std::pair{"紫微", "天府"}, std::pair{"天府", "紫微"}}) {
    const SearchResult pair = RunSearch(Query(kVaryDay, a, b, "寅"));
    EXPECT_EQ(pair.appends, 9u) << a << b;
    EXPECT_EQ(BirthTexts(pair.matches), want) << a << b;
  }
}

// ---- Procedures ------------------------------------------------------------------------------------

TEST(DateSearch, EveryCombinationOfBoxesHasItsProcedureAndLoops) {
  struct Case {
    FieldSet vary;
    const char* name;
    std::size_t charts;
    const char* second;  // the second date in loop order: the innermost loop moves first
    const char* last;
  } cases[] = {
      {kVaryYear, "仅年", 60, "乙丑年正月初一日子时", "癸亥年正月初一日子时"},
      {kVaryMonth, "仅月", 12, "甲子年二月初一日子时", "甲子年腊月初一日子时"},
      {kVaryDay, "仅日", 30, "甲子年正月初二日子时", "甲子年正月卅十日子时"},
      {kVaryHour, "仅时", 12, "甲子年正月初一日丑时", "甲子年正月初一日亥时"},
      {kVaryYear | kVaryMonth, "年_月", 720, "甲子年二月初一日子时", "癸亥年腊月初一日子时"},
      {kVaryYear | kVaryDay, "年_日", 1800, "甲子年正月初二日子时", "癸亥年正月卅十日子时"},
      {kVaryYear | kVaryHour, "年_时", 720, "甲子年正月初一日丑时", "癸亥年正月初一日亥时"},
      {kVaryMonth | kVaryDay, "月_日", 360, "甲子年正月初二日子时", "甲子年腊月卅十日子时"},
      {kVaryMonth | kVaryHour, "时_月", 144, "甲子年正月初一日丑时", "甲子年腊月初一日亥时"},
      {kVaryDay | kVaryHour, "时_日", 360, "甲子年正月初一日丑时", "甲子年正月卅十日亥时"},
      {kVaryYear | kVaryMonth | kVaryDay, "年_月_日", 21600, "甲子年正月初二日子时", "癸亥年腊月卅十日子时"},
      {kVaryYear | kVaryMonth | kVaryHour, "年_月_时", 8640, "甲子年正月初一日丑时", "癸亥年腊月初一日亥时"},
      {kVaryMonth | kVaryDay | kVaryHour, "月_日_时", 4320, "甲子年正月初一日丑时", "甲子年腊月卅十日亥时"},
      {kVaryYear | kVaryDay | kVaryHour, "年_日_时", 21600, "甲子年正月初一日丑时", "癸亥年正月卅十日亥时"},
      {kVaryAll, "年_月_日_时", 259200, "甲子年正月初一日丑时", "癸亥年腊月卅十日亥时"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProcedureName(c.vary), c.name);
    EXPECT_EQ(ChartCount(c.vary), c.charts);
    const SearchResult r = RunSearch(Query(c.vary, "紫微", "", "寅"));
    ASSERT_EQ(r.all.size(), c.charts);
    EXPECT_EQ(BirthTextOf(r.all[0].date), "甲子年正月初一日子时");
    EXPECT_EQ(BirthTextOf(r.all[1].date), c.second);
    EXPECT_EQ(BirthTextOf(r.all.back().date), c.last);
    // Every combination once.
    std::unordered_set<std::uint32_t> keys;
    for (const auto& l : r.all) keys.insert(DateKey(l.date));
    EXPECT_EQ(keys.size(), c.charts);
  }
  EXPECT_EQ(ProcedureName(0), "");
  EXPECT_EQ(ChartCount(0), 0u);
}

TEST(DateSearch, YearDayHourLoopsYearOutsideDayThenHour) {
  // The combination the procedures of the window lacked: year pair, day, hour.
  SearchQuery q = Query(kVaryYear | kVaryDay | kVaryHour, "紫微", "", "寅");
  q.fixed.month = 5;
  DateSearch s(q);
  EXPECT_EQ(s.total(), 21600u);
  EXPECT_EQ(BirthTextOf(s.DateAt(11)), "甲子年五月初一日亥时");
  EXPECT_EQ(BirthTextOf(s.DateAt(12)), "甲子年五月初二日子时");
  EXPECT_EQ(BirthTextOf(s.DateAt(360)), "乙丑年五月初一日子时");
  const SearchResult r = RunSearch(q);
  ASSERT_FALSE(r.matches.empty());
  for (const auto& m : r.matches) {
    EXPECT_EQ(m.date.month, 5);
    EXPECT_NE(LifeStarTextOf(m).find("紫微"), std::string::npos);
    EXPECT_EQ(text::Mid(LifeStarTextOf(m), text::Length(LifeStarTextOf(m)) - 1), "寅");
  }
}

// ---- DoIt's rules ------------------------------------------------------------------------------------

// The rules as DoIt words them, on the texts: p = trim(t6 + t7) + 在 + t8,
// q = trim(t7 + t6) + 在 + t8; a: s = p or s = q; b: t6 not empty, s holds t6
// and t8; c: the same for t7.
int TextRuleAppends(const std::string& s, const std::string& t6, const std::string& t7, const std::string& t8) {
  const std::string p = text::Trim(t6 + t7) + "在" + t8, q = text::Trim(t7 + t6) + "在" + t8;
  int n = 0;
  if (s == p || s == q) ++n;
  if (!t6.empty() && s.find(t6) != std::string::npos && s.find(t8) != std::string::npos) ++n;
  if (!t7.empty() && s.find(t7) != std::string::npos && s.find(t8) != std::string::npos) ++n;
  return n;
}

TEST(DoItRules, AgreeWithTheTextRulesOnEveryChoice) {
  // Combo texts: nothing chosen, the blank item, single stars, pairs that
  // share palaces and pairs that never do, the same star twice.
  const std::vector<std::pair<std::string, std::string>> choices = {
      {"紫微", ""},   {"", "紫微"},   {"紫微", "  "}, {"  ", "天机"}, {"紫微", "天府"}, {"天府", "紫微"},
      {"天机", "太阴"}, {"太阴", "天机"}, {"紫微", "紫微"}, {"七杀", "破军"}, {"  ", "  "},   {"贪狼", ""},
  };
  int compared = 0, matched = 0;
  for (const auto& [t6, t7] : choices) {
    for (int palace = 1; palace <= 12; ++palace) {
      const std::string t8(PalaceBranchText(palace));
      SearchQuery q;
      q.star6 = StarOfComboText(t6);
      q.star7 = StarOfComboText(t7);
      q.palace = palace;
      for (int y : {1, 2, 17, 60})
        for (int m = 1; m <= 12; ++m)
          for (int d = 1; d <= 30; ++d)
            for (int h = 1; h <= 12; h += 3) {
              const MinimalCast c = CastMinimal(PairAt(y), m, d, h);
              const std::string s = text::Trim(LifeStarTextOf(c).view());
              const int want = TextRuleAppends(s, t6, t7, t8);
              ASSERT_EQ(DoItAppends(c, q), want) << "[" << t6 << "][" << t7 << "] " << t8 << " " << s;
              ++compared;
              matched += want > 0;
            }
    }
  }
  EXPECT_GT(matched, 1000);  // the comparison covers matches, not only misses
  EXPECT_EQ(compared, 12 * 12 * 4 * 12 * 30 * 4);
}

TEST(DoItRules, HowOftenOneDateIsAppended) {
  struct Case {
    const char* what;
    const char* star6;
    const char* star7;
    int month, day, hour;  // of 甲子
    const char* palace;
    int appends;
  } cases[] = {
      // 甲子年正月初一日申时: 紫微 alone in 午.
      {"a single star alone: rules a and b", "紫微", "", 1, 1, 9, "午", 2},
      {"the same star in Combo7: rules a and c", "  ", "紫微", 1, 1, 9, "午", 2},
      {"the right star in the wrong branch", "紫微", "", 1, 1, 9, "子", 0},
      // 甲子年正月初六日子时: 紫微天府在寅.
      {"one star of a pair: rule b only", "紫微", "", 1, 6, 1, "寅", 1},
      {"the pair: a, b and c", "紫微", "天府", 1, 6, 1, "寅", 3},
      {"a pair with a star not there: b only", "紫微", "天机", 1, 6, 1, "寅", 1},
      // 甲子年正月初一日子时: the empty 寅 borrows 天机太阴 from 申.
      {"a borrowed star counts", "太阴", "", 1, 1, 1, "寅", 1},
      {"a borrowed pair counts", "太阴", "天机", 1, 1, 1, "寅", 3},
      {"the blank item alone matches nothing", "  ", "  ", 1, 1, 1, "寅", 0},
  };
  for (const Case& c : cases) {
    SearchQuery q;
    q.star6 = StarOfComboText(c.star6);
    q.star7 = StarOfComboText(c.star7);
    q.palace = PalaceNamed(c.palace);
    EXPECT_EQ(DoItAppends(CastMinimal(PairAt(1), c.month, c.day, c.hour), q), c.appends) << c.what;
  }
}

TEST(DoItRules, ComboTextsAreMajorStarsOrNothing) {
  EXPECT_EQ(StarOfComboText("破军"), Star::PoJun);
  EXPECT_EQ(StarOfComboText("  "), std::nullopt);
  EXPECT_EQ(StarOfComboText(""), std::nullopt);
  EXPECT_EQ(StarOfComboText("左辅"), std::nullopt);  // not a major star
}

// ---- Duplicates ------------------------------------------------------------------------------------

TEST(DateSearch, FourFieldSearchListsEveryMatchingDateOnce) {
  const SearchQuery q = Query(kVaryAll, "紫微", "天府", "寅");
  const SearchResult r = RunSearch(q);
  EXPECT_EQ(r.all.size(), 259200u);
  std::set<std::string> lines;
  std::size_t appends = 0, dates = 0;
  for (const auto& l : r.all) {
    const int n = DoItAppends(CastMinimal(PairAt(l.date.year), l.date.month, l.date.day, l.date.hour), q);
    appends += static_cast<std::size_t>(n);
    dates += n > 0;
  }
  for (const auto& m : r.matches) EXPECT_TRUE(lines.insert(BirthTextOf(m.date)).second) << BirthTextOf(m.date);
  EXPECT_EQ(r.appends, appends);
  EXPECT_EQ(r.matches.size(), dates);
  EXPECT_GT(r.appends, r.matches.size());  // there were duplicates to remove
  // In loop order: the first of equal lines kept, the rest in order.
  for (std::size_t i = 1; i < r.matches.size(); ++i)
    EXPECT_LT(DateKey(r.matches[i - 1].date), DateKey(r.matches[i].date));
}

// The search looks each date's cast up among the distinct ones (the year
// counts only through its stem's pair); every line is the date's own minimal
// cast, in loop order, whichever fields vary and whatever stays fixed.
TEST(DateSearch, EveryLineIsItsDatesOwnMinimalCast) {
  struct Case {
    FieldSet vary;
    LunarDate fixed;
  };
  const Case cases[] = {
      {kVaryAll, {}},
      {kVaryYear | kVaryHour, {1, 11, 29, 1}},
      {kVaryMonth | kVaryDay, {58, 1, 1, 12}},
      {kVaryDay, {37, 12, 1, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ProcedureName(c.vary));
    SearchQuery q = Query(c.vary, "紫微", "", "午");
    q.fixed = c.fixed;
    const SearchResult r = RunSearch(q);
    const DateSearch order(q);
    ASSERT_EQ(r.all.size(), ChartCount(c.vary));
    for (std::size_t i = 0; i < r.all.size(); ++i) {
      const SearchLine& l = r.all[i];
      ASSERT_EQ(l.date, order.DateAt(i)) << i;
      const MinimalCast m = CastMinimal(PairAt(l.date.year), l.date.month, l.date.day, l.date.hour);
      ASSERT_EQ(l.lifePalace, m.lifePalace) << i;
      ASSERT_EQ(l.starCount, m.lifeStarCount) << i;
      for (std::uint8_t k = 0; k < l.starCount; ++k) ASSERT_EQ(l.stars[k], m.lifeStars[k]) << i;
    }
  }
}

TEST(DateSearch, SlicesGiveTheSameListsAsOneRun) {
  const SearchQuery q = Query(kVaryYear | kVaryDay, "天机", "太阴", "寅");
  const SearchResult whole = RunSearch(q);
  DateSearch s(q);
  std::vector<SearchLine> all, matches;
  for (std::size_t n : {1u, 7u, 500u, 0u, 100000u}) s.Run(n, all, matches);
  EXPECT_TRUE(s.finished());
  EXPECT_EQ(s.computed(), whole.all.size());
  ASSERT_EQ(all.size(), whole.all.size());
  EXPECT_EQ(BirthTexts(matches), BirthTexts(whole.matches));
  EXPECT_EQ(s.appends(), whole.appends);
  s.Run(10, all, matches);  // a finished search adds nothing
  EXPECT_EQ(all.size(), whole.all.size());
}

// ---- Texts -----------------------------------------------------------------------------------------

TEST(SearchTexts, CaptionsAndTheFinalMessage) {
  EXPECT_EQ(AllDatesCaption(12), "主星在宫所有情况有 12 项");
  EXPECT_EQ(MatchesCaption(0), "符合查询条件的日期有 0 项");
  EXPECT_EQ(SearchDoneMessage(0.046, 3), "查询完毕！耗时 0.046 秒！符合查询条件的日期有 3 项！");
  EXPECT_EQ(SearchDoneMessage(2.0, 0), "查询完毕！耗时 2 秒！符合查询条件的日期有 0 项！");
  EXPECT_EQ(SearchDoneMessage(0.25, 1), "查询完毕！耗时 0.25 秒！符合查询条件的日期有 1 项！");
  EXPECT_EQ(SearchDoneMessage(0.0001, 1), "查询完毕！耗时 0 秒！符合查询条件的日期有 1 项！");
}

TEST(SearchTexts, FieldsAsTyped) {
  EXPECT_EQ(ParseFields("年,月,日,时"), kVaryAll);
  EXPECT_EQ(ParseFields("日，时"), kVaryDay | kVaryHour);
  EXPECT_EQ(ParseFields(" 所有年 , hour "), kVaryYear | kVaryHour);
  EXPECT_EQ(ParseFields(""), FieldSet{0});
  EXPECT_EQ(ParseFields("年,刻"), std::nullopt);
}

}  // namespace
}  // namespace ziwei::practice
