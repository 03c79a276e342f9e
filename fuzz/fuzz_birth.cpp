// Birth codes and birth texts: the stored 生日 of a case (甲子年闰四月初一日子时),
// the example charts' birth codes (男甲子年正月初一日子时) and the typed fields
// of the command line (甲子 or 1; 正 or 1; 初一 or 1; 子 or 子时; 男/女).
// Properties: a birth text that is accepted is composed back to a text that
// reads to the same birth data; accepted typed fields give the names that
// read to the same values; a birth code that casts gives a chart whose birth
// text reads to the code's data, and whose JSON is valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/casting.h"
#include "engine/chart_json.h"
#include "engine/examples.h"
#include "engine/text.h"
#include "engine/vocabulary.h"
#include "fuzz/fuzz_check.h"

using namespace ziwei;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto p = fuzz::Pieces(data, size, 5);
  const std::string& first = p[0];

  if (const auto birth = ParseBirthText(first)) {
    const FixedText<14> composed = ComposeBirthText(*birth);
    const auto back = ParseBirthText(composed.view());
    FUZZ_CHECK(back && *back == *birth);
  }

  if (const auto year = ParseYearInput(first)) FUZZ_CHECK(ParseYearInput(PairName(*year)) && *ParseYearInput(PairName(*year)) == *year);
  if (const auto month = ParseMonthInput(first)) {
    FUZZ_CHECK(*month >= 1 && *month <= 12);
    FUZZ_CHECK(*ParseMonthInput(MonthChar(*month)) == *month);
  }
  if (const auto day = ParseDayInput(first)) {
    FUZZ_CHECK(*day >= 1 && *day <= 30);
    FUZZ_CHECK(*ParseDayInput(DayName(*day)) == *day);
  }
  if (const auto hour = ParseHourInput(first)) {
    FUZZ_CHECK(*hour >= 1 && *hour <= 12);
    FUZZ_CHECK(*ParseHourInput(BranchName(BranchAt(*hour))) == *hour);
  }
  if (const auto sex = ParseSexInput(first)) FUZZ_CHECK(*sex == Sex::Male || *sex == Sex::Female);

  // An example chart's line and its birth code.
  const ExampleEntry entry = SplitExampleLine(first);
  FUZZ_CHECK(text::IsValidUtf8(entry.name) || !text::IsValidUtf8(first));
  ChartState state;
  const std::string name = p.size() > 1 ? p[1] : "例";
  if (CastExample(state, name, first, EngineSettings{})) {
    const auto birth = ParseBirthText(state.record.BirthText.view());
    FUZZ_CHECK(birth.ok());
    FUZZ_CHECK(PairName(birth->year) == state.record.YearPair);
    FUZZ_CHECK(birth->month == state.record.Month && birth->day == state.record.Day && birth->hour == state.record.Hour);
    EntryInput in;
    in.name = name;
    in.birth = *birth;
    FUZZ_CHECK(text::IsValidUtf8(CastJson(in, state)));
  }
  return 0;
}
