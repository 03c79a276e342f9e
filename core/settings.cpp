#include "core/settings.h"

#include "core/ini_file.h"

namespace ziwei::core {
namespace {

template <typename E, std::size_t N>
std::optional<E> ParseByName(std::string_view s, const std::string_view (&names)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (s == names[i]) return static_cast<E>(i);
  }
  return std::nullopt;
}

std::string Read(std::string_view key, const std::filesystem::path& path) {
  return ReadIniValue(kSettingsSection, key, path);
}

}  // namespace

std::string_view Name(LeapMonthRule v) { return kLeapMonthNames[static_cast<int>(v)]; }

std::optional<LeapMonthRule> ParseLeapMonthRule(std::string_view s) {
  return ParseByName<LeapMonthRule>(s, kLeapMonthNames);
}

std::optional<IniColour> ParseIniColour(std::string_view s) {
  if (s.empty() || s.size() > 8) return std::nullopt;
  IniColour v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<IniColour>(c - '0');
  }
  if (v > 0xFFFFFFu) return std::nullopt;
  return v;
}

std::string FormatIniColour(IniColour c) { return std::to_string(c); }

// The engine's parsers give the default for any unknown or missing value.
GengSiHua ReadGengSiHua(const std::filesystem::path& p) { return ParseGengSiHua(Read(kKeyGengSiHua, p)); }
TianMaRule ReadTianMaRule(const std::filesystem::path& p) { return ParseTianMaRule(Read(kKeyTianMa, p)); }
LeapMonthRule ReadLeapMonthRule(const std::filesystem::path& p) {
  return ParseLeapMonthRule(Read(kKeyLeapMonth, p)).value_or(LeapMonthRule::NextMonth);
}
std::optional<IniColour> ReadChartColour(const std::filesystem::path& p) {
  return ParseIniColour(Read(kKeyChartColour, p));
}

Settings ReadSettings(const std::filesystem::path& p) {
  Settings s;
  s.gengSiHua = ReadGengSiHua(p);
  s.tianMa = ReadTianMaRule(p);
  s.leapMonth = ReadLeapMonthRule(p);
  s.chartColour = ReadChartColour(p);
  return s;
}

EngineSettings ReadEngineSettings(const std::filesystem::path& p) {
  return EngineSettings{ReadGengSiHua(p), ReadTianMaRule(p), ReadLeapMonthRule(p)};
}

bool WriteSettings(const Settings& s, const std::filesystem::path& p) {
  bool ok = WriteIniValue(kSettingsSection, kKeyGengSiHua, GengSiHuaValue(s.gengSiHua), p);
  ok = WriteIniValue(kSettingsSection, kKeyTianMa, TianMaRuleValue(s.tianMa), p) && ok;
  ok = WriteIniValue(kSettingsSection, kKeyLeapMonth, Name(s.leapMonth), p) && ok;
  ok = WriteIniValue(kSettingsSection, kKeyChartColour,
                     FormatIniColour(s.chartColour.value_or(kDefaultChartColour)), p) && ok;
  return ok;
}

Script ReadScript(const std::filesystem::path& p) {
  return ParseScript(Read(kKeyScript, p)).value_or(Script::Simplified);
}

bool WriteScript(Script script, const std::filesystem::path& p) {
  // A file that never had the key is left as it is until a Traditional
  // script is chosen.
  if (script == Script::Simplified && Read(kKeyScript, p).empty()) return true;
  return WriteIniValue(kSettingsSection, kKeyScript, Name(script), p);
}

BirthTimeSettings ReadBirthTimeSettings(const std::filesystem::path& p) {
  BirthTimeSettings s;
  s.trueSolarTime = Read(kKeyTrueSolarTime, p) == kTrueSolarTimeNames[1];
  s.ziRule = calendar::ParseZiHourRule(Read(kKeyZiHourRule, p));
  return s;
}

bool WriteBirthTimeSettings(const BirthTimeSettings& s, const std::filesystem::path& p) {
  bool ok = WriteIniValue(kSettingsSection, kKeyTrueSolarTime, kTrueSolarTimeNames[s.trueSolarTime ? 1 : 0], p);
  ok = WriteIniValue(kSettingsSection, kKeyZiHourRule, calendar::ZiHourRuleValue(s.ziRule), p) && ok;
  return ok;
}

}  // namespace ziwei::core
