#include "core/chart_view_settings.h"

#include "core/ini_file.h"
#include "core/settings.h"

namespace ziwei::core {
namespace {

bool Shown(std::string_view key, const std::filesystem::path& p) {
  return ReadIniValue(kSettingsSection, key, p) == kShownValue;
}

}  // namespace

ChartViewSettings ReadChartViewSettings(const std::filesystem::path& p) {
  ChartViewSettings s;
  s.flyingArrows = Shown(kKeyFlyingArrows, p);
  s.selfTransformations = Shown(kKeySelfTransformations, p);
  s.westernDates = Shown(kKeyWesternDates, p);
  s.minorLimitAges = Shown(kKeyMinorLimitAges, p);
  s.periodMaLuanXi = Shown(kKeyPeriodMaLuanXi, p);
  return s;
}

bool WriteChartViewSetting(std::string_view key, bool shown, const std::filesystem::path& p) {
  return WriteIniValue(kSettingsSection, key, shown ? kShownValue : kHiddenValue, p);
}

bool WriteChartViewSettings(const ChartViewSettings& s, const std::filesystem::path& p) {
  const auto value = [](bool shown) { return shown ? kShownValue : kHiddenValue; };
  const IniEntry entries[] = {
      {kKeyFlyingArrows, value(s.flyingArrows)},     {kKeySelfTransformations, value(s.selfTransformations)},
      {kKeyWesternDates, value(s.westernDates)},     {kKeyMinorLimitAges, value(s.minorLimitAges)},
      {kKeyPeriodMaLuanXi, value(s.periodMaLuanXi)},
  };
  return WriteIniValues(kSettingsSection, entries, p).ok();
}

}  // namespace ziwei::core
