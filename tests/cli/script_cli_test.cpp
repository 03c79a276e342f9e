// --script traditional-tw|traditional-hk: the output in Traditional script
// (JSON keys as they are, values converted), option values typed in either
// script, the name the user gave kept as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

using ziwei::testing::kJiaZi;
using ziwei::testing::Lines;
using ziwei::testing::ReadAll;
using ziwei::testing::RunCli;
using ziwei::testing::With;

namespace {

// The keys of a JSON text, in order.
std::vector<std::string> Keys(const std::string& json) {
  static const std::regex key(R"re("((?:[^"\\]|\\.)*)"\s*:)re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), key); it != std::sregex_iterator(); ++it)
    out.push_back((*it)[1]);
  return out;
}

// The fixture was read line by line against the Simplified listing of the
// same chart: every star, palace, god and pattern in the form Taiwan's books
// of the art write it (台輔 and 三台 with 台, 斗君, 弔客, 命無正曜格), and the
// name as typed (the surname 范, which OpenCC would write 範).
TEST(CliScript, CastListingInTaiwansScript) {
  const auto r = RunCli(With(kJiaZi, {"--name", "范小明", "--age", "13", "--lunar-month", "腊", "--script",
                                      "traditional-tw"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, ReadAll(std::filesystem::path(ZIWEI_SOURCE_DIR) / "tests/cli/cast_traditional_tw.txt"));
  // The same chart as without the option: line for line the same shape.
  const auto plain = RunCli(With(kJiaZi, {"--name", "范小明", "--age", "13", "--lunar-month", "腊"}));
  EXPECT_EQ(Lines(r.out).size(), Lines(plain.out).size());
  EXPECT_EQ(Lines(r.out)[0].rfind("范小明  甲子年正月初一日子時  陽男  火六局", 0), 0u) << Lines(r.out)[0];
}

// Every star a palace lists among its majorStars, in brightness under the
// same name: the number found.
int StarsFoundInBrightness(const std::string& json) {
  static const std::regex palace(R"re("majorStars":\[([^\]]*)\].*?"brightness":\{([^}]*)\})re");
  static const std::regex star(R"re("([^"]+)")re");
  int found = 0;
  for (auto p = std::sregex_iterator(json.begin(), json.end(), palace); p != std::sregex_iterator(); ++p) {
    const std::string stars = (*p)[1], brightness = (*p)[2];
    for (auto s = std::sregex_iterator(stars.begin(), stars.end(), star); s != std::sregex_iterator(); ++s) {
      std::string key(1, '"');
      key.append((*s)[1].str()).append("\":");
      if (brightness.find(key) != std::string::npos) ++found;
    }
  }
  return found;
}

// ASCII keys stay; the keys that are names of the art (the stars of
// brightness, 禄 权 科 忌 of siHua) are converted like the values naming them.
TEST(CliScript, JsonKeepsItsAsciiKeysAndConvertsItsNames) {
  const auto plain = RunCli(With(kJiaZi, {"--name", "范小明", "--format", "json", "--age", "13"}));
  const int plainFound = StarsFoundInBrightness(plain.out);
  EXPECT_GE(plainFound, 10);
  for (const char* script : {"traditional-tw", "traditional-hk"}) {
    SCOPED_TRACE(script);
    const auto r = RunCli(With(kJiaZi, {"--name", "范小明", "--format", "json", "--age", "13", "--script", script}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> keys = Keys(r.out), plainKeys = Keys(plain.out);
    ASSERT_EQ(keys.size(), plainKeys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const bool ascii = std::all_of(plainKeys[i].begin(), plainKeys[i].end(), [](char c) { return (c & 0x80) == 0; });
      if (ascii) {
        EXPECT_EQ(keys[i], plainKeys[i]);
      }
    }
    for (const char* value : {R"("name":"范小明")", R"("birthText":"甲子年正月初一日子時")", R"("yinYangSex":"陽男")",
                              R"("lifeMaster":"祿存")", R"("siHua":{"祿":"廉貞","權":"破軍")", R"("name":"遷移")"})
      EXPECT_NE(r.out.find(value), std::string::npos) << value;
    EXPECT_EQ(StarsFoundInBrightness(r.out), plainFound) << "brightness[majorStars[i]]";
  }
  // A plain Simplified run is unchanged by the option's existence.
  const auto simplified = RunCli(With(kJiaZi, {"--name", "范小明", "--format", "json", "--age", "13", "--script",
                                               "simplified"}));
  EXPECT_EQ(simplified.out, plain.out);
}

TEST(CliScript, ValuesMayBeTypedInEitherScript) {
  const struct {
    std::vector<std::string> simplified, traditional;
  } cases[] = {
      {With(kJiaZi, {"--gengan", "阳武同阴", "--tianma", "按生年起", "--age", "13", "--lunar-month", "腊"}),
       With(kJiaZi, {"--gengan", "陽武同陰", "--tianma", "按生年起", "--age", "13", "--lunar-month", "臘"})},
      {{"cast", "--year", "甲辰", "--month", "1", "--day", "1", "--hour", "辰", "--sex", "女"},
       {"cast", "--year", "甲辰", "--month", "1", "--day", "1", "--hour", "辰", "--sex", "女"}},
      {{"search", "--star", "巨门", "--palace", "寅", "--vary", "年,时"},
       {"search", "--star", "巨門", "--palace", "寅", "--vary", "年,時"}},
  };
  for (const auto& c : cases) {
    const auto a = RunCli(c.simplified);
    const auto b = RunCli(c.traditional);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(b.out, a.out);
  }
  // Also with the Traditional output asked for; a batch line in Traditional.
  const auto tw = RunCli(With(kJiaZi, {"--gengan", "陽武同陰", "--script", "traditional-tw"}));
  EXPECT_EQ(tw.status, 0) << tw.err;
  const auto batch = RunCli({"cast", "--batch", "--script", "traditional-hk"}, "甲子 臘 初一 子 男 0\n");
  const auto batchPlain = RunCli({"cast", "--batch", "--script", "traditional-hk"}, "甲子 腊 初一 子 男 0\n");
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, batchPlain.out);
}

TEST(CliScript, MessagesAndOtherCommandsFollowTheOption) {
  const auto bad = RunCli({"cast", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "午x", "--sex", "男",
                           "--script", "traditional-tw"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("時辰「午x」無效"), std::string::npos) << bad.err;
  const auto unknown = RunCli(With(kJiaZi, {"--script", "traditional"}));
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("--script 的取值“traditional”无效"), std::string::npos) << unknown.err;

  const auto pillars = RunCli({"pillars", "2024-02-10", "08:30", "--script", "traditional-hk"});
  ASSERT_EQ(pillars.status, 0) << pillars.err;
  EXPECT_EQ(pillars.out, "農曆：甲辰(龍)年正月初一\n四柱：甲辰年 丙寅月 甲辰日 戊辰時\n");
  const auto help = RunCli({"cast", "--help", "--script", "traditional-tw"});
  EXPECT_NE(help.out.find("--lunar-month M"), std::string::npos);
  EXPECT_NE(help.out.find("疊加"), std::string::npos) << help.out;
}

TEST(CliScript, RenderedPictureInTraditionalScript) {
  const auto dir = std::filesystem::temp_directory_path() / ("ziwei-script-render-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto svg = dir / "盤.svg";
  const auto r = RunCli(With({"render", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男"},
                             {"--name", "范小明", "--out", svg.string(), "--script", "traditional-tw"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = ReadAll(svg);
  for (const char* shown : {"祿存", "紫微斗數", "范小明", "陽男：", "使用說明（點選開啟）", "Noto Serif CJK TC"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  for (const char* simplified : {"禄存", "斗数", "範小明"}) EXPECT_EQ(text.find(simplified), std::string::npos) << simplified;
  std::filesystem::remove_all(dir);
}

// The reading options in Taiwan's script. 甲子[01]岁 正月 of a birth in 1984
// is 1984-02-02 … ; 初五 is 1984-02-06, a 庚午 day (1984-02-02 is 丙寅), its
// 寅 hour 戊寅 (五鼠遁: 乙庚 丙子). The day's palace counts from the month's
// (正月 in 子): 初五 in 辰, 寅 hour in 午. 庚: 禄存 申, 昌 亥, 曲 卯; 戊: 禄存 巳.
TEST(CliScript, TheReadingOptionsInTaiwansScript) {
  const std::vector<std::string> reading = {"--age", "1", "--lunar-month", "正", "--day-of-month", "初五",
                                            "--hour-of-day", "寅", "--birth-year", "1984", "--flying", "--ma-luan",
                                            "--script", "traditional-tw"};
  std::vector<std::string> args = kJiaZi;
  args.insert(args.end(), reading.begin(), reading.end());
  const auto r = RunCli(args);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line : {"流日：庚午[初五] 辰宮 日祿申 日羊酉 日陀未 日鉞未 日魁丑 日昌亥 日曲卯；",
                           "流時：戊寅[寅時] 午宮 時祿巳 ", "宮干四化：\n", "午 官祿 庚干： 太陽自化祿", " 流馬寅"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  args.insert(args.end(), {"--format", "json"});
  const auto j = RunCli(args);
  ASSERT_EQ(j.status, 0) << j.err;
  for (const char* value : {R"("label":"庚午[初五]")", R"("label":"戊寅[寅時]")",
                            R"({"palace":"午","name":"官祿","stem":"庚","transformations":[{"kind":"祿","star":"太陽","to":"午","self":true})"})
    EXPECT_NE(j.out.find(value), std::string::npos) << value << "\n" << j.out;
  // The picture: the day's and hour's stars, 流马, a picked palace's 自化.
  const auto dir = std::filesystem::temp_directory_path() / ("ziwei-script-reading-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto svg = dir / "盤.svg";
  const auto picture = RunCli({"render", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男",
                               "--pillars", "癸亥年乙丑月丙寅日戊子时", "--age", "1", "--lunar-month", "正",
                               "--day-of-month", "初五", "--hour-of-day", "寅", "--ma-luan", "--western-dates",
                               "--out", svg.string(), "--script", "traditional-tw"});
  ASSERT_EQ(picture.status, 0) << picture.err;
  const std::string text = ReadAll(svg);
  // A moving star's two characters stand one above the other, each a text of its own.
  for (const char* shown : {">時<", ">馬<", ">鉞<", "公曆：", "1984年2月2日子時"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  for (const char* simplified : {">时<", ">马<", ">钺<", "公历"}) EXPECT_EQ(text.find(simplified), std::string::npos) << simplified;
  std::filesystem::remove_all(dir);
}

}  // namespace

// The general help, a command's help and the clock-time pillars follow
// --script, given before the command or after it.
TEST(CliScript, HelpAndClockPillarsFollowTheScript) {
  const struct {
    std::vector<std::string> args;
    const char* traditional;  // in the output
    const char* simplified;   // not in it
  } cases[] = {
      {{"--script", "traditional-tw", "help"}, "選項", "选项"},
      {{"help", "--script", "traditional-tw"}, "選項", "选项"},
      {{"--help", "--script=traditional-hk"}, "選項", "选项"},
      {{"--script", "traditional-tw", "help", "cast"}, "農曆", "农历"},
      {{"--script", "traditional-tw", "pillars", "--solar", "1988-07-01T09:20", "--longitude", "87.6"}, "東經", "东经"},
      {{"pillars", "--solar", "1988-07-01T09:20", "--longitude", "87.6", "--script", "traditional-hk"}, "農曆", "农历"},
  };
  for (const auto& c : cases) {
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << " " << c.args[1] << ": " << r.err;
    EXPECT_NE(r.out.find(c.traditional), std::string::npos) << c.args[1] << ": " << r.out;
    EXPECT_EQ(r.out.find(c.simplified), std::string::npos) << c.args[1] << ": " << r.out;
  }
  // A command after a leading --script gets it as its own option.
  const auto before = RunCli({"--script", "traditional-tw", "cast", "--year", "甲子", "--month", "1", "--day", "1",
                              "--hour", "子", "--sex", "男"});
  const auto after = RunCli(With(kJiaZi, {"--script", "traditional-tw"}));
  ASSERT_EQ(before.status, 0) << before.err;
  EXPECT_EQ(before.out, after.out);
  const auto unknown = RunCli({"--script", "traditional-tw", "paint"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("未知命令：paint"), std::string::npos) << unknown.err;
}
