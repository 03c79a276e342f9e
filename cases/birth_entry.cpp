#include "cases/birth_entry.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calendar/birthplaces.h"
#include "core/file_io.h"

namespace ziwei::cases {
namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string_view::npos; from = tab + 1)
    out.push_back(line.substr(from, tab - from));
  out.push_back(line.substr(from));
  return out;
}

std::string ClockText(const calendar::ClockTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.date.year, t.date.month, t.date.day, t.hour, t.minute);
  return buf;
}

}  // namespace

std::optional<std::pair<int, int>> ParseHourMinute(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  auto number = [](std::string_view s) -> int {
    int v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return -1;
      v = v * 10 + (c - '0');
    }
    return v;
  };
  const int h = number(text.substr(0, colon)), m = number(text.substr(colon + 1));
  if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
  return std::pair{h, m};
}

std::optional<double> ParseLongitudeText(std::string_view text) {
  // from_chars reads "87.6" whatever the process's locale (the desktop
  // program runs in the user's, where strtod may want "87,6").
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v) || v < -180 || v > 180)
    return std::nullopt;
  return v;
}

std::optional<EntryBirthTime> ResolveEntryBirthTime(calendar::LunarCalendar& calendar, const calendar::CivilDate& date,
                                                    int hour, int minute, std::optional<double> longitude,
                                                    bool daylightSaving, const core::BirthTimeSettings& settings,
                                                    std::string_view zone, calendar::ClockChoice choice) {
  calendar::BirthClockInput in;
  in.clock = {date, hour, minute, 0};
  in.longitude = longitude;
  in.zone = std::string(zone);
  in.choice = choice;
  in.true_solar_time = settings.trueSolarTime;
  in.daylight_saving = daylightSaving;
  in.zi_rule = settings.ziRule;
  EntryBirthTime out;
  out.clock = calendar::ResolveBirthClock(in);
  const calendar::CivilDate d = out.clock.calendar_date;
  if (d.year < 1600 || d.year > 9999) return std::nullopt;
  out.selection.date = d;
  FillDaySelection(calendar.PaiAll(d.year), out.clock.hour, out.selection);
  if (out.selection.pillars.empty()) return std::nullopt;
  out.caption = out.clock.Caption();
  out.note = out.clock.standard.note;
  out.warning = calendar::HourBoundaryWarning(out.clock.chart_time, settings.boundaryMinutes);
  out.termWarning = calendar::MonthTermWarning(out.clock.utc);
  return out;
}

std::string ZoneOfBirthplace(const CaseBirthplace& b) {
  if (!b.zone.empty()) return b.zone;
  if (const calendar::Birthplace* place = b.place.empty() ? nullptr : calendar::FindBirthplace(b.place))
    return std::string(place->zone);
  return std::string(calendar::kBeijingTimeZone);
}

std::string CaseBirthplaces::FormatLine(std::string_view caseLine, const CaseBirthplace& v) {
  std::string line(caseLine);
  line += '\t';
  line += v.place;
  line += '\t';
  if (v.longitude) {
    // Four decimals with a point, whatever the locale.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, *v.longitude, std::chars_format::fixed, 4);
    line.append(buf, r.ptr);
  }
  line += '\t';
  if (v.clock) line += ClockText(*v.clock);
  if (!v.zone.empty()) {
    line += '\t';
    line += v.zone;
  }
  return line;
}

std::optional<std::pair<std::string, CaseBirthplace>> CaseBirthplaces::ParseLine(std::string_view line) {
  const std::vector<std::string_view> f = SplitTabs(line);
  if ((f.size() != 4 && f.size() != 5) || f[0].empty()) return std::nullopt;
  CaseBirthplace v;
  v.place = std::string(f[1]);
  if (!f[2].empty()) {
    v.longitude = ParseLongitudeText(f[2]);
    if (!v.longitude) return std::nullopt;
  }
  if (!f[3].empty()) {
    const std::string_view c = f[3];
    const auto date = c.size() == 16 && c[10] == ' ' ? calendar::ParseDate(c.substr(0, 10)) : std::nullopt;
    const auto hm = date ? ParseHourMinute(c.substr(11)) : std::nullopt;
    if (!hm) return std::nullopt;
    v.clock = calendar::ClockTime{*date, hm->first, hm->second, 0};
  }
  if (f.size() == 5) {
    if (f[4].empty()) return std::nullopt;
    v.zone = std::string(f[4]);
  }
  return std::pair{std::string(f[0]), v};
}

std::optional<core::FileError> CaseBirthplaces::Load() {
  entries_.clear();
  others_.clear();
  if (!std::filesystem::exists(path_)) return std::nullopt;
  const core::ReadResult r = core::ReadWholeFile(path_);
  if (!r.ok()) return r.error;
  std::size_t from = 0;
  while (from < r.text.size()) {
    std::size_t end = r.text.find('\n', from);
    if (end == std::string::npos) end = r.text.size();
    std::string line = r.text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    from = end + 1;
    if (line.empty()) continue;
    if (auto parsed = ParseLine(line)) {
      entries_[parsed->first] = parsed->second;
    } else {
      others_.push_back(line);
    }
  }
  return std::nullopt;
}

CaseBirthplace CaseBirthplaces::Find(std::string_view caseLine) const {
  const auto it = entries_.find(caseLine);
  return it == entries_.end() ? CaseBirthplace{} : it->second;
}

std::optional<core::FileError> CaseBirthplaces::Store(std::string_view caseLine, const CaseBirthplace& value) {
  if (value.empty()) {
    const auto it = entries_.find(caseLine);
    if (it == entries_.end()) return std::nullopt;
    entries_.erase(it);
  } else {
    entries_[std::string(caseLine)] = value;
  }
  std::string text;
  for (const std::string& line : others_) text += line + "\r\n";
  for (const auto& [line, v] : entries_) text += FormatLine(line, v) + "\r\n";
  const core::WriteResult w = core::WriteWholeFile(text, path_);
  return w.error;
}

}  // namespace ziwei::cases
