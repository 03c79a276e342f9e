// The birth-data options shared by the commands that cast a chart
// (--year --month --day --hour --sex --leap --name) and the two casting
// settings (--gengan --tianma): parsed in one place so every command accepts
// the same spellings and answers with the same messages.
#pragma once

#include <span>
#include <string>

#include "cli/clock_options.h"
#include "cli/options.h"
#include "engine/casting.h"
#include "engine/overlay_lookups.h"
#include "engine/settings.h"

namespace ziwei::cli {

// --year --month --day --hour --sex --leap --name.
extern const std::span<const OptionDef> kBirthOptions;
// --gengan --tianma --leap-rule.
extern const std::span<const OptionDef> kSettingOptions;
// --decade --age --lunar-month --day-of-month --hour-of-day --birth-year:
// the luck overlay a chart window's lists draw.
extern const std::span<const OptionDef> kLuckOptions;

// The four date fields as typed (甲子 or 1; 正 or 1; 初一 or 1; 子 or 子时),
// without the checks of a whole birth date.
Result<BirthData> ParseBirthFields(const std::string& year, const std::string& month, const std::string& day,
                                   const std::string& hour, bool leap);

// A complete entry: the date fields, the sex and the name, with the entry
// window's checks of the birth date (a leap month must exist, and so on).
Result<EntryInput> MakeEntryInput(const std::string& year, const std::string& month, const std::string& day,
                                  const std::string& hour, const std::string& sex, bool leap, const std::string& name);

// The entry of the birth options; every one of --year --month --day --hour
// --sex must be given, or --solar (with the clock options) and --sex. `clock`
// is what ClockBirthFromOptions gave for the same options (resolved once).
Result<EntryInput> EntryFromOptions(const ParsedOptions& options, const std::optional<ClockBirth>& clock);

// The entry of a birth given by its clock time: the lunar date, the hour and
// the four pillars of the resolved birth, with the sex and the name.
Result<EntryInput> EntryFromClockBirth(const ClockBirth& birth, const std::string& sex, const std::string& name);

// The clock birth of --solar when it is given; a message when a clock option
// comes without --solar or together with the lunar date options.
Result<std::optional<ClockBirth>> ClockBirthFromOptions(const ParsedOptions& options);

// The settings given by --gengan, --tianma and --leap-rule applied over
// `settings`; the message of the first invalid value otherwise.
Status ApplySettingOptions(const ParsedOptions& options, EngineSettings& settings);

// The luck choice of --decade, --age, --lunar-month, --day-of-month and
// --hour-of-day (the day's pillar is added by AddDayPillar).
Result<LuckChoice> LuckFromOptions(const ParsedOptions& options);

// The Western year of the birth's lunar year (the year its 正月 falls in):
// --birth-year, checked against the birth year's pair, or the lunar date of
// --solar; none when neither gives it (render then asks the chart model,
// which finds it from the four pillars of --pillars).
Result<std::optional<int>> BirthLunarYearFromOptions(const ParsedOptions& options,
                                                     const std::optional<ClockBirth>& clock, const EntryInput& entry);

// The pillar of the chosen day from the calendar, for a chart cast into
// `state`: the day of that lunar month of the flowing year. A message when
// the birth's year is not known or the month has no such day.
Status AddDayPillar(LuckChoice& luck, const ChartState& state, std::optional<int> birthLunarYear);

}  // namespace ziwei::cli
