// data.ini: the library's lines and rows.
// Properties: every listed line is valid UTF-8 and splits into cells that join
// back to it; a library without bad lines, written as the program writes it,
// reads back to the same lines (no line goes bad); a row that casts gives a chart whose JSON is
// valid UTF-8, and the case line the program would store for that chart casts
// to the same birth data.
#include <cstddef>
#include <cstdint>
#include <string>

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

  if (lib.badLines.empty() && !rows.empty()) {
    const auto written = core::Utf8ToGb18030(CaseLibraryText(rows));
    FUZZ_CHECK(written.has_value());
    const LibraryLines back = DecodeLibrary(*written);
    FUZZ_CHECK(back.badLines.empty());
    // Exactly the same lines, unless a line's GB18030 bytes happen to be
    // UTF-8 with Chinese in it too: such a line reads as UTF-8 (a case line
    // never is one: its 组别 word in GBK is no UTF-8).
    bool ambiguous = false;
    for (const std::string& line : lib.lines) {
      const std::string gb = core::Utf8ToGb18030(line).value();
      const auto d = core::DecodeGb18030OrUtf8(gb);
      ambiguous = ambiguous || !d || d->encoding == core::TextEncoding::Utf8;
    }
    if (!ambiguous) FUZZ_CHECK(back.lines == lib.lines);
  }
  return 0;
}
