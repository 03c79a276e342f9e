#include "core/settings.h"

#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "core/file_io.h"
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

// A file that never had 界面文字 is left without it until a Traditional
// script is chosen. The key counts as the file will hold it: a write folds a
// section that stands twice into the first, so a 界面文字 the reader passed
// over in the later one would become the setting unless Simplified is
// written too.
bool NeedsScriptKey(Script script, std::string_view fileBytes) {
  if (script != Script::Simplified) return true;
  const std::optional<std::string> folded = WithIniValues(fileBytes, kSettingsSection, std::span<const IniEntry>());
  return !IniValueOf(folded ? *folded : std::string(fileBytes), kSettingsSection, kKeyScript).empty();
}

// The file's bytes; empty for a missing or unreadable file (every key then
// reads as its default).
std::string BytesOf(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  ReadResult raw = ReadFileBytes(path);
  return raw.ok() ? std::move(raw.text) : std::string();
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

AllSettings ReadAllSettings(const std::filesystem::path& p) { return AllSettingsOf(BytesOf(p)); }

Settings ReadSettings(const std::filesystem::path& p) { return ReadAllSettings(p).settings; }

EngineSettings EngineSettingsOf(const Settings& s) { return EngineSettings{s.gengSiHua, s.tianMa, s.leapMonth}; }

EngineSettings ReadEngineSettings(const std::filesystem::path& p) { return EngineSettingsOf(ReadSettings(p)); }

WriteResult WriteSettings(const Settings& s, const std::filesystem::path& p) {
  return WriteAllSettings(s, std::nullopt, std::nullopt, p);
}

std::optional<std::string> WithAllSettings(std::string_view fileBytes, const Settings& s,
                                           const std::optional<BirthTimeSettings>& birth, std::optional<Script> script,
                                           const std::optional<ChartViewSettings>& view) {
  const std::string colour = FormatIniColour(s.chartColour.value_or(kDefaultChartColour));
  std::vector<IniEntry> entries = {
      {kKeyGengSiHua, GengSiHuaValue(s.gengSiHua)},
      {kKeyTianMa, TianMaRuleValue(s.tianMa)},
      {kKeyLeapMonth, Name(s.leapMonth)},
      {kKeyChartColour, colour},
  };
  const std::string minutes = birth ? BoundaryMinutesText(birth->boundaryMinutes) : std::string();
  if (birth) {
    entries.push_back({kKeyTrueSolarTime, kTrueSolarTimeNames[birth->trueSolarTime ? 1 : 0]});
    entries.push_back({kKeyZiHourRule, calendar::ZiHourRuleValue(birth->ziRule)});
    if (birth->boundaryMinutes != kDefaultHourBoundaryMinutes ||
        !IniValueOf(fileBytes, kSettingsSection, kKeyHourBoundaryMinutes).empty())
      entries.push_back({kKeyHourBoundaryMinutes, minutes});
  }
  if (script && NeedsScriptKey(*script, fileBytes)) entries.push_back({kKeyScript, Name(*script)});
  if (view)
    for (const auto& [key, shown] : kChartViewKeys) entries.push_back({key, ShownValue((*view).*shown)});
  return WithIniValues(fileBytes, kSettingsSection, entries);
}

WriteResult WriteAllSettings(const Settings& s, const std::optional<BirthTimeSettings>& birth,
                             std::optional<Script> script, const std::filesystem::path& p,
                             const std::optional<ChartViewSettings>& view) {
  return EditIniFile(p, [&](std::string_view old) { return WithAllSettings(old, s, birth, script, view); });
}

namespace {

// Every key of section 设定 with the value a write gives it, in the order
// WithAllSettings writes them.
struct KeyValue {
  std::string_view key;
  std::string value;
};
std::vector<KeyValue> ValuesOf(const AllSettings& a) {
  std::vector<KeyValue> v = {
      {kKeyGengSiHua, std::string(GengSiHuaValue(a.settings.gengSiHua))},
      {kKeyTianMa, std::string(TianMaRuleValue(a.settings.tianMa))},
      {kKeyLeapMonth, std::string(Name(a.settings.leapMonth))},
      {kKeyChartColour, FormatIniColour(a.settings.chartColour.value_or(kDefaultChartColour))},
      {kKeyTrueSolarTime, std::string(kTrueSolarTimeNames[a.birth.trueSolarTime ? 1 : 0])},
      {kKeyZiHourRule, std::string(calendar::ZiHourRuleValue(a.birth.ziRule))},
      {kKeyHourBoundaryMinutes, BoundaryMinutesText(a.birth.boundaryMinutes)},
      {kKeyScript, std::string(Name(a.script))},
  };
  for (const auto& [key, shown] : kChartViewKeys) v.push_back({key, std::string(ShownValue(a.view.*shown))});
  return v;
}

}  // namespace

std::optional<std::string> WithChangedSettings(std::string_view fileBytes, const AllSettings& shown,
                                               const AllSettings& chosen) {
  // The file as a write sees it: a section that stands twice folded into one.
  const std::optional<std::string> folded = WithIniValues(fileBytes, kSettingsSection, std::span<const IniEntry>());
  const std::string_view now = folded ? std::string_view(*folded) : fileBytes;
  const std::vector<KeyValue> before = ValuesOf(shown), after = ValuesOf(chosen), onDisk = ValuesOf(AllSettingsOf(now));
  std::vector<IniEntry> entries;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const bool changed = after[i].value != before[i].value;
    const bool known = IniValueOf(now, kSettingsSection, after[i].key) == onDisk[i].value;
    if (!changed && known) continue;
    if (after[i].key == kKeyScript && !NeedsScriptKey(chosen.script, now)) continue;
    // 时辰临界提醒 stays out of a file that never had it until it is set.
    if (after[i].key == kKeyHourBoundaryMinutes && chosen.birth.boundaryMinutes == kDefaultHourBoundaryMinutes &&
        IniValueOf(now, kSettingsSection, after[i].key).empty())
      continue;
    entries.push_back({after[i].key, after[i].value});
  }
  return WithIniValues(fileBytes, kSettingsSection, entries);
}

