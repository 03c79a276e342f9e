// Dates and times as typed: strict yyyy-mm-dd and hh:mm[:ss].
#include <gtest/gtest.h>

#include "calendar/civil_date.h"

namespace ziwei::calendar {
namespace {

TEST(ParseTimeOfDay, OnlyTwoDigitHoursMinutesAndSeconds) {
  struct Case {
    const char* text;
    std::optional<TimeOfDay> time;
  } cases[] = {
      {"00:00", TimeOfDay{0, 0, 0}},
      {"08:30", TimeOfDay{8, 30, 0}},
      {"23:59:59", TimeOfDay{23, 59, 59}},
      {"12:03:07", TimeOfDay{12, 3, 7}},
      {"12:3x", std::nullopt},    {"08:3", std::nullopt},     {"1:30:", std::nullopt},
      {"+8:30", std::nullopt},    {"8:30", std::nullopt},     {"24:00", std::nullopt},
      {"12:60", std::nullopt},    {"12:30:60", std::nullopt}, {"12:30:5", std::nullopt},
      {"12:30:", std::nullopt},   {"12:30 ", std::nullopt},   {" 12:30", std::nullopt},
      {"12-30", std::nullopt},    {"", std::nullopt},         {"12:30:00:00", std::nullopt},
      {"１２:３０", std::nullopt},  // full-width digits
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTimeOfDay(c.text), c.time) << c.text;
  EXPECT_EQ(FormatTimeOfDay({7, 5, 9}), "07:05:09");
}

TEST(ParseDate, OnlyExistingDatesInTheirFullForm) {
  EXPECT_EQ(ParseDate("2012-03-05"), (CivilDate{2012, 3, 5}));
  EXPECT_EQ(ParseDate("2000-02-29"), (CivilDate{2000, 2, 29}));
  for (const char* bad : {"1900-02-29", "2012-3-5", "2012-03-05 ", "+012-03-05", "2012/03/05", "2012-13-01", ""})
    EXPECT_FALSE(ParseDate(bad)) << bad;
}

}  // namespace
}  // namespace ziwei::calendar
