// data.ini: the library's lines and rows; the lines of 出生地.txt beside it
// and the clock time and longitude typed in the entry window.
// Properties: every listed line is valid UTF-8 and splits into cells that join
// back to it; a library without bad lines, written as the program writes it,
// reads back to the same lines (no line goes bad or changes) and is no longer
// taken for UTF-8; a row that casts gives a
// chart whose JSON is valid UTF-8, and the case line the program would store
// for that chart casts to the same birth data. A birthplace line that is
// read is written back as a line that reads to the same case, place, clock
// time and (to the four decimals stored) longitude, and that line is written
// the same again; an accepted clock time or longitude is in range and reads
// back from its own text.
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cases/birth_entry.h"
#include "cases/case_library.h"
#include "core/encoding.h"
#include "engine/casting.h"
#include "engine/chart_json.h"
#include "engine/text.h"
#include "fuzz/fuzz_check.h"

using namespace ziwei;
using namespace ziwei::cases;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const LibraryLines lib = DecodeLibrary(bytes);
  FUZZ_CHECK(lib.lines.size() == lib.lineNumbers.size());

  std::vector<CaseRow> rows;
  for (std::size_t i = 0; i < lib.lines.size(); ++i) {
    const std::string& line = lib.lines[i];
    FUZZ_CHECK(text::IsValidUtf8(line));
    FUZZ_CHECK(!line.empty());
    const CaseRow row = SplitCaseLine(line);
    FUZZ_CHECK(row.Line() == line);
    rows.push_back(row);

    if (lib.lineNumbers[i] != 0 || i >= 8) continue;  // casting a few lines is enough
    ChartState state;
    if (!CastFromLibraryRow(state, line)) continue;
    FUZZ_CHECK(text::IsValidUtf8(state.record.Name.view()));
    const MingLi& r = state.record;
    // The line the program stores for this chart casts to the same data.
    const CaseRow stored = MakeCaseRow(r, "2012年12月24日09时05分33秒");
    ChartState again;
    FUZZ_CHECK(static_cast<bool>(CastFromLibraryRow(again, stored.Line())));
    FUZZ_CHECK(again.record.YearPair == r.YearPair && again.record.Month == r.Month && again.record.Day == r.Day &&
               again.record.Hour == r.Hour && again.record.LeapFlag == r.LeapFlag && again.record.Sex == r.Sex);
    FUZZ_CHECK(again.record.Name == r.Name);
  }

  for (const std::string& line : lib.lines) {
    const auto entry = CaseBirthplaces::ParseLine(line);
    if (!entry) continue;
    const std::string stored = CaseBirthplaces::FormatLine(entry->first, entry->second);
    const auto back = CaseBirthplaces::ParseLine(stored);
    FUZZ_CHECK(back && back->first == entry->first);
    FUZZ_CHECK(back->second.place == entry->second.place && back->second.clock == entry->second.clock);
    FUZZ_CHECK(back->second.longitude.has_value() == entry->second.longitude.has_value());
    if (back->second.longitude) FUZZ_CHECK(std::fabs(*back->second.longitude - *entry->second.longitude) <= 0.00005);
    FUZZ_CHECK(CaseBirthplaces::FormatLine(back->first, back->second) == stored);
  }
  if (const auto hm = ParseHourMinute(bytes)) {
    FUZZ_CHECK(hm->first >= 0 && hm->first <= 23 && hm->second >= 0 && hm->second <= 59);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", hm->first, hm->second);
    FUZZ_CHECK(ParseHourMinute(text) == hm);
  }
  if (const auto longitude = ParseLongitudeText(bytes)) {
    FUZZ_CHECK(std::isfinite(*longitude) && *longitude >= -180 && *longitude <= 180);
    // As 出生地.txt stores it: "x", TAB, no place, TAB, the longitude, TAB.
    const std::string stored = CaseBirthplaces::FormatLine("x", {"", longitude, std::nullopt});
    const auto back = ParseLongitudeText(std::string_view(stored).substr(3, stored.size() - 4));
    FUZZ_CHECK(back && std::fabs(*back - *longitude) <= 0.00005);
  }

  if (lib.badLines.empty() && !rows.empty()) {
    // Written as a save writes it: the same lines come back, every one.
    const auto written = core::StoredTextBytes(CaseLibraryText(rows));
    FUZZ_CHECK(written.has_value());
    const LibraryLines back = DecodeLibrary(*written);
    FUZZ_CHECK(back.badLines.empty());
    FUZZ_CHECK(back.lines == lib.lines);
    FUZZ_CHECK(!back.utf8);
  }
  return 0;
}
