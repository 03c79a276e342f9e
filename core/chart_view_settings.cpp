#include "core/chart_view_settings.h"

#include <vector>

#include "core/ini_file.h"
#include "core/settings.h"

namespace ziwei::core {

ChartViewSettings ReadChartViewSettings(const std::filesystem::path& p) { return ReadAllSettings(p).view; }

bool WriteChartViewSetting(std::string_view key, bool shown, const std::filesystem::path& p) {
  return WriteIniValue(kSettingsSection, key, ShownValue(shown), p);
}

bool WriteChartViewSettings(const ChartViewSettings& s, const std::filesystem::path& p) {
  std::vector<IniEntry> entries;
  for (const auto& [key, shown] : kChartViewKeys) entries.push_back({key, ShownValue(s.*shown)});
  return WriteIniValues(kSettingsSection, entries, p).ok();
}

}  // namespace ziwei::core
