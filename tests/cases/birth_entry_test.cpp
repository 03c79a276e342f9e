// The entry window's birth-time model and the companion file of data.ini.
#include "cases/birth_entry.h"

#include <gtest/gtest.h>

#include <clocale>

#include "core/encoding.h"
#include "tests/cases/case_lines.h"
#include "tests/core/temp_folder.h"

namespace ziwei::cases {
namespace {

using ziwei::testing::CaseLine;
using ziwei::testing::Gb;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

TEST(BirthEntry, TypedClockAndLongitude) {
  EXPECT_EQ(ParseHourMinute("09:30"), (std::pair{9, 30}));
  EXPECT_EQ(ParseHourMinute("9:05"), (std::pair{9, 5}));
  for (const char* bad : {"", "24:00", "09:60", "0930", "09:3", "a9:30", "09:30:00"})
    EXPECT_FALSE(ParseHourMinute(bad)) << bad;
  EXPECT_EQ(ParseLongitudeText("87.6"), 87.6);
  EXPECT_EQ(ParseLongitudeText("-73.5"), -73.5);
  EXPECT_EQ(ParseLongitudeText("+120"), 120.0);
  for (const char* bad : {"", "东经87", "181", "87.6E", "nan", "+", "+-5", "87,6", " 87"})
    EXPECT_FALSE(ParseLongitudeText(bad)) << bad;
}

// The fields the window shows follow the corrected day: Kashgar 01:30 on
// 1990-01-28 is 22:21 solar time on the 27th (正月初一).
TEST(BirthEntry, FieldsOfTheCorrectedDay) {
  calendar::LunarCalendar calendar;
  const core::BirthTimeSettings trueSolar{true, calendar::ZiHourRule::AtMidnight};
  const auto b = ResolveEntryBirthTime(calendar, {1990, 1, 28}, 1, 30, 75.99, true, trueSolar);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->selection.date, (calendar::CivilDate{1990, 1, 27}));
  EXPECT_EQ(b->selection.lunarWords, "庚午(马)年正月初一");
  EXPECT_EQ(b->clock.hour, Branch::Hai);
  EXPECT_EQ(b->selection.pillars.substr(b->selection.pillars.size() - std::string("亥时").size()), "亥时");
  EXPECT_EQ(b->caption.substr(0, std::string("真太阳时 22:2").size()), "真太阳时 22:2");
  // Without the setting the clock's own day and hour.
  const auto plain = ResolveEntryBirthTime(calendar, {1990, 1, 28}, 1, 30, 75.99, true, {});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->selection.lunarWords, "庚午(马)年正月初二");
  EXPECT_EQ(plain->clock.hour, Branch::Chou);
  EXPECT_TRUE(plain->caption.empty());
}

TEST(CaseBirthplaces, LinesRoundTrip) {
  const std::string line = CaseLine("张三");
  CaseBirthplace b{"新疆 乌鲁木齐市", 87.6177, calendar::ClockTime{{2000, 9, 12}, 9, 30, 0}, ""};
  const std::string stored = CaseBirthplaces::FormatLine(line, b);
  EXPECT_EQ(stored, line + "\t新疆 乌鲁木齐市\t87.6177\t2000-09-12 09:30");
  const auto back = CaseBirthplaces::ParseLine(stored);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first, line);
  EXPECT_EQ(back->second, b);
  // A longitude of another place, no clock.
  const CaseBirthplace other{"", -73.5, std::nullopt, ""};
  EXPECT_EQ(CaseBirthplaces::ParseLine(CaseBirthplaces::FormatLine(line, other))->second, other);
  for (const std::string& bad : {line, line + "\ta\tb\tc", line + "\t\t\t2000-13-01 09:30", std::string("\t\t\t")})
    EXPECT_FALSE(CaseBirthplaces::ParseLine(bad)) << bad;
}

// A line keeps the zone of the clock; a line of four fields (written before
// zones were kept) reads as the place's own zone.
TEST(CaseBirthplaces, LinesKeepTheZone) {
  const std::string line = CaseLine("张三");
  const CaseBirthplace urumqi{"新疆 乌鲁木齐市", 87.6177, calendar::ClockTime{{2000, 9, 12}, 9, 30, 0}, "Asia/Urumqi"};
  const std::string stored = CaseBirthplaces::FormatLine(line, urumqi);
  EXPECT_EQ(stored, line + "\t新疆 乌鲁木齐市\t87.6177\t2000-09-12 09:30\tAsia/Urumqi");
  EXPECT_EQ(CaseBirthplaces::ParseLine(stored)->second, urumqi);
  EXPECT_EQ(ZoneOfBirthplace(urumqi), "Asia/Urumqi");
  const auto old = CaseBirthplaces::ParseLine(line + "\t台湾 台北市\t121.5599\t1988-07-01 09:20");
  ASSERT_TRUE(old);
  EXPECT_TRUE(old->second.zone.empty());
  EXPECT_EQ(ZoneOfBirthplace(old->second), "Asia/Taipei");
  EXPECT_EQ(ZoneOfBirthplace(CaseBirthplace{"", 87.6, std::nullopt, ""}), "Asia/Shanghai");
  EXPECT_FALSE(CaseBirthplaces::ParseLine(line + "\t\t\t2000-01-01 09:30\t"));  // an empty zone field
}

// The desktop program runs in the user's locale, where a decimal comma may be
// the rule: the file and the typed longitude keep the point all the same.
TEST(CaseBirthplaces, LongitudesKeepTheirPointInACommaLocale) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name)) {
      comma = name;
      break;
    }
  }
  if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string line = CaseLine("张三");
  const std::string stored = CaseBirthplaces::FormatLine(line, {"", 87.6, std::nullopt, ""});
  const auto longitude = ParseLongitudeText("87.6");
  const auto back = CaseBirthplaces::ParseLine(stored);
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(stored, line + "\t\t87.6000\t") << comma;
  EXPECT_EQ(longitude, 87.6) << comma;
  ASSERT_TRUE(back) << comma;
  EXPECT_EQ(back->second.longitude, 87.6) << comma;
}

// The file beside data.ini: read, kept for lines it does not understand,
// written through a temporary file; a missing file is an empty store.
TEST(CaseBirthplaces, FileKeepsWhatItDoesNotUnderstand) {
  TempFolder dir;
  const auto path = dir / "出生地.txt";
  CaseBirthplaces store(path);
  EXPECT_FALSE(store.Load());
  EXPECT_TRUE(store.Find(CaseLine("张三")).empty());
  EXPECT_FALSE(std::filesystem::exists(path));

  WriteBytes(path, Gb("不是这个格式的一行\r\n"));
  ASSERT_FALSE(store.Load());
  const CaseBirthplace b{"北京 北京市", 116.4053, calendar::ClockTime{{1988, 7, 1}, 9, 20, 0}, ""};
  ASSERT_FALSE(store.Store(CaseLine("张三"), b));
  EXPECT_EQ(ReadBytes(path),
            Gb("不是这个格式的一行\r\n" + CaseLine("张三") + "\t北京 北京市\t116.4053\t1988-07-01 09:20\r\n"));
  CaseBirthplaces again(path);
  ASSERT_FALSE(again.Load());
  EXPECT_EQ(again.Find(CaseLine("张三")), b);
  EXPECT_TRUE(again.Find(CaseLine("李四")).empty());
  // An empty value removes the case's line.
  ASSERT_FALSE(again.Store(CaseLine("张三"), {}));
  EXPECT_EQ(ReadBytes(path), Gb("不是这个格式的一行\r\n"));
}

}  // namespace
}  // namespace ziwei::cases
