#include "core/settings.h"

#include <gtest/gtest.h>

#include "core/encoding.h"
#include "core/ini_file.h"
#include "tests/core/temp_folder.h"

namespace ziwei::core {
namespace {

using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

TEST(Settings, MissingFileGivesTheDefaults) {
  TempFolder dir;
  Settings s = ReadSettings(dir / "set.ini");
  EXPECT_EQ(s.gengSiHua, GengSiHua::YangWuFuTong);
  EXPECT_EQ(s.tianMa, TianMaRule::ByMonth);
  EXPECT_EQ(s.leapMonth, LeapMonthRule::NextMonth);
  EXPECT_FALSE(s.chartColour);
}

TEST(Settings, WritesTheFourKeysInTheirOrder) {
  TempFolder dir;
  ASSERT_TRUE(WriteSettings(Settings{}, dir / "set.ini"));
  EXPECT_EQ(ReadBytes(dir / "set.ini"),
            Utf8ToGb18030("[设定]\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n星盘底色=12648447\r\n").value());

  Settings changed{GengSiHua::YangWuTongYin, TianMaRule::ByYear, LeapMonthRule::ThisMonth, MakeIniColour(0, 128, 255)};
  ASSERT_TRUE(WriteSettings(changed, dir / "set.ini"));
  Settings back = ReadSettings(dir / "set.ini");
  EXPECT_EQ(back.gengSiHua, GengSiHua::YangWuTongYin);
  EXPECT_EQ(back.tianMa, TianMaRule::ByYear);
  EXPECT_EQ(back.leapMonth, LeapMonthRule::ThisMonth);
  EXPECT_EQ(back.chartColour, 16744448u);  // 0 + 256·128 + 65536·255
}

TEST(Settings, UnknownValuesAreTreatedAsMissing) {
  TempFolder dir;
  WriteBytes(dir / "set.ini",
             Utf8ToGb18030("[设定]\r\n庚干四化=阳武阴同\r\n天马设定=按生日起\r\n闰月设定=\r\n星盘底色=abc\r\n").value());
  Settings s = ReadSettings(dir / "set.ini");
  EXPECT_EQ(s.gengSiHua, GengSiHua::YangWuYinTong);
  EXPECT_EQ(s.tianMa, TianMaRule::ByMonth);
  EXPECT_EQ(s.leapMonth, LeapMonthRule::NextMonth);
  EXPECT_FALSE(s.chartColour) << "星盘底色=abc leaves the surface's own colour";
}

TEST(Settings, ComboItemsAreTheEnginesValuesInOrder) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kGengSiHuaNames[i], GengSiHuaValue(static_cast<GengSiHua>(i)));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(kTianMaNames[i], TianMaRuleValue(static_cast<TianMaRule>(i)));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ParseLeapMonthRule(kLeapMonthNames[i]), static_cast<LeapMonthRule>(i));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kLeapMonthNames[i], LeapMonthRuleValue(static_cast<LeapMonthRule>(i)));
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(kZiHourRuleNames[i], calendar::ZiHourRuleValue(static_cast<calendar::ZiHourRule>(i)));
}

TEST(Settings, EngineSettingsAreReadFromTheFile) {
  TempFolder dir;
  WriteBytes(dir / "set.ini", Utf8ToGb18030("[设定]\r\n庚干四化=阳武阴同\r\n天马设定=按生年起\r\n").value());
  EngineSettings e = ReadEngineSettings(dir / "set.ini");
  EXPECT_EQ(e.gengSiHua, GengSiHua::YangWuYinTong);
  EXPECT_EQ(e.tianMa, TianMaRule::ByYear);
}

TEST(Settings, LeapMonthRuleReachesTheEngine) {
  TempFolder dir;
  WriteBytes(dir / "set.ini", Utf8ToGb18030("[设定]\r\n闰月设定=月中分界\r\n").value());
  EXPECT_EQ(ReadEngineSettings(dir / "set.ini").leapMonth, LeapMonthRule::SplitAtMidMonth);
  EXPECT_EQ(ReadSettings(dir / "set.ini").leapMonth, LeapMonthRule::SplitAtMidMonth);
}

