// ziwei-cli search: the matching dates one a line, then their number; the
// window's checks as messages with exit status 2.
#include <gtest/gtest.h>

#include <set>

#include "tests/cli/cli_runner.h"

namespace ziwei::testing {
namespace {

TEST(SearchCli, PrintsTheMatchingDatesThenTheirNumber) {
  const CliRun r = RunCli({"search", "--star", "紫微", "--star2", "天府", "--palace", "寅", "--vary", "日"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out),
            (std::vector<std::string>{"甲子年正月初六日子时", "甲子年正月十一日子时", "甲子年正月廿一日子时", "3"}));
}

TEST(SearchCli, AllListsEveryChartComputed) {
  const CliRun r = RunCli({"search", "--star", "紫微", "--palace", "子", "--vary", "时", "--all"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.front(), "甲子年正月初一日子时→天机太阴在寅");
  EXPECT_EQ(lines[11], "甲子年正月初一日亥时→紫微贪狼在卯");
  EXPECT_EQ(lines.back(), "0");
}

TEST(SearchCli, FixedFieldsComeFromTheOptions) {
  const CliRun r = RunCli({"search", "--star", "天机", "--palace", "寅", "--vary", "月", "--year", "乙丑", "--day",
                           "初一", "--hour", "子时", "--all"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines.front().rfind("乙丑年正月初一日子时→", 0), 0u) << lines.front();
  EXPECT_EQ(lines[11].rfind("乙丑年腊月初一日子时→", 0), 0u) << lines[11];
}

TEST(SearchCli, FourFieldsFindEachDateOnce) {
  const CliRun r = RunCli({"search", "--star", "紫微", "--palace", "寅", "--vary", "年,月,日,时"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  const std::string count = lines.back();
  lines.pop_back();
  EXPECT_EQ(count, std::to_string(lines.size()));
  std::set<std::string> unique(lines.begin(), lines.end());
  EXPECT_EQ(unique.size(), lines.size());
  EXPECT_GT(lines.size(), 1000u);
}

TEST(SearchCli, RefusesWhatTheWindowRefuses) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"search", "--palace", "寅", "--vary", "日"}, "没有选择主星！"},
      {{"search", "--star", "紫微", "--vary", "日"}, "没有选择命宫所在位置！"},
      {{"search", "--star", "紫微", "--palace", "寅", "--vary", "年", "--year", "甲丑"}, "不存在  甲丑  年！"},
      // The window's "小伙，你没有勾选…" speaks of check boxes; the command says what it needs.
      {{"search", "--star", "紫微", "--palace", "寅"}, "缺少选项 --vary：须给出逐一变化的项目"},
      {{"search", "--star", "紫微", "--palace", "寅", "--vary", ""}, "--vary 须给出至少一项"},
      {{"search", "--star", "左辅", "--palace", "寅", "--vary", "日"}, "不是十四主星之一：左辅"},
      {{"search", "--star", "紫微", "--palace", "寅", "--vary", "刻"}, "--vary"},
  };
  for (const Case& c : cases) {
    const CliRun r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("小伙"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("用 ziwei-cli search --help 查看用法"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}

}  // namespace
}  // namespace ziwei::testing
