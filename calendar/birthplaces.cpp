#include "calendar/birthplaces.h"

#include <algorithm>
#include <array>

namespace ziwei::calendar {
namespace {

constexpr Birthplace kPlaces[] = {
#include "calendar/birthplaces_table.inc"
};

constexpr Birthplace kWorld[] = {
#include "calendar/world_places_table.inc"
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

// The short form of a place's name: without the ending of its kind of
// division. 自治州 names keep what precedes the people's name only when the
// user types it, so both 恩施 and 恩施土家族苗族自治州 name the same place.
bool ShortNameMatches(std::string_view name, std::string_view typed) {
  if (name == typed) return true;
  for (std::string_view end : {"市", "地区", "盟", "林区", "县"})
    if (EndsWith(name, end) && name.substr(0, name.size() - end.size()) == typed) return true;
  return EndsWith(name, "自治州") && name.size() > typed.size() && name.substr(0, typed.size()) == typed &&
         typed.size() >= 6;  // at least two characters
}

// The places a name matches within the places of one province (or all).
std::vector<const Birthplace*> Matching(std::span<const Birthplace> table, std::string_view province,
                                        std::string_view name) {
  std::vector<const Birthplace*> exact, loose;
  for (const Birthplace& p : table) {
    if (!province.empty() && p.province != province) continue;
    if (p.name == name) exact.push_back(&p);
    else if (ShortNameMatches(p.name, name)) loose.push_back(&p);
  }
  return exact.empty() ? loose : exact;
}

}  // namespace

namespace {

// The first-level names of a table ordered by them (provinces, countries), once each.
std::vector<std::string_view> GroupNames(std::span<const Birthplace> places) {
  std::vector<std::string_view> out;
  for (const Birthplace& p : places)
    if (out.empty() || out.back() != p.province) out.push_back(p.province);
  return out;
}

}  // namespace

std::span<const Birthplace> Birthplaces() { return kPlaces; }

std::vector<std::string_view> BirthplaceProvinces() { return GroupNames(kPlaces); }

std::span<const Birthplace> WorldBirthplaces() { return kWorld; }

std::vector<std::string_view> BirthplaceCountries() { return GroupNames(kWorld); }

std::vector<const Birthplace*> BirthplacesOf(std::string_view province) {
  std::vector<const Birthplace*> out;
  for (const Birthplace& p : kPlaces)
    if (p.province == province) out.push_back(&p);
  if (out.empty())
    for (const Birthplace& p : kWorld)
      if (p.province == province) out.push_back(&p);
  return out;
}

namespace {

// The places the text names, and whether it also names a province of
// several places.
// The places of `table` (whose provinces or countries are `regions`) the
// text names, and whether it also names a region of several places.
std::vector<const Birthplace*> NamedIn(std::span<const Birthplace> table, const std::vector<std::string_view>& regions,
                                       std::string_view text, bool* namesRegion) {
  *namesRegion = false;
  if (text.empty()) return {};
  // "省份 城市", "省份/城市" or "省份城市"; "国家 城市" likewise.
  for (std::string_view region : regions) {
    if (text.size() <= region.size() || text.substr(0, region.size()) != region) continue;
    std::string_view rest = text.substr(region.size());
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '/')) rest = Trim(rest.substr(1));
    const std::vector<const Birthplace*> m = Matching(table, region, rest);
    if (m.size() == 1) return m;
  }
  std::vector<const Birthplace*> m = Matching(table, {}, text);
  std::vector<const Birthplace*> inRegion;
  for (const Birthplace& p : table)
    if (p.province == text) inRegion.push_back(&p);
  // A province that is one place: 北京, 香港.
  if (m.empty() && inRegion.size() == 1) return inRegion;
  *namesRegion = inRegion.size() > 1;
  return m;
}

// China's places first; the world's when the text names none of them.
std::vector<const Birthplace*> Named(std::string_view text, bool* namesRegion) {
  std::vector<const Birthplace*> m = NamedIn(kPlaces, BirthplaceProvinces(), text, namesRegion);
  if (!m.empty() || *namesRegion) return m;
  return NamedIn(kWorld, BirthplaceCountries(), text, namesRegion);
}

}  // namespace

const Birthplace* FindBirthplace(std::string_view text) {
  bool province = false;
  const std::vector<const Birthplace*> m = Named(Trim(text), &province);
  return m.size() == 1 && !province ? m.front() : nullptr;
}

std::vector<std::string> BirthplaceCandidates(std::string_view text) {
  bool province = false;
  std::vector<std::string> out;
  for (const Birthplace* p : Named(Trim(text), &province)) out.push_back(BirthplaceLabel(*p));
  if (province) out.push_back(std::string(Trim(text)) + "（省）");
  return out;
}

std::string BirthplaceLabel(const Birthplace& place) {
  return std::string(place.province) + " " + std::string(place.name);
}

}  // namespace ziwei::calendar