// 真太阳时 and 子时换日: defaults for an older set.ini without them, and both
// keys written after the four without disturbing them.
TEST(Settings, BirthTimeKeys) {
  TempFolder dir;
  const auto path = dir / "set.ini";
  const std::string older = "[设定]\r\n庚干四化=阳武阴同\r\n天马设定=按生年起\r\n闰月设定=按本月计\r\n星盘底色=255\r\n";
  WriteBytes(path, Utf8ToGb18030(older).value());
  EXPECT_EQ(ReadBirthTimeSettings(path), BirthTimeSettings{});
  const BirthTimeSettings chosen{true, calendar::ZiHourRule::AtZiStart};
  ASSERT_TRUE(WriteBirthTimeSettings(chosen, path));
  EXPECT_EQ(ReadBirthTimeSettings(path), chosen);
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030(older + "真太阳时=使用\r\n子时换日=按子初换日\r\n").value());
  EXPECT_EQ(ReadSettings(path).leapMonth, LeapMonthRule::ThisMonth);
  // Unknown values read as the defaults.
  WriteBytes(path, Utf8ToGb18030("[设定]\r\n真太阳时=是\r\n子时换日=晚子\r\n").value());
  EXPECT_EQ(ReadBirthTimeSettings(path), BirthTimeSettings{});
}

TEST(Settings, ColourText) {
  struct Case {
    const char* text;
    std::optional<IniColour> colour;
  } cases[] = {
      {"12648447", 12648447u}, {"0", 0u},       {"16777215", 16777215u},
      {"16777216", std::nullopt}, {"abc", std::nullopt}, {"12abc", std::nullopt},
      {"-1", std::nullopt},   {"+5", std::nullopt}, {"", std::nullopt},
      {"1 2", std::nullopt},  {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseIniColour(c.text), c.colour) << c.text;
  EXPECT_EQ(FormatIniColour(kDefaultChartColour), "12648447");
  EXPECT_EQ(RedOf(kDefaultChartColour), 255);
  EXPECT_EQ(GreenOf(kDefaultChartColour), 255);
  EXPECT_EQ(BlueOf(kDefaultChartColour), 192);
}

// 界面文字: the fifth key, written after the four, read back as written.
TEST(Settings, ScriptRoundTrip) {
  TempFolder dir;
  const auto path = dir / "set.ini";
  EXPECT_EQ(ReadScript(path), Script::Simplified);  // no file
  ASSERT_TRUE(WriteSettings(Settings{}, path));
  EXPECT_EQ(ReadScript(path), Script::Simplified);  // no key
  const std::string fourKeys = ReadBytes(path);
  ASSERT_TRUE(WriteScript(Script::Simplified, path));
  EXPECT_EQ(ReadBytes(path), fourKeys);  // the default is not added to a file without the key
  for (Script s : {Script::Taiwan, Script::HongKong, Script::Simplified}) {
    ASSERT_TRUE(WriteScript(s, path));
    EXPECT_EQ(ReadScript(path), s);
  }
  ASSERT_TRUE(WriteScript(Script::HongKong, path));
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030("[设定]\r\n庚干四化=阳武府同\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n"
                                           "星盘底色=12648447\r\n界面文字=繁體（香港）\r\n")
                                 .value());
  // Writing the four keys again leaves the fifth in its place.
  ASSERT_TRUE(WriteSettings(Settings{}, path));
  EXPECT_EQ(ReadScript(path), Script::HongKong);

  WriteBytes(path, Utf8ToGb18030("[设定]\r\n界面文字=繁体\r\n").value());
  EXPECT_EQ(ReadScript(path), Script::Simplified);  // an unknown value
  WriteBytes(path, Utf8ToGb18030("[设定]\r\n界面文字= 繁體（臺灣） \r\n").value());
  EXPECT_EQ(ReadScript(path), Script::Taiwan);  // blanks round a value are trimmed
}

