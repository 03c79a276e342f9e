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
  bool ok = WriteChartViewSetting(kKeyFlyingArrows, s.flyingArrows, p);
  ok = WriteChartViewSetting(kKeySelfTransformations, s.selfTransformations, p) && ok;
  ok = WriteChartViewSetting(kKeyWesternDates, s.westernDates, p) && ok;
  ok = WriteChartViewSetting(kKeyMinorLimitAges, s.minorLimitAges, p) && ok;
  ok = WriteChartViewSetting(kKeyPeriodMaLuanXi, s.periodMaLuanXi, p) && ok;
  return ok;
}

}  // namespace ziwei::core
