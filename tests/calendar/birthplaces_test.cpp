// The birthplace gazetteer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "calendar/birthplaces.h"

namespace ziwei::calendar {
namespace {

// Every province-level division is there, the capitals among their places.
TEST(Birthplaces, ProvincesAndCapitals) {
  const std::vector<std::string_view> provinces = BirthplaceProvinces();
  EXPECT_EQ(provinces.size(), 34u);  // 23 provinces, 5 regions, 4 municipalities, 2 SARs
  struct Capital { const char* province; const char* name; } capitals[] = {
      {"北京", "北京市"},     {"上海", "上海市"},   {"河北", "石家庄市"}, {"黑龙江", "哈尔滨市"},
      {"新疆", "乌鲁木齐市"}, {"西藏", "拉萨市"},   {"广东", "广州市"},   {"香港", "香港"},
      {"澳门", "澳门"},       {"台湾", "台北市"},   {"内蒙古", "呼和浩特市"}, {"海南", "海口市"},
  };
  for (const auto& c : capitals) {
    const Birthplace* p = FindBirthplace(std::string(c.province) + " " + c.name);
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->province, c.province);
    EXPECT_EQ(p->name, c.name);
  }
  EXPECT_GT(Birthplaces().size(), 340u);  // 333 prefecture-level divisions and more
}

// Seats against published coordinates (degrees east, within 0.2°).
TEST(Birthplaces, KnownLongitudes) {
  struct Case { const char* text; double longitude; } cases[] = {
      {"北京", 116.40}, {"乌鲁木齐", 87.62}, {"哈尔滨", 126.63}, {"喀什", 75.99}, {"拉萨", 91.13},
      {"上海", 121.47}, {"台北", 121.56},   {"香港", 114.17},   {"澳门", 113.55},
  };
  for (const auto& c : cases) {
    const Birthplace* p = FindBirthplace(c.text);
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_NEAR(p->longitude, c.longitude, 0.2) << c.text;
  }
}

// Seats, not the middle of an area: 重庆's government stands in 渝中
// (106.55° E, not the municipality's middle near 107.3°), 大兴安岭's in
// 加格达奇 (124.12°), and Taiwan's cities at their seats (GeoNames).
TEST(Birthplaces, SeatsNotCentroids) {
  struct Case { const char* text; double longitude, latitude; } cases[] = {
      {"重庆", 106.55, 29.56}, {"大兴安岭", 124.12, 50.42}, {"台北", 121.53, 25.05},
      {"高雄", 120.31, 22.62}, {"台中", 120.68, 24.15},     {"台南", 120.21, 22.99},
  };
  for (const auto& c : cases) {
    const Birthplace* p = FindBirthplace(c.text);
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_NEAR(p->longitude, c.longitude, 0.02) << c.text;
    EXPECT_NEAR(p->latitude, c.latitude, 0.02) << c.text;
  }
}

TEST(Birthplaces, NamesAsUsersTypeThem) {
  ASSERT_NE(FindBirthplace("新疆喀什"), nullptr);
  EXPECT_EQ(FindBirthplace("新疆/喀什地区"), FindBirthplace("喀什"));
  EXPECT_EQ(FindBirthplace("恩施"), FindBirthplace("湖北 恩施土家族苗族自治州"));
  const Birthplace* p = FindBirthplace("喀什");
  EXPECT_EQ(FindBirthplace(BirthplaceLabel(*p)), p);
  for (const char* bad : {"", "火星", "新疆 哈尔滨", "北京 上海"}) EXPECT_EQ(FindBirthplace(bad), nullptr) << bad;
}

// A name of two places is refused, and the message can name both.
TEST(Birthplaces, AmbiguousNamesAreRefused) {
  EXPECT_EQ(FindBirthplace("海南"), nullptr);  // the province, or 青海's 海南藏族自治州
  const std::vector<std::string> both = BirthplaceCandidates("海南");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0], "青海 海南藏族自治州");
  EXPECT_EQ(both[1], "海南（省）");
  EXPECT_NE(FindBirthplace("青海 海南"), nullptr);
  EXPECT_EQ(FindBirthplace("海南 海口"), FindBirthplace("海口"));
  EXPECT_EQ(BirthplaceCandidates("海口").size(), 1u);
  EXPECT_TRUE(BirthplaceCandidates("火星").empty());
}

