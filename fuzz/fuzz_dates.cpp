// Dates and times as typed (yyyy-mm-dd, hh:mm[:ss]).
// Properties: an accepted date is an existing one and is written back as the
// same text; an accepted time is written back as the same text (with :00
// added to hh:mm); an accepted date's day number gives the date back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/civil_date.h"
#include "fuzz/fuzz_check.h"

using namespace ziwei;
using namespace ziwei::calendar;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string s(reinterpret_cast<const char*>(data), size);
  if (const auto d = ParseDate(s)) {
    FUZZ_CHECK(IsValidDate(*d));
    FUZZ_CHECK(FormatDate(*d) == s);
    FUZZ_CHECK(DateOfDayNumber(DayNumberOf(*d)) == *d);
  }
  if (const auto t = ParseTimeOfDay(s)) {
    const std::string back = FormatTimeOfDay(*t);
    FUZZ_CHECK(s.size() == 8 ? back == s : back == s + ":00");
  }
  return 0;
}