AllSettings AllSettingsOf(std::string_view fileBytes) {
  auto value = [fileBytes](std::string_view key) { return IniValueOf(fileBytes, kSettingsSection, key); };
  // The default for any unknown or missing value.
  AllSettings a;
  a.settings.gengSiHua = ParseGengSiHua(value(kKeyGengSiHua));
  a.settings.tianMa = ParseTianMaRule(value(kKeyTianMa));
  a.settings.leapMonth = ParseLeapMonthRule(value(kKeyLeapMonth)).value_or(LeapMonthRule::NextMonth);
  a.settings.chartColour = ParseIniColour(value(kKeyChartColour));
  a.birth.trueSolarTime = value(kKeyTrueSolarTime) == kTrueSolarTimeNames[1];
  a.birth.ziRule = calendar::ParseZiHourRule(value(kKeyZiHourRule));
  a.birth.boundaryMinutes = ParseBoundaryMinutes(value(kKeyHourBoundaryMinutes));
  a.script = ParseScript(value(kKeyScript)).value_or(Script::Simplified);
  for (const auto& [key, shown] : kChartViewKeys) a.view.*shown = value(key) == kShownValue;
  return a;
}

Script ReadScript(const std::filesystem::path& p) { return ReadAllSettings(p).script; }

bool WriteScript(Script script, const std::filesystem::path& p) {
  const IniEntry entry{kKeyScript, Name(script)};
  return EditIniFile(p, [&](std::string_view old) -> std::optional<std::string> {
           if (!NeedsScriptKey(script, old)) return std::string(old);
           return WithIniValues(old, kSettingsSection, std::span<const IniEntry>(&entry, 1));
         })
      .ok();
}

BirthTimeSettings ReadBirthTimeSettings(const std::filesystem::path& p) { return ReadAllSettings(p).birth; }

int ParseBoundaryMinutes(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int minutes = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), minutes);
  if (ec != std::errc() || end != text.data() + text.size() || minutes < 0 || minutes > 60)
    return kDefaultHourBoundaryMinutes;
  return minutes;
}

std::string BoundaryMinutesText(int minutes) { return std::to_string(minutes); }

WriteResult WriteBirthTimeSettings(const BirthTimeSettings& s, const std::filesystem::path& p) {
  const std::string minutes = BoundaryMinutesText(s.boundaryMinutes);
  std::vector<IniEntry> entries = {
      {kKeyTrueSolarTime, kTrueSolarTimeNames[s.trueSolarTime ? 1 : 0]},
      {kKeyZiHourRule, calendar::ZiHourRuleValue(s.ziRule)},
  };
  if (s.boundaryMinutes != kDefaultHourBoundaryMinutes) entries.push_back({kKeyHourBoundaryMinutes, minutes});
  return WriteIniValues(kSettingsSection, entries, p);
}

}  // namespace ziwei::core
