// The four user settings of set.ini, section "设定", as typed values.
//
// Nothing keeps the settings in memory: every reader opens set.ini when it
// needs a value (a chart window when it loads, the 天马 rule at each casting)
// and takes the default when the file, the key or a known value is missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/chart_view_settings.h"
#include "core/script.h"
#include "calendar/birth_time.h"
#include "core/file_io.h"
#include "engine/settings.h"

namespace ziwei::core {

inline constexpr std::string_view kSettingsFileName = "set.ini";
inline constexpr std::string_view kSettingsSection = "设定";
inline constexpr std::string_view kKeyGengSiHua = "庚干四化";
inline constexpr std::string_view kKeyTianMa = "天马设定";
inline constexpr std::string_view kKeyLeapMonth = "闰月设定";
inline constexpr std::string_view kKeyChartColour = "星盘底色";

// 庚干四化 (GengSiHua) and 天马设定 (TianMaRule) are the engine's own types
// (engine/settings.h); this file reads and writes them.
// 闰月设定 (LeapMonthRule) is the engine's type too: casting places a leap
// month by it.

// A colour as set.ini stores it: red + 256 × green + 65536 × blue.
using IniColour = std::uint32_t;
constexpr IniColour MakeIniColour(int r, int g, int b) {
  return static_cast<IniColour>(r) + 256u * static_cast<IniColour>(g) + 65536u * static_cast<IniColour>(b);
}
constexpr int RedOf(IniColour c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(IniColour c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(IniColour c) { return static_cast<int>((c >> 16) & 0xFF); }

// Light yellow RGB(255, 255, 192) = 12648447.
inline constexpr IniColour kDefaultChartColour = MakeIniColour(255, 255, 192);

// The combo items in the order the settings window lists them.
inline constexpr std::string_view kGengSiHuaNames[] = {"阳武府同", "阳武阴同", "阳武同阴"};
inline constexpr std::string_view kTianMaNames[] = {"按生月起", "按生年起"};
inline constexpr std::string_view kLeapMonthNames[] = {"按下月计", "按本月计", "月中分界"};

std::string_view Name(LeapMonthRule v);
// nullopt for any text that is not exactly one of the names.
std::optional<LeapMonthRule> ParseLeapMonthRule(std::string_view s);

// "12648447" → colour; nullopt for anything but a plain decimal integer of a
// 24-bit colour (no sign, no blanks inside, nothing after the digits).
std::optional<IniColour> ParseIniColour(std::string_view s);
std::string FormatIniColour(IniColour c);  // decimal, no sign or blanks

struct Settings {
  GengSiHua gengSiHua = GengSiHua::YangWuFuTong;
  TianMaRule tianMa = TianMaRule::ByMonth;
  LeapMonthRule leapMonth = LeapMonthRule::NextMonth;
  // nullopt when the key is missing or not a number: each chart surface then
  // keeps its own default colour.
  std::optional<IniColour> chartColour;
};

// One key each, its default when missing or unknown.
GengSiHua ReadGengSiHua(const std::filesystem::path& settingsPath);
TianMaRule ReadTianMaRule(const std::filesystem::path& settingsPath);
LeapMonthRule ReadLeapMonthRule(const std::filesystem::path& settingsPath);
std::optional<IniColour> ReadChartColour(const std::filesystem::path& settingsPath);
Settings ReadSettings(const std::filesystem::path& settingsPath);
// The settings a cast needs, read now (a chart window at load, the 天马 and
// 闰月 rules at each casting).
EngineSettings ReadEngineSettings(const std::filesystem::path& settingsPath);
EngineSettings EngineSettingsOf(const Settings& s);

// Writes the four keys, always together and in this order: 庚干四化, 天马设定,
// 闰月设定, 星盘底色 (the colour as a decimal integer; kDefaultChartColour
// when the settings hold none), with one replacement of the file, so a crash
// never leaves old and new settings mixed. The error says what failed.
WriteResult WriteSettings(const Settings& s, const std::filesystem::path& settingsPath);

// ---- 界面文字: the script the windows and the chart show ----------------------
// A key of the section written after the others: "简体" (the default),
// "繁體（臺灣）" or "繁體（香港）" (kScriptNames in core/script.h).
inline constexpr std::string_view kKeyScript = "界面文字";
// Simplified when the file or the key is missing or the value unknown.
Script ReadScript(const std::filesystem::path& settingsPath);
// Writes the key; Simplified is written only over a key already there, so a
// set.ini that never had a Traditional script keeps the keys it had.
// True when the file holds the script afterwards (or had no need of it).
bool WriteScript(Script script, const std::filesystem::path& settingsPath);
// ---- Birth time: how a clock time becomes the hour of a chart ---------------
// Two more keys of section 设定, read and written as their own block:
// "真太阳时" = 使用 / 不用 (default 不用) and "子时换日" = 按零点换日 / 按子初换日
// (default 按零点换日). China's daylight saving time is always applied.
inline constexpr std::string_view kKeyTrueSolarTime = "真太阳时";
inline constexpr std::string_view kKeyZiHourRule = "子时换日";
inline constexpr std::string_view kTrueSolarTimeNames[] = {"不用", "使用"};
inline constexpr std::string_view kZiHourRuleNames[] = {"按零点换日", "按子初换日"};
// "时辰临界提醒" = minutes (0–60, default 10; 0 = off): the entry window, the
// chart's centre and ziwei-cli say so when the time a chart's hour is taken
// from lies this close to the boundary of its hour branch. Written only when
// it differs from the default or is already in the file.
inline constexpr std::string_view kKeyHourBoundaryMinutes = "时辰临界提醒";
inline constexpr int kDefaultHourBoundaryMinutes = 10;

struct BirthTimeSettings {
  bool trueSolarTime = false;
  calendar::ZiHourRule ziRule = calendar::ZiHourRule::AtMidnight;
  int boundaryMinutes = kDefaultHourBoundaryMinutes;
  friend bool operator==(const BirthTimeSettings&, const BirthTimeSettings&) = default;
};
BirthTimeSettings ReadBirthTimeSettings(const std::filesystem::path& settingsPath);
// The minutes of 时辰临界提醒: 0–60; the default for anything else.
int ParseBoundaryMinutes(std::string_view text);
std::string BoundaryMinutesText(int minutes);
// Writes both keys with one replacement of the file.
WriteResult WriteBirthTimeSettings(const BirthTimeSettings& s, const std::filesystem::path& settingsPath);

// What the settings window writes: the four keys in their order and, when
// given, the two birth-time keys, then 界面文字 (Simplified, as WriteScript,
// only over a key already there), then the five keys of what the chart adds on
// request, all with one replacement of the file (one temporary file, one
// rename), so a crash never leaves some keys old and some new.
WriteResult WriteAllSettings(const Settings& s, const std::optional<BirthTimeSettings>& birth,
                             std::optional<Script> script, const std::filesystem::path& settingsPath,
                             const std::optional<ChartViewSettings>& view = std::nullopt);
// The bytes WriteAllSettings writes over a file holding `fileBytes`; nullopt
// when the INI writer refuses them.
std::optional<std::string> WithAllSettings(std::string_view fileBytes, const Settings& s,
                                           const std::optional<BirthTimeSettings>& birth, std::optional<Script> script,
                                           const std::optional<ChartViewSettings>& view = std::nullopt);

// Every key of section 设定 as the readers above take it, from a file's bytes.
struct AllSettings {
  Settings settings;
  BirthTimeSettings birth;
  Script script = Script::Simplified;
  ChartViewSettings view;
};
AllSettings AllSettingsOf(std::string_view fileBytes);

// What the settings window writes over set.ini as it is on disk now
// (`fileBytes`, read under the save lock): each key whose choice (`chosen`)
// differs from what the window showed at opening (`shown`), and each key the
// file holds no known value for (missing, or a value no reader knows: a first
// 确 定 writes them all), in the order of WithAllSettings. A key the user left
// alone keeps the value on disk, which another copy of the program may have
// written since the window opened. 界面文字 follows WriteScript's rule, and
// 时辰临界提醒 is written only once set or when the file has it.
std::optional<std::string> WithChangedSettings(std::string_view fileBytes, const AllSettings& shown,
                                               const AllSettings& chosen);
// The same from the file, read once (a window that needs several of them).
AllSettings ReadAllSettings(const std::filesystem::path& settingsPath);

}  // namespace ziwei::core
