// The settings the chart engine depends on. The engine reads no file: the
// caller reads "庚干四化", "天马设定" and "闰月设定" from section "设定" of
// set.ini at the moments it needs them, turns the value texts into
// EngineSettings with the parsers below and passes them in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ziwei {

// The 庚 row of the four transformations (化禄 化权 化科 化忌).
enum class GengSiHua : std::uint8_t {
  YangWuFuTong,  // "阳武府同": 太阳 武曲 天府 天同 (default)
  YangWuYinTong, // "阳武阴同": 太阳 武曲 太阴 天同
  YangWuTongYin, // "阳武同阴": 太阳 武曲 天同 太阴
};

// Where 天马 is counted from.
enum class TianMaRule : std::uint8_t {
  ByMonth,  // "按生月起" (default)
  ByYear,   // "按生年起"
};

// Which month a birth in a leap month (闰月) is placed as.
enum class LeapMonthRule : std::uint8_t {
  NextMonth,        // "按下月计" (default): as the month after it (闰四月 as 五月, 闰腊月 as next year's 正月)
  ThisMonth,        // "按本月计": as the month it repeats (闰四月 as 四月)
  SplitAtMidMonth,  // "月中分界": days 1–15 as the month it repeats, days 16–30 as the month after
};

struct EngineSettings {
  GengSiHua gengSiHua = GengSiHua::YangWuFuTong;
  TianMaRule tianMa = TianMaRule::ByMonth;
  LeapMonthRule leapMonth = LeapMonthRule::NextMonth;
};

// From the set.ini value text (blanks at both ends ignored). Any other value,
// and the empty text of a missing key or file, gives the default.
GengSiHua ParseGengSiHua(std::string_view value);
TianMaRule ParseTianMaRule(std::string_view value);
LeapMonthRule ParseLeapMonthRule(std::string_view value);
EngineSettings ParseEngineSettings(std::string_view gengSiHuaValue, std::string_view tianMaValue);

// The value texts as set.ini stores them.
std::string_view GengSiHuaValue(GengSiHua g);
std::string_view TianMaRuleValue(TianMaRule r);
std::string_view LeapMonthRuleValue(LeapMonthRule r);

// The place of `value` (blanks and tabs at both ends ignored) among the
// value texts `names`, as the enum whose values follow that order; false, and
// *out unchanged, when it is none of them.
template <typename E, std::size_t N>
bool TryParseSettingValue(std::string_view value, const std::array<std::string_view, N>& names, E* out) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  for (std::size_t i = 0; i < N; ++i)
    if (value == names[i]) {
      *out = static_cast<E>(i);
      return true;
    }
  return false;
}

// Strict parsing for command-line options: false when the text is none of the values.
bool TryParseGengSiHua(std::string_view value, GengSiHua* out);
bool TryParseTianMaRule(std::string_view value, TianMaRule* out);
bool TryParseLeapMonthRule(std::string_view value, LeapMonthRule* out);

}  // namespace ziwei