// Each place keeps its own clock: Hong Kong, Macao and Taiwan theirs, the
// mainland (Xinjiang too; its own time is the reader's choice) Beijing time.
TEST(Birthplaces, Zones) {
  struct Case { const char* text; const char* zone; } cases[] = {
      {"北京", "Asia/Shanghai"}, {"乌鲁木齐", "Asia/Shanghai"}, {"香港", "Asia/Hong_Kong"},
      {"澳门", "Asia/Macau"},     {"台北", "Asia/Taipei"},       {"高雄", "Asia/Taipei"},
  };
  for (const auto& c : cases) {
    const Birthplace* p = FindBirthplace(c.text);
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_EQ(p->zone, c.zone) << c.text;
  }
}

// The world list: places abroad by their Chinese names, each with its zone;
// a name of China stays China's.
TEST(Birthplaces, TheWorld) {
  EXPECT_GT(WorldBirthplaces().size(), 500u);
  EXPECT_GT(BirthplaceCountries().size(), 150u);
  struct Case { const char* text; const char* country; const char* zone; double longitude; } cases[] = {
      {"纽约市", "美国", "America/New_York", -74.01}, {"美国 洛杉矶", "美国", "America/Los_Angeles", -118.24},
      {"伦敦", "英国", "Europe/London", -0.13},         {"吉隆坡", "马来西亚", "Asia/Kuala_Lumpur", 101.69},
      {"悉尼", "澳大利亚", "Australia/Sydney", 151.21}, {"温哥华", "加拿大", "America/Vancouver", -123.12},
  };
  for (const auto& c : cases) {
    const Birthplace* p = FindBirthplace(c.text);
    ASSERT_NE(p, nullptr) << c.text;
    EXPECT_EQ(p->province, c.country) << c.text;
    EXPECT_EQ(p->zone, c.zone) << c.text;
    EXPECT_NEAR(p->longitude, c.longitude, 0.05) << c.text;
    EXPECT_EQ(FindBirthplace(BirthplaceLabel(*p)), p) << c.text;
  }
  EXPECT_EQ(FindBirthplace("上海")->zone, "Asia/Shanghai");
  std::set<std::string> labels;
  for (const Birthplace& p : WorldBirthplaces()) {
    EXPECT_TRUE(labels.insert(BirthplaceLabel(p)).second) << BirthplaceLabel(p);
    EXPECT_FALSE(p.zone.empty()) << BirthplaceLabel(p);
  }
  EXPECT_EQ(BirthplacesOf("英国").empty(), false);
}

// Every place reads back from its label, and no two share one.
TEST(Birthplaces, LabelsAreUnique) {
  std::set<std::string> labels;
  for (const Birthplace& p : Birthplaces()) {
    EXPECT_TRUE(labels.insert(BirthplaceLabel(p)).second) << BirthplaceLabel(p);
    EXPECT_EQ(FindBirthplace(BirthplaceLabel(p)), &p) << BirthplaceLabel(p);
    EXPECT_GT(p.longitude, 73.0);
    EXPECT_LT(p.longitude, 136.0);
  }
}

// The compiled table and the shipped file are one table.
TEST(Birthplaces, ShippedFileHasTheSameRows) {
  std::ifstream f(std::string(ZIWEI_SOURCE_DIR) + "/data/出生地/城市经度.txt", std::ios::binary);
  ASSERT_TRUE(f);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::size_t lines = 0;
  for (char c : bytes) lines += c == '\n';
  EXPECT_EQ(lines, Birthplaces().size() + 1);  // and the header
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  // The coordinates, row by row in the same order (the names are GB18030 there).
  std::size_t at = 0;
  for (const Birthplace& p : Birthplaces()) {
    char coordinates[64];
    std::snprintf(coordinates, sizeof coordinates, ",%.4f,%.4f,%s\r\n", p.longitude, p.latitude,
                  std::string(p.zone).c_str());
    const std::size_t found = bytes.find(coordinates, at);
    ASSERT_NE(found, std::string::npos) << BirthplaceLabel(p);
    at = found + 1;
  }
}

}  // namespace
}  // namespace ziwei::calendar
