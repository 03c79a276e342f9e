// The clock of a place: how a clock time of a time zone stands against UTC
// at that date, from the system's tz database (/usr/share/zoneinfo) through
// Howard Hinnant's date/tz library, which reads the compiled zone files the
// operating system keeps up to date. A zone is an IANA name ("Asia/Taipei")
// or 本地平时, the mean solar time of the birthplace's own meridian, which
// clocks kept before standard zones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/solar_time.h"

namespace ziwei::calendar {

inline constexpr std::string_view kBeijingTimeZone = "Asia/Shanghai";
inline constexpr std::string_view kXinjiangTimeZone = "Asia/Urumqi";
inline constexpr std::string_view kLocalMeanTimeZone = "本地平时";

// True for a zone of the system's tz database or 本地平时.
bool IsKnownTimeZone(std::string_view zone);
// The zones of the system's tz database ("Africa/Abidjan" … ), sorted; empty
// when the machine has none.
std::vector<std::string> TimeZoneNames();

// The offset a zone's clocks kept at one time.
struct ZoneOffset {
  int utc_seconds = 0;       // UTC offset, seconds east
  int standard_seconds = 0;  // the zone's standard offset then (the UTC offset less summer time)
  bool daylight = false;     // summer time (夏令时) in force
  std::string abbreviation;  // "CDT", "+0730", "LMT"
  friend bool operator==(const ZoneOffset&, const ZoneOffset&) = default;
};

// How a clock reading falls in its zone.
enum class ClockFit : std::uint8_t {
  Unique,    // shown once
  Missing,   // skipped when the clocks were put forward
  Repeated,  // shown twice when the clocks were put back
};

struct ZoneClock {
  ClockFit fit = ClockFit::Unique;
  ZoneOffset before;  // the offset before the change (the only one when Unique)
  ZoneOffset after;   // the offset after the change; equal to `before` when Unique
};

// The readings of `clock` in `zone`; nullopt for an unknown zone. 本地平时 is
// the mean time of `longitude` (degrees east), of 120° E without one.
std::optional<ZoneClock> ReadZoneClock(std::string_view zone, const ClockTime& clock,
                                       std::optional<double> longitude = std::nullopt);

// The offset in force in `zone` at a UTC instant; nullopt for an unknown zone.
std::optional<ZoneOffset> ZoneOffsetAtUtc(std::string_view zone, const ClockTime& utc,
                                          std::optional<double> longitude = std::nullopt);

// "+08:00", "-04:00", "+07:30", "+08:05:43".
std::string UtcOffsetText(int seconds);

// How the reader calls a zone: 北京时间, 新疆时间, 本地平时, else the IANA name.
std::string TimeZoneCaption(std::string_view zone);

// True when a longitude can lie in a zone: its mean time is within three and
// a half hours of the zone's standard time at that date (China's one zone
// reaches 73° E, three hours from its 120° meridian). 本地平时 takes any.
bool LongitudeFitsZone(std::string_view zone, double longitude, const ClockTime& clock);

}  // namespace ziwei::calendar
