// What the chart windows add to the designed chart when the user asks for
// it: seven keys of section "设定" of set.ini, each "显示" or "不显示"
// (missing or any other value: 不显示, so a chart looks as designed until
// the user turns a key on).
//   飞化箭头  the flying transformations of a selected palace as arrows, with its 自化
//   离心自化  every palace's 自化 marked on its stars
//   公历日期  the Western year beside each year of the list, the Gregorian birth date
//   小限岁数  the ages whose 小限 falls in each palace
//   运流马鸾  天马 红鸾 天喜 moved by a decade (运马 运鸾 运喜) and 天马 by a year (流马)
//   向心自化  every palace's 向心自化 (the opposite palace's stem transforms its star) marked
//   来因宫    the palace whose stem is the birth year's stem marked
#pragma once

#include <filesystem>
#include <string_view>

namespace ziwei::core {

inline constexpr std::string_view kKeyFlyingArrows = "飞化箭头";
inline constexpr std::string_view kKeySelfTransformations = "离心自化";
inline constexpr std::string_view kKeyWesternDates = "公历日期";
inline constexpr std::string_view kKeyMinorLimitAges = "小限岁数";
inline constexpr std::string_view kKeyPeriodMaLuanXi = "运流马鸾";
inline constexpr std::string_view kKeyInwardSelfTransformations = "向心自化";
inline constexpr std::string_view kKeyLaiYin = "来因宫";
inline constexpr std::string_view kShownValue = "显示";
inline constexpr std::string_view kHiddenValue = "不显示";

struct ChartViewSettings {
  bool flyingArrows = false;
  bool selfTransformations = false;
  bool westernDates = false;
  bool minorLimitAges = false;
  bool periodMaLuanXi = false;
  bool inwardSelfTransformations = false;
  bool laiYin = false;
  friend bool operator==(const ChartViewSettings&, const ChartViewSettings&) = default;
};

// The seven keys in the order they are written (and the settings window lists
// them), each with the setting it holds.
struct ChartViewKey {
  std::string_view key;
  bool ChartViewSettings::*shown;
};
inline constexpr ChartViewKey kChartViewKeys[] = {
    {kKeyFlyingArrows, &ChartViewSettings::flyingArrows},
    {kKeySelfTransformations, &ChartViewSettings::selfTransformations},
    {kKeyWesternDates, &ChartViewSettings::westernDates},
    {kKeyMinorLimitAges, &ChartViewSettings::minorLimitAges},
    {kKeyPeriodMaLuanXi, &ChartViewSettings::periodMaLuanXi},
    {kKeyInwardSelfTransformations, &ChartViewSettings::inwardSelfTransformations},
    {kKeyLaiYin, &ChartViewSettings::laiYin},
};
constexpr std::string_view ShownValue(bool shown) { return shown ? kShownValue : kHiddenValue; }

ChartViewSettings ReadChartViewSettings(const std::filesystem::path& settingsPath);
// Writes the seven keys in the order above with one replacement of the file;
// true when the write succeeded.
bool WriteChartViewSettings(const ChartViewSettings& s, const std::filesystem::path& settingsPath);
// Writes one of them (a toggle of the chart window's menu keeps its choice).
bool WriteChartViewSetting(std::string_view key, bool shown, const std::filesystem::path& settingsPath);

}  // namespace ziwei::core
