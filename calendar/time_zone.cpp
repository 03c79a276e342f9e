#include "calendar/time_zone.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace ziwei::calendar {
namespace {

using std::chrono::seconds;

const date::time_zone* Locate(std::string_view zone) {
  if (zone.empty() || zone == kLocalMeanTimeZone) return nullptr;
  try {
    return date::locate_zone(zone);
  } catch (const std::exception&) {  // an unknown name, or no tz database on this machine
    return nullptr;
  }
}

long long SecondsOf(const ClockTime& t) {
  const date::sys_days day = date::year_month_day{date::year{t.date.year}, date::month{static_cast<unsigned>(t.date.month)},
                                                  date::day{static_cast<unsigned>(t.date.day)}};
  return day.time_since_epoch().count() * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}

// The offset of one entry of a zone's history. The compiled zone files tell
// only whether summer time is in force, not by how much, so the standard
// offset is that of the nearest earlier entry without summer time (two steps
// back for Britain's double summer time).
ZoneOffset OffsetOf(const date::time_zone& tz, const date::sys_info& info) {
  ZoneOffset o;
  o.utc_seconds = static_cast<int>(info.offset.count());
  o.daylight = info.save != std::chrono::minutes{0};
  o.abbreviation = info.abbrev;
  o.standard_seconds = o.utc_seconds;
  if (o.daylight) {
    o.standard_seconds = o.utc_seconds - 3600;
    date::sys_info prev = info;
    for (int step = 0; step < 8 && prev.begin > date::sys_seconds::min() + seconds{1}; ++step) {
      prev = tz.get_info(prev.begin - seconds{1});
      if (prev.save == std::chrono::minutes{0}) {
        o.standard_seconds = static_cast<int>(prev.offset.count());
        break;
      }
    }
  }
  return o;
}

ZoneOffset MeanTimeOffset(std::optional<double> longitude) {
  const double lon = longitude && std::isfinite(*longitude) ? *longitude : kBeijingMeridian;
  ZoneOffset o;
  o.utc_seconds = o.standard_seconds = static_cast<int>(std::lround(lon * 240.0));
  o.abbreviation = "LMT";
  return o;
}

}  // namespace

bool IsKnownTimeZone(std::string_view zone) { return zone == kLocalMeanTimeZone || Locate(zone) != nullptr; }

std::vector<std::string> TimeZoneNames() {
  std::vector<std::string> out;
  try {
    for (const date::time_zone& z : date::get_tzdb().zones) {
      const std::string_view name = z.name();
      // Areas only: not the "Etc/GMT+5" fixed offsets nor the old aliases.
      if (name.find('/') == std::string_view::npos || name.starts_with("Etc/") || name.starts_with("SystemV/"))
        continue;
      out.emplace_back(name);
    }
  } catch (const std::exception&) {
    return {};
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<ZoneClock> ReadZoneClock(std::string_view zone, const ClockTime& clock, std::optional<double> longitude) {
  if (zone == kLocalMeanTimeZone) {
    ZoneClock out;
    out.before = out.after = MeanTimeOffset(longitude);
    return out;
  }
  const date::time_zone* tz = Locate(zone);
  if (!tz) return std::nullopt;
  const date::local_seconds local{seconds{SecondsOf(clock)}};
  const date::local_info info = tz->get_info(local);
  ZoneClock out;
  out.before = OffsetOf(*tz, info.first);
  switch (info.result) {
    case date::local_info::unique:
      out.after = out.before;
      break;
    case date::local_info::nonexistent:
      out.fit = ClockFit::Missing;
      out.after = OffsetOf(*tz, info.second);
      break;
    case date::local_info::ambiguous:
      out.fit = ClockFit::Repeated;
      out.after = OffsetOf(*tz, info.second);
      break;
  }
  return out;
}

std::optional<ZoneOffset> ZoneOffsetAtUtc(std::string_view zone, const ClockTime& utc, std::optional<double> longitude) {
  if (zone == kLocalMeanTimeZone) return MeanTimeOffset(longitude);
  const date::time_zone* tz = Locate(zone);
  if (!tz) return std::nullopt;
  return OffsetOf(*tz, tz->get_info(date::sys_seconds{seconds{SecondsOf(utc)}}));
}

std::string UtcOffsetText(int s) {
  const char sign = s < 0 ? '-' : '+';
  const int a = std::abs(s);
  char buf[32];
  if (a % 60)
    std::snprintf(buf, sizeof buf, "%c%02d:%02d:%02d", sign, a / 3600, a / 60 % 60, a % 60);
  else
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, a / 3600, a / 60 % 60);
  return buf;
}

std::string TimeZoneCaption(std::string_view zone) {
  if (zone == kBeijingTimeZone) return "北京时间";
  if (zone == kXinjiangTimeZone) return "新疆时间";
  return std::string(zone);
}

bool LongitudeFitsZone(std::string_view zone, double longitude, const ClockTime& clock) {
  if (zone == kLocalMeanTimeZone) return true;
  const std::optional<ZoneClock> z = ReadZoneClock(zone, clock);
  if (!z) return false;
  // The difference of the two clocks, taken round the date line.
  double hours = std::fmod(longitude / 15.0 - z->before.standard_seconds / 3600.0, 24.0);
  if (hours > 12) hours -= 24;
  if (hours < -12) hours += 24;
  return std::abs(hours) <= 3.5;
}

}  // namespace ziwei::calendar
