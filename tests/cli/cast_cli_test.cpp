#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"

namespace ziwei {
namespace {

using testing::kJiaZi;
using testing::Lines;
using testing::RunCli;
using testing::With;

TEST(CastCli, JsonFields) {
  const auto r = RunCli(With(kJiaZi, {"--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& j = lines[0];
  EXPECT_EQ(j.rfind(R"({"input":{"year":"甲子","month":1,"day":1,"hour":"子","sex":"男","leap":false},"birthText":"甲子年正月初一日子时",)", 0), 0u);
  for (const char* f : {R"("yinYangSex":"阳男")", R"("lifePalace":"寅")", R"("bureau":"火六局")",
                        R"("lifeStarText":"天机太阴在寅")", R"("siHua":{"禄":"廉贞","权":"破军","科":"武曲","忌":"太阳"})",
                        R"({"branch":"子","stem":"丙","name":"夫妻","decade":"106-115","majorStars":["天梁"],"minorStars":["月德"],)"})
    EXPECT_NE(j.find(f), std::string::npos) << f;
  EXPECT_TRUE(r.err.empty());
}

TEST(CastCli, MonthDayAndHourByName) {
  const auto byName = RunCli({"cast", "--year", "甲子", "--month", "正", "--day", "初一", "--hour", "子", "--sex", "男", "--format", "json"});
  const auto byNumber = RunCli(With(kJiaZi, {"--format", "json"}));
  ASSERT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out, byNumber.out);
}

TEST(CastCli, SettingsAndLeap) {
  auto r = RunCli({"cast", "--year", "庚午", "--month", "1", "--day", "1", "--hour", "子", "--sex", "女", "--gengan",
                   "阳武阴同", "--tianma", "按生年起", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("siHua":{"禄":"太阳","权":"武曲","科":"太阴","忌":"天同"})"), std::string::npos);
  EXPECT_NE(r.out.find(R"("branch":"申","stem":"甲","name")"), std::string::npos);
  // 天马 by the year 午: 申.
  const std::size_t shen = r.out.find(R"({"branch":"申")");
  const std::size_t you = r.out.find(R"({"branch":"酉")");
  EXPECT_NE(r.out.substr(shen, you - shen).find("天马"), std::string::npos);

  r = RunCli({"cast", "--year", "癸亥", "--month", "12", "--day", "1", "--hour", "子", "--sex", "男", "--leap", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("leap":true)"), std::string::npos);
  EXPECT_NE(r.out.find(R"("birthText":"癸亥年闰腊月初一日子时","yinYangSex":"阴男")"), std::string::npos);
  EXPECT_NE(r.out.find(R"(],"yearPair":"甲子","placingMonth":1)"), std::string::npos);
}

TEST(CastCli, TextFormat) {
  const auto r = RunCli(With(kJiaZi, {"--name", "张三"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("张三  甲子年正月初一日子时  阳男  火六局"), std::string::npos);
  EXPECT_NE(r.out.find("寅 丙寅 命宫(身)"), std::string::npos);
  EXPECT_GE(Lines(r.out).size(), 12u * 3u);
}

TEST(CastCli, BadInputExitsTwoWithChineseMessage) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* message;  // a part of the message
  } cases[] = {
      {"mixed parity", {"cast", "--year", "甲丑", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男"}, "不存在  甲丑  年！"},
      {"unknown pair", {"cast", "--year", "甲", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男"}, "年份"},
      {"month 0", {"cast", "--year", "甲子", "--month", "0", "--day", "1", "--hour", "子", "--sex", "男"}, "月份"},
      {"month 13", {"cast", "--year", "甲子", "--month", "13", "--day", "1", "--hour", "子", "--sex", "男"}, "月份"},
      {"day 31", {"cast", "--year", "甲子", "--month", "1", "--day", "31", "--hour", "子", "--sex", "男"}, "日期"},
      {"hour", {"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "甲", "--sex", "男"}, "时辰"},
      {"sex", {"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "M"}, "性别"},
      {"leap 正月", {"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--leap"},
       "有没有搞错，没有闰正月啊！请重新输入！"},
      {"missing option", {"cast", "--year", "甲子"}, "缺少选项 --month"},
      {"bad setting", {"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--gengan", "x"}, "庚干四化"},
      {"unknown option", {"cast", "--foo"}, "未知选项"},
  };
  for (const auto& c : cases) {
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.what;
  }
}

TEST(CastCli, BatchOneObjectPerLineAndGoesOnAfterABadLine) {
  const std::string input =
      "甲子 1 1 子 男 0\n"
      "\n"
      "甲丑 1 1 子 男 0\n"
      "乙丑 4 30 亥 女 1\r\n"
      "甲子 13 1 子 男 0\n"
      "癸亥 腊 卅十 亥 女\n" +
      std::string("甲子 1 1 子 男 0\0 extra\n", sizeof "甲子 1 1 子 男 0\0 extra\n" - 1);  // a NUL inside
  const auto r = RunCli({"cast", "--batch", "--gengan", "阳武同阴"}, input);
  EXPECT_EQ(r.status, 2);  // some lines were bad
  const auto out = Lines(r.out);
  ASSERT_EQ(out.size(), 6u);  // the empty line gives nothing
  const auto single = RunCli(With(kJiaZi, {"--format", "json", "--gengan", "阳武同阴"}));
  EXPECT_EQ(out[0] + "\n", single.out);
  EXPECT_EQ(out[1], R"({"line":3,"error":"不存在  甲丑  年！"})");
  EXPECT_NE(out[2].find(R"("input":{"year":"乙丑","month":4,"day":30,"hour":"亥","sex":"女","leap":true})"), std::string::npos);
  EXPECT_EQ(out[3].rfind(R"({"line":5,"error":")", 0), 0u);
  EXPECT_NE(out[4].find(R"("birthText":"癸亥年腊月卅十日亥时")"), std::string::npos);
  EXPECT_EQ(out[5], R"({"line":7,"error":"这一行含有 NUL 字符（\\0）！"})");
  const auto err = Lines(r.err);
  ASSERT_EQ(err.size(), 3u);
  EXPECT_EQ(err[0], "第3行：不存在  甲丑  年！");
  EXPECT_EQ(err[1].rfind("第5行：", 0), 0u);
  EXPECT_EQ(err[2], "第7行：这一行含有 NUL 字符（\\0）！");
}

TEST(CastCli, BatchAllGoodExitsZero) {
  const auto r = RunCli({"cast", "--batch"}, "甲子 1 1 子 男 0\n丙寅 2 2 丑 女 0\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out).size(), 2u);
  EXPECT_EQ(RunCli({"cast", "--batch", "--year", "甲子"}).status, 2);
}

TEST(CastCli, PatternsInJsonTextAndBatch) {
  // 辛未 二月初五 丑时: 命寅 紫微天府 天钺, 天魁在官禄午, 陀罗在迁移申.
  const std::vector<std::string> xinWei = {"cast", "--year", "辛未", "--month", "2", "--day", "5", "--hour", "丑", "--sex", "男"};
  const char* patterns = R"("patterns":["紫府同宫格","天乙拱命格","魁钺凶冲格"])";
  auto r = RunCli(With(xinWei, {"--format", "json"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(patterns), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("lifeStarText":"紫微天府在寅")"), std::string::npos);

  r = RunCli(xinWei);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "格局：紫府同宫格、天乙拱命格、魁钺凶冲格");

  r = RunCli({"cast", "--batch"}, "辛未 2 5 丑 男 0\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(patterns), std::string::npos);

  // 天马 follows the setting: by month it stands in 申 with 巨门化禄 (禄马交驰格).
  const std::vector<std::string> xinSi = {"cast", "--year", "辛巳", "--month", "1", "--day", "2", "--hour", "寅", "--sex", "女", "--format", "json"};
  EXPECT_NE(RunCli(xinSi).out.find("禄马交驰格"), std::string::npos);
  EXPECT_EQ(RunCli(With(xinSi, {"--tianma", "按生年起"})).out.find("禄马交驰格"), std::string::npos);
}

// A cast from a clock time: the lunar date and hour it gives, and the JSON's
// "birthTime" with the corrected time, the rules and the lunar date.
TEST(CastCli, SolarClockTime) {
  auto r = RunCli({"cast", "--solar", "1988-07-01T09:20", "--place", "北京", "--sex", "男", "--format", "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("birthText":"戊辰年五月十八日辰时")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("birthTime":{"clock":"1988-07-01T09:20:00","daylightSaving":"夏令时","standard":"1988-07-01T08:20:00","place":"北京 北京市")"),
            std::string::npos);
  EXPECT_NE(r.out.find(R"("hour":"辰","ziRule":"按零点换日","leapRule":"按下月计","calendarDate":"1988-07-01","lunarDate":"戊辰(龙)年五月十八","pillars":"戊辰年戊午月丁巳日甲辰时"})"),
            std::string::npos);
  // True solar time at Kashgar moves the birth to the evening before.
  r = RunCli({"cast", "--solar", "1990-01-28T01:30", "--place", "喀什", "--true-solar-time", "--sex", "女", "--format",
              "json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("birthText":"庚午年正月初一日亥时")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("trueSolarTime":true,"longitudeMinutes":-176.04,"equationOfTimeMinutes":-12.)"),
            std::string::npos)
      << r.out;
  // The text listing ends with the birth-time line.
  r = RunCli({"cast", "--solar", "2000-09-11T23:30", "--zi-rule", "按子初换日", "--sex", "男"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("出生时间：2000-09-11 23:30；子时；农历 庚辰(龙)年八月十五；按子初换日"), std::string::npos) << r.out;
}

// Each place's clock from the tz database: Taipei kept no summer time in
// 1988, Hong Kong's summer time of 1970 moves the birth to the day before,
// and New York's clock (EDT, −4 h) with true solar time gives 午. The
// JSON names the zone, the offset used, the reading of a repeated hour and
// the hour-boundary warning.
TEST(CastCli, ZonesOfThePlaces) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> found;
  } cases[] = {
      {{"--solar", "1988-07-01T09:20", "--place", "台北"},
       {R"("daylightSaving":"标准时间")", R"("zone":"Asia/Taipei","utcOffset":"+08:00")", R"("hour":"巳")"}},
      {{"--solar", "1970-07-01T00:30", "--place", "香港"},
       {R"("daylightSaving":"夏令时","standard":"1970-06-30T23:30:00")", R"("zone":"Asia/Hong_Kong","utcOffset":"+09:00")",
        R"("hour":"子")", R"("calendarDate":"1970-06-30")"}},
      {{"--solar", "1990-07-01T12:30", "--longitude", "-74", "--tz", "America/New_York", "--true-solar-time"},
       {R"("zone":"America/New_York","utcOffset":"-04:00")", R"("chartTime":"1990-07-01T11:3)", R"("hour":"午")",
        R"("calendarDate":"1990-07-01")"}},
      {{"--solar", "1990-07-01T12:30", "--place", "纽约市", "--true-solar-time"},
       {R"("place":"美国 纽约市")", R"("zone":"America/New_York","utcOffset":"-04:00")", R"("hour":"午")"}},
      {{"--solar", "1990-07-01T13:30", "--place", "英国 伦敦"},
       {R"("standard":"1990-07-01T12:30:00")", R"("zone":"Europe/London","utcOffset":"+01:00")", R"("hour":"午")"}},
      {{"--solar", "1990-10-28T01:30", "--longitude", "-74", "--tz", "America/New_York"},
       {R"("utcOffset":"-04:00","clockReading":"按变更前")", R"("hour":"子")", R"("note":)"}},
      {{"--solar", "1990-10-28T01:30", "--longitude", "-74", "--tz", "America/New_York", "--clock-reading", "按变更后"},
       {R"("utcOffset":"-05:00","clockReading":"按变更后")", R"("hour":"丑")"}},
      {{"--solar", "1990-01-28T01:30", "--place", "喀什", "--tz", "Asia/Urumqi"},
       {R"("zone":"Asia/Urumqi","utcOffset":"+06:00")", R"("boundaryWarning":"临界：距子时 30 分钟")"}},
      {{"--solar", "1990-01-28T12:54", "--place", "北京"}, {R"("boundaryWarning":"临界：距未时 6 分钟"})"}},
      {{"--solar", "1990-02-04T05:00", "--place", "北京"},
       {R"("termWarning":"节气临界：距立春交节 5 小时（1990-02-04 10:14 北京时间）)"}},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = {"cast", "--sex", "男", "--format", "json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.args.back() == "Asia/Urumqi") args.insert(args.end(), {"--boundary-warning", "30"});
    const auto r = RunCli(args);
    ASSERT_EQ(r.status, 0) << c.args[1] << r.err;
    for (const std::string& f : c.found) EXPECT_NE(r.out.find(f), std::string::npos) << c.args[1] << " " << f << "\n" << r.out;
  }
  // No warning with the reach set to 0.
  const auto off = RunCli({"cast", "--sex", "男", "--format", "json", "--solar", "1990-01-28T12:54", "--boundary-warning", "0"});
  ASSERT_EQ(off.status, 0) << off.err;
  EXPECT_EQ(off.out.find("boundaryWarning"), std::string::npos);
}

// A longitude its zone cannot have, an unknown zone, and a name of two
// places are refused; the message names both places.
TEST(CastCli, ZoneAndPlaceMistakesExitTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--longitude", "-74"},                                   // measured against Beijing time
      {"--longitude", "74", "--tz", "America/New_York"},        // the sign forgotten
      {"--longitude", "-74", "--tz", "America/Nowhere"},
      {"--tz", "本地平时"},                                      // mean time of no meridian
      {"--place", "海南"},
      {"--longitude", "-74", "--tz", "America/New_York", "--clock-reading", "第二次"},
      {"--boundary-warning", "-1"},
  };
  for (const auto& extra : bad) {
    std::vector<std::string> args = {"cast", "--solar", "1990-07-01T12:30", "--sex", "男"};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << extra[1];
    EXPECT_TRUE(r.out.empty()) << extra[1];
    EXPECT_FALSE(r.err.empty()) << extra[1];
  }
  const auto r = RunCli({"cast", "--solar", "1990-07-01T12:30", "--sex", "男", "--place", "海南"});
  EXPECT_NE(r.err.find("青海 海南藏族自治州"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("海南（省）"), std::string::npos) << r.err;
}

// --leap-rule on a leap-month cast, from the lunar options and from a clock
// time in 2020's 闰四月.
TEST(CastCli, LeapRule) {
  struct Case { const char* rule; const char* day; int placing; } cases[] = {
      {"按下月计", "1", 5}, {"按本月计", "1", 4}, {"月中分界", "15", 4}, {"月中分界", "16", 5}};
  for (const auto& c : cases) {
    const auto r = RunCli({"cast", "--year", "庚子", "--month", "4", "--day", c.day, "--hour", "子", "--sex", "男",
                           "--leap", "--leap-rule", c.rule, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"("placingMonth":)" + std::to_string(c.placing)), std::string::npos) << c.rule << c.day;
  }
  // 2020-05-23 is 闰四月初一 and 06-06 闰四月十五, 06-07 闰四月十六 (2020's leap month).
  struct Solar { const char* clock; const char* rule; const char* birthText; int placing; } solar[] = {
      {"2020-05-23T10:00", "按下月计", "庚子年闰四月初一日巳时", 5},
      {"2020-05-23T10:00", "按本月计", "庚子年闰四月初一日巳时", 4},
      {"2020-05-23T10:00", "月中分界", "庚子年闰四月初一日巳时", 4},
      {"2020-06-07T10:00", "月中分界", "庚子年闰四月十六日巳时", 5},
  };
  for (const auto& c : solar) {
    const auto r = RunCli({"cast", "--solar", c.clock, "--sex", "男", "--leap-rule", c.rule, "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string(R"("birthText":")") + c.birthText + "\""), std::string::npos) << c.clock << c.rule;
    EXPECT_NE(r.out.find(R"("placingMonth":)" + std::to_string(c.placing)), std::string::npos) << c.clock << c.rule;
    EXPECT_NE(r.out.find(std::string(R"("leapRule":")") + c.rule + "\""), std::string::npos) << c.rule;
  }
}

TEST(CastCli, SolarBadInputExitsTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"cast", "--solar", "1988-07-01T24:00", "--sex", "男"},
      {"cast", "--solar", "1988-07-01", "--sex", "男"},
      {"cast", "--solar", "1988-07-01T09:20", "--sex", "男", "--place", "火星"},
      {"cast", "--solar", "1988-07-01T09:20", "--sex", "男", "--place", "北京", "--longitude", "116"},
      {"cast", "--solar", "1988-07-01T09:20", "--sex", "男", "--year", "戊辰"},
      {"cast", "--solar", "1988-07-01T09:20"},
      {"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--place", "北京"},
      {"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--leap-rule", "按上月计"},
  };
  for (const auto& args : bad) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_TRUE(r.out.empty()) << args.back();
    EXPECT_FALSE(r.err.empty()) << args.back();
  }
}

}  // namespace
}  // namespace ziwei
