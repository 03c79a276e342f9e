// The options that give a birth as a Gregorian clock time of its place's
// zone instead of a lunar date: --solar, --place or --longitude with --tz,
// --true-solar-time, --zi-rule, --no-dst and --clock-reading. Shared by cast, render and
// pillars, so each accepts the same spellings and answers with the same
// messages.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calendar/birth_time.h"
#include "calendar/birthplaces.h"
#include "cli/options.h"
#include "engine/json_writer.h"
#include "engine/result.h"

namespace ziwei::cli {

// --solar --place --longitude --tz --true-solar-time --zi-rule --no-dst --clock-reading.
extern const std::span<const OptionDef> kClockOptions;

// A birth given by its clock time, resolved.
struct ClockBirth {
  calendar::BirthClock clock;
  calendar::BirthCalendar calendar;
  std::string place;                // the place's label ("新疆 喀什地区"); empty for --longitude or none
  std::optional<double> longitude;  // of the place or of --longitude
  std::string zone{calendar::kBeijingTimeZone};  // of the place or of --tz
  calendar::ClockChoice choice = calendar::ClockChoice::Before;
  int boundaryMinutes = 10;         // the hour-boundary warning's reach (0: none)
  bool trueSolarTime = false;
  calendar::ZiHourRule ziRule = calendar::ZiHourRule::AtMidnight;
};

// "1988-07-01T08:30", "1988-07-01 08:30" or with seconds; an existing date of
// 1600–9999 and a time of the 24-hour clock.
Result<calendar::ClockTime> ParseClockTime(std::string_view text);

// The birth of the clock options with the clock time `clockText`; a Chinese
// message for a bad time, an unknown or ambiguous place (naming both), a
// longitude outside −180…180 or outside its zone, an unknown zone, both
// --place and --longitude, or --true-solar-time without a place.
Result<ClockBirth> ResolveClockBirth(const ParsedOptions& options, const std::string& clockText);

// True when any clock option other than --solar is given.
bool HasClockDetails(const ParsedOptions& options);

// The four pillars as a case stores them: 戊辰年戊午月丙申日壬辰时.
std::string StoredPillarsText(const calendar::FourPillars& p);

// "birthTime":{…}: the clock time, daylight saving, the place and longitude,
// the zone and the UTC offset used, the reading of a skipped or repeated
// time, the corrections, the time the hour was taken from, the rules, the
// lunar date, the note and the hour-boundary warning. An empty `leapRule`
// (pillars, which cast no chart) leaves it out.
void WriteBirthTimeJson(JsonWriter& w, const ClockBirth& birth, std::string_view leapRule);

// One line for the listings: 出生时间：1988-07-01 09:20（夏令时，标准时间 08:20）…
std::string BirthTimeLine(const ClockBirth& birth);

}  // namespace ziwei::cli