// A 界面文字 in a second [设定] section, which the reader passes over, does not
// become the setting when a save folds the two sections into one: the
// Simplified script that was read is written in its place.
TEST(Settings, AScriptInADoubledSectionStaysPassedOver) {
  TempFolder dir;
  const auto path = dir / "set.ini";
  const std::string doubled = "[设定]\r\n庚干四化=阳武同阴\r\n[设定]\r\n界面文字=繁體（臺灣）\r\n";
  WriteBytes(path, Utf8ToGb18030(doubled).value());
  ASSERT_EQ(ReadScript(path), Script::Simplified);
  ASSERT_TRUE(WriteAllSettings(ReadSettings(path), std::nullopt, ReadScript(path), path));
  EXPECT_EQ(ReadScript(path), Script::Simplified);
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030("[设定]\r\n庚干四化=阳武同阴\r\n天马设定=按生月起\r\n闰月设定=按下月计\r\n"
                                           "星盘底色=12648447\r\n界面文字=简体\r\n")
                                 .value());
  WriteBytes(path, Utf8ToGb18030(doubled).value());
  ASSERT_TRUE(WriteScript(Script::Simplified, path));
  EXPECT_EQ(ReadScript(path), Script::Simplified);
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030("[设定]\r\n庚干四化=阳武同阴\r\n界面文字=简体\r\n").value());
}

// What the settings window writes: the four keys, the two birth-time keys and
// 界面文字 in one write; the default script only over a key already there.
TEST(Settings, AllKeysOfTheSettingsWindowInOneWrite) {
  TempFolder dir;
  const auto path = dir / "set.ini";
  const Settings four{GengSiHua::YangWuTongYin, TianMaRule::ByYear, LeapMonthRule::ThisMonth, 255u};
  const BirthTimeSettings birth{true, calendar::ZiHourRule::AtZiStart};
  const std::string six = "[设定]\r\n庚干四化=阳武同阴\r\n天马设定=按生年起\r\n闰月设定=按本月计\r\n星盘底色=255\r\n"
                          "真太阳时=使用\r\n子时换日=按子初换日\r\n";
  ASSERT_TRUE(WriteAllSettings(four, birth, Script::Simplified, path));
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030(six).value());
  ASSERT_TRUE(WriteAllSettings(four, birth, Script::Taiwan, path));
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030(six + "界面文字=繁體（臺灣）\r\n").value());
  ASSERT_TRUE(WriteAllSettings(Settings{}, BirthTimeSettings{}, Script::Simplified, path));
  EXPECT_EQ(ReadSettings(path).gengSiHua, GengSiHua::YangWuFuTong);
  EXPECT_EQ(ReadBirthTimeSettings(path), BirthTimeSettings{});
  EXPECT_EQ(ReadScript(path), Script::Simplified);
  EXPECT_EQ(ReadIniValue(kSettingsSection, kKeyScript, path), "简体");  // written over the key that was there
  // With what the chart adds on request: the five keys after the others, in the same write.
  ASSERT_TRUE(WriteAllSettings(four, birth, Script::Taiwan, path, ChartViewSettings{true, false, false, true, false}));
  EXPECT_EQ(ReadBytes(path), Utf8ToGb18030(six + "界面文字=繁體（臺灣）\r\n飞化箭头=显示\r\n离心自化=不显示\r\n"
                                                 "公历日期=不显示\r\n小限岁数=显示\r\n运流马鸾=不显示\r\n向心自化=不显示\r\n来因宫=不显示\r\n")
                                  .value());
  EXPECT_EQ(ReadChartViewSettings(path), (ChartViewSettings{true, false, false, true, false}));
  // Every key read from the file's bytes at once, as each reader reads it.
  const AllSettings all = AllSettingsOf(ReadBytes(path));
  EXPECT_EQ(all.settings.leapMonth, LeapMonthRule::ThisMonth);
  EXPECT_EQ(all.settings.chartColour, 255u);
  EXPECT_EQ(all.birth, birth);
  EXPECT_EQ(all.script, Script::Taiwan);
  EXPECT_EQ(all.view, ReadChartViewSettings(path));
}

}  // namespace
}  // namespace ziwei::core
