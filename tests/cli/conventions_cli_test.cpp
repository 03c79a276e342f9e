// What every command shares: a failed write of standard output is a failure
// (status 1 and a Chinese message, never a silent cut), the help wins over
// other faults, -V is --version, "-" is standard input or output, a refusal
// ends with the way to the command's help, and --day takes 二十 and 三十.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_runner.h"

using ziwei::testing::kJiaZi;
using ziwei::testing::Lines;
using ziwei::testing::ReadAll;
using ziwei::testing::RunCli;
using ziwei::testing::With;

namespace {

#ifndef _WIN32
// Runs ziwei-cli with standard output on /dev/full (every write fails with
// "no space left on device"); returns the status and standard error.
ziwei::testing::CliRun RunOnFullDisk(const std::vector<std::string>& args, const std::string& input = "") {
  const auto dir = std::filesystem::temp_directory_path() / ("ziwei-cli-full-" + std::to_string(ZIWEI_TEST_PID));
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "in", std::ios::binary) << input; }
  std::string cmd = std::string("QT_QPA_PLATFORM=offscreen '") + ZIWEI_CLI_PATH + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " <'" + (dir / "in").string() + "' >/dev/full 2>'" + (dir / "err").string() + "'";
  const int raw = std::system(cmd.c_str());
  ziwei::testing::CliRun r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = ReadAll(dir / "err");
  std::filesystem::remove_all(dir);
  return r;
}

TEST(CliConventions, AWriteThatFailsIsAFailureForEveryCommand) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::vector<std::vector<std::string>> cases = {
      {"calendar", "2024"},
      {"calendar", "2024", "--format", "json"},
      {"terms", "2024", "--instants"},
      {"terms", "2024", "--format", "json"},
      {"pillars", "2024-02-10", "08:30"},
      {"pillars", "2024-02-10", "08:30", "--format", "json"},
      {"search", "--star", "紫微", "--palace", "寅", "--vary", "日"},
      {"search", "--star", "紫微", "--palace", "寅", "--vary", "日", "--format", "json"},
      kJiaZi,
      With(kJiaZi, {"--format", "json"}),
      {"render", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--out", "-"},
      {"timeline", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--birth-year",
       "1984"},
      {"timeline", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男", "--format", "csv"},
      {"help"},
      {"help", "cast"},
      {"cast", "--help"},
      {"--version"},
  };
  for (const auto& args : cases) {
    const auto r = RunOnFullDisk(args);
    EXPECT_EQ(r.status, 1) << args[0] << " " << args.back();
    EXPECT_NE(r.err.find("无法写出结果：磁盘空间不足"), std::string::npos) << args[0] << ": " << r.err;
  }
  const auto batch = RunOnFullDisk({"cast", "--batch"}, "甲子 1 1 子 男 0\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_NE(batch.err.find("无法写出结果"), std::string::npos) << batch.err;
  // A bad input stays a bad input (2), and says both.
  const auto bad = RunOnFullDisk({"cast", "--batch"}, "甲丑 1 1 子 男 0\n");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("无法写出结果"), std::string::npos) << bad.err;
}
#endif

TEST(CliConventions, HelpVersionAndUnknownCommands) {
  const auto unknown = RunCli({"help", "nosuch"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("未知命令：nosuch"), std::string::npos) << unknown.err;
  EXPECT_TRUE(unknown.out.empty());
  for (const char* v : {"-V", "--version"}) {
    const auto r = RunCli({v});
    EXPECT_EQ(r.status, 0) << v;
    EXPECT_EQ(r.out.rfind("ziwei-cli ", 0), 0u) << v << ": " << r.out;
  }
  EXPECT_EQ(RunCli({"calendar", "-V"}).out.rfind("ziwei-cli ", 0), 0u);
  // The help wins over every other fault of the command line.
  const std::vector<std::vector<std::string>> faulty = {
      {"cast", "--bogus", "--help"},
      {"cast", "--year", "甲子", "--year", "乙丑", "-h"},
      {"calendar", "--format", "xml", "--help"},
      {"terms", "--script", "klingon", "--help"},
      {"search", "--help", "--vary"},
  };
  for (const auto& args : faulty) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 0) << args[1];
    EXPECT_NE(r.out.find("用法：ziwei-cli " + args[0]), std::string::npos) << args[1] << ": " << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
}

TEST(CliConventions, ARefusalEndsWithTheWayToTheCommandsHelp) {
  const std::vector<std::vector<std::string>> cases = {
      {"cast", "--year", "甲子"},
      {"calendar", "1599"},
      {"terms"},
      {"pillars", "2024-13-01"},
      {"search", "--star", "紫微"},
      {"render", "--year", "甲子"},
      With(kJiaZi, {"--colour", "red"}),
  };
  for (const auto& args : cases) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args[0];
    const auto err = Lines(r.err);
    ASSERT_FALSE(err.empty()) << args[0];
    EXPECT_EQ(err.back(), "用 ziwei-cli " + args[0] + " --help 查看用法") << r.err;
  }
}

TEST(CliConventions, DashIsStandardInputAndOutput) {
  const auto batch = RunCli({"cast", "--batch", "-"}, "甲子 1 1 子 男 0\n");
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(batch.out, RunCli({"cast", "--batch"}, "甲子 1 1 子 男 0\n").out);
  EXPECT_EQ(RunCli(With(kJiaZi, {"-"})).status, 2);  // "-" belongs to --batch only
  const auto svg = RunCli({"render", "--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex", "男",
                           "--out", "-"});
  EXPECT_EQ(svg.status, 0) << svg.err;
  EXPECT_NE(svg.out.find("<svg"), std::string::npos);
  EXPECT_NE(svg.out.find("</svg>"), std::string::npos);
}

TEST(CliConventions, TwentiethAndThirtiethAsUsuallyWritten) {
  for (const auto& [typed, stored] : {std::pair{"二十", "廿十"}, std::pair{"三十", "卅十"}}) {
    const auto r = RunCli({"cast", "--year", "甲子", "--month", "1", "--day", typed, "--hour", "子", "--sex", "男",
                           "--format", "json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("甲子年正月") + stored + "日子时"), std::string::npos) << typed;
    const auto same = RunCli({"cast", "--year", "甲子", "--month", "1", "--day", stored, "--hour", "子", "--sex", "男",
                              "--format", "json"});
    EXPECT_EQ(r.out, same.out) << typed;
  }
  const auto search = RunCli({"search", "--star", "紫微", "--palace", "寅", "--vary", "时", "--day", "二十"});
  EXPECT_EQ(search.status, 0) << search.err;
}

}  // namespace
