// ziwei-cli with the day and hour overlays (--day-of-month, --hour-of-day,
// with the birth's year from --birth-year, --solar or render's --pillars),
// the flying transformations (cast --flying), 运马 … (--ma-luan) and
// render --select. kJiaZi is 甲子年正月初一子时 男; its 丙子[13]岁 正月 is
// 1996-02-19 … 03-18, and 初五 (1996-02-23) is a 庚寅 day (ziwei-cli
// pillars 1996-02-23).
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/cli/cli_runner.h"

namespace ziwei {
namespace {

using testing::kJiaZi;
using testing::RunCli;
using testing::With;

TEST(CastDayCli, TheDayAndHourOverlayWithTheBirthYear) {
  const auto r = RunCli(With(kJiaZi, {"--format", "json", "--age", "13", "--lunar-month", "1", "--day-of-month", "初五",
                                      "--hour-of-day", "寅", "--birth-year", "1984"}));
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* f : {R"("overlay":{"state":"hour",)",
                        R"("day":{"entry":"初五","pillar":"庚寅","label":"庚寅[初五]","palace":"辰",)",
                        R"("hour":{"entry":"寅时","pillar":"戊寅","label":"戊寅[寅时]","palace":"午",)"})
    EXPECT_NE(r.out.find(f), std::string::npos) << f << "\n" << r.out;
  const auto text = RunCli(With(kJiaZi, {"--age", "13", "--lunar-month", "1", "--day-of-month", "5", "--birth-year",
                                         "1984"}));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("流日：庚寅[初五] 辰宫 日禄申"), std::string::npos) << text.out;
  // The same birth given by its clock time knows its year.
  const auto solar = RunCli({"cast", "--solar", "1984-02-02T00:30", "--sex", "男", "--age", "13", "--lunar-month", "1",
                             "--day-of-month", "5", "--format", "json"});
  ASSERT_EQ(solar.status, 0) << solar.err;
  EXPECT_NE(solar.out.find(R"("label":"庚寅[初五]")"), std::string::npos);
}

TEST(CastDayCli, RefusedWithAReason) {
  const struct {
    std::vector<std::string> extra;
    const char* says;
  } cases[] = {
      {{"--age", "13", "--lunar-month", "1", "--day-of-month", "5"}, "--birth-year"},
      {{"--age", "13", "--lunar-month", "1", "--day-of-month", "30", "--birth-year", "1984"}, "只有 29 天"},
      {{"--age", "13", "--lunar-month", "1", "--day-of-month", "5", "--birth-year", "1985"}, "不是甲子年"},
      {{"--age", "13", "--day-of-month", "5", "--birth-year", "1984"}, "流日须与流月同时指定"},
      {{"--age", "13", "--lunar-month", "1", "--hour-of-day", "子", "--birth-year", "1984"}, "流时须与流日同时指定"},
  };
  for (const auto& k : cases) {
    std::vector<std::string> args = kJiaZi;
    args.insert(args.end(), k.extra.begin(), k.extra.end());
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << k.says;
    EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
  }
}

TEST(CastFlyingCli, EveryPalacesFlyingTransformationsAnd自化) {
  const auto r = RunCli(With(kJiaZi, {"--format", "json", "--flying"}));
  ASSERT_EQ(r.status, 0) << r.err;
  // 寅 (丙): 天同 辰 …; 午 (庚): 太阳 自化禄 (see the engine's hand-worked chart).
  EXPECT_NE(r.out.find(R"("flying":[{"palace":"子","name":"夫妻","stem":"丙","transformations":[)"), std::string::npos);
  EXPECT_NE(r.out.find(R"({"palace":"午","name":"官禄","stem":"庚","transformations":[{"kind":"禄","star":"太阳","to":"午","self":true})"),
            std::string::npos);
  // Without --flying the JSON has no such field.
  EXPECT_EQ(RunCli(With(kJiaZi, {"--format", "json"})).out.find("\"flying\""), std::string::npos);
  const auto text = RunCli(With(kJiaZi, {"--flying"}));
  EXPECT_NE(text.out.find("宫干四化：\n"), std::string::npos);
  EXPECT_NE(text.out.find("午 官禄 庚干： 太阳自化禄"), std::string::npos) << text.out;
}

TEST(CastFlyingCli, MaLuanOnRequest) {
  const auto r = RunCli(With(kJiaZi, {"--format", "json", "--age", "13", "--ma-luan"}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(R"("运马":"申","运鸾":"丑","运喜":"未")"), std::string::npos);
  EXPECT_NE(r.out.find(R"("流马":"寅")"), std::string::npos);
  EXPECT_EQ(RunCli(With(kJiaZi, {"--format", "json", "--age", "13"})).out.find("运马"), std::string::npos);
}

TEST(RenderSelectCli, APalaceByNameOrBranch) {
  const auto out = std::filesystem::temp_directory_path() / ("ziwei-select-" + std::to_string(ZIWEI_TEST_PID) + ".png");
  std::vector<std::string> args = {"render", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男",
                                   "--select", "父母", "--flying", "--self-transformations", "--minor-limit-ages",
                                   "--out", out.string()};
  auto r = RunCli(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(out));
  args[12] = "卯";
  EXPECT_EQ(RunCli(args).status, 0);
  args[12] = "丁卯";
  r = RunCli(args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("宫“丁卯”无效"), std::string::npos) << r.err;
  std::filesystem::remove(out);
}

}  // namespace
}  // namespace ziwei
