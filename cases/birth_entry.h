// The entry window's birth time and birthplace, without widgets: a clock
// time (the selected calendar date and the typed 钟点) with a birthplace turned
// into the fields the window shows (lunar date, pillars, hour) by the
// 真太阳时 and 子时换日 settings and China's daylight saving time; and the
// companion file that keeps each case's birthplace and clock time.
//
// The companion file. data.ini keeps its fixed 66-character lines, which
// every reader takes apart by position (the four pillars are the last 12
// characters of a line), so nothing is added to them. The birthplace and
// clock time of a case go to "出生地.txt" beside data.ini (GB18030, CR LF),
// one line per case: the case's whole data.ini line, a TAB, the place
// ("新疆 喀什地区", or empty), a TAB, the longitude in degrees east (or
// empty), a TAB, the clock time "1988-07-01 09:20" (or empty), and, when the
// zone is known, a TAB and the zone its clock kept ("Asia/Taipei", "本地平时").
// Lines written before zones were kept have four fields and read as the
// place's own zone (Beijing time without a place). A reader that does not
// know the file loses nothing; a case without a line in it has no
// birthplace.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/birth_time.h"
#include "cases/calendar_panel_model.h"
#include "core/file_error.h"
#include "core/settings.h"

namespace ziwei::cases {

inline constexpr std::string_view kBirthplaceFileName = "出生地.txt";

struct CaseBirthplace {
  std::string place;                            // BirthplaceLabel, or empty
  std::optional<double> longitude;              // degrees east
  std::optional<calendar::ClockTime> clock;     // to the minute
  std::string zone;                             // tz zone or 本地平时; empty: the place's own
  bool empty() const { return place.empty() && !longitude && !clock; }
  friend bool operator==(const CaseBirthplace&, const CaseBirthplace&) = default;
};

// "09:20" or "9:20" (24-hour clock); nullopt for anything else.
std::optional<std::pair<int, int>> ParseHourMinute(std::string_view text);
// A longitude typed in the 经度 box: degrees east, −180 … 180; nullopt otherwise.
std::optional<double> ParseLongitudeText(std::string_view text);

// What the window shows for a clock-time birth.
struct EntryBirthTime {
  DaySelection selection;  // the fields of the day and hour the chart takes (calendar_date)
  calendar::BirthClock clock;
  std::string caption;     // 真太阳时 07:21（辰时）, or empty
  std::string note;        // the note of a skipped or repeated clock time, or empty
  std::string warning;     // 临界：距未时 6 分钟, or empty
  std::string termWarning; // 节气临界：距立春交节 5 小时（…）, or empty
};

// The birth at `date` and `hour`:`minute` by the clock of `zone`, with the
// birthplace's longitude (optional), the reading of a skipped or repeated
// time and the settings; nullopt for a date the calendar does not hold.
std::optional<EntryBirthTime> ResolveEntryBirthTime(calendar::LunarCalendar& calendar, const calendar::CivilDate& date,
                                                    int hour, int minute, std::optional<double> longitude,
                                                    bool daylightSaving, const core::BirthTimeSettings& settings,
                                                    std::string_view zone = calendar::kBeijingTimeZone,
                                                    calendar::ClockChoice choice = calendar::ClockChoice::Before);

// The zone a stored birthplace's clock kept: its own, else the place's, else
// Beijing time.
std::string ZoneOfBirthplace(const CaseBirthplace& b);

// The companion file of data.ini, read whole and written whole.
class CaseBirthplaces {
 public:
  explicit CaseBirthplaces(std::filesystem::path path) : path_(std::move(path)) {}

  // Reads the file; a missing file is an empty store. Lines that do not
  // follow the format are kept and written back as they were.
  std::optional<core::FileError> Load();
  // The birthplace of a case line, or an empty one.
  CaseBirthplace Find(std::string_view caseLine) const;
  // Sets (or, for an empty value, removes) the birthplace of a case line and
  // writes the file through a temporary file and a rename.
  std::optional<core::FileError> Store(std::string_view caseLine, const CaseBirthplace& value);

  static std::string FormatLine(std::string_view caseLine, const CaseBirthplace& value);
  // nullopt when the line has no TAB-separated fields after a case line.
  static std::optional<std::pair<std::string, CaseBirthplace>> ParseLine(std::string_view line);

 private:
  std::filesystem::path path_;
  std::map<std::string, CaseBirthplace, std::less<>> entries_;
  std::vector<std::string> others_;  // lines kept as they were
};

}  // namespace ziwei::cases
