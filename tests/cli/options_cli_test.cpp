// The command line itself: help and version, the --opt=value spelling, and
// the refusals every command shares (repeated, unknown and incomplete
// options, text that is not UTF-8), plus a byte-order mark on the first
// --batch line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text.h"
#include "tests/cli/cli_runner.h"

using ziwei::testing::kJiaZi;
using ziwei::testing::Lines;
using ziwei::testing::RunCli;
using ziwei::testing::With;

namespace {

TEST(CliOptions, HelpAndVersionAnswerWithoutDoingAnything) {
  const struct {
    std::vector<std::string> args;
    const char* expected;  // a part of standard output
  } cases[] = {
      {{"--version"}, "ziwei-cli 0.1"},
      {{"-h"}, "命令:"},
      {{"--help"}, "命令:"},
      {{"help"}, "命令:"},
      {{"help", "terms"}, "用法：ziwei-cli terms YEAR"},
      {{"cast", "--help"}, "--lunar-month M"},
      {{"cast", "-h"}, "用法：ziwei-cli cast"},
      {{"render", "--help"}, "--out 文件"},
      {{"search", "-h"}, "--vary 年,月,日,时"},
      {{"pillars", "--help"}, "yyyy-mm-dd"},
      // Help wins over the other options: nothing is cast.
      {With(kJiaZi, {"--help"}), "选项："},
  };
  for (const auto& c : cases) {
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 0) << c.args[0];
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.args[0] << ": " << r.out;
    EXPECT_TRUE(r.err.empty()) << r.err;
  }
  // The help lists every option of the command, each once.
  const auto help = RunCli({"cast", "--help"}).out;
  for (const char* option : {"--year", "--month", "--day", "--hour", "--sex", "--leap", "--name", "--gengan",
                             "--tianma", "--format", "--batch", "--decade", "--age", "--lunar-month"})
    EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
}

TEST(CliOptions, EqualsSpellingGivesTheSameChart) {
  const auto spaced = RunCli(With(kJiaZi, {"--format", "json", "--gengan", "阳武同阴"}));
  const auto joined = RunCli({"cast", "--year=甲子", "--month=1", "--day=1", "--hour=子", "--sex=男", "--format=json",
                              "--gengan=阳武同阴"});
  ASSERT_EQ(spaced.status, 0) << spaced.err;
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_EQ(joined.out, spaced.out);
}

TEST(CliOptions, RefusalsExitTwoWithAChineseMessageAndNoOutput) {
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"repeated option", With(kJiaZi, {"--year", "乙丑"}), "选项 --year 重复给出"},
      {"repeated in both spellings", With(kJiaZi, {"--sex=女"}), "选项 --sex 重复给出"},
      {"repeated switch", With(kJiaZi, {"--leap", "--leap"}), "选项 --leap 重复给出"},
      {"value after a switch", With(kJiaZi, {"--leap=1"}), "选项 --leap 不带取值"},
      {"missing value at the end", {"cast", "--year"}, "选项 --year 缺少取值"},
      {"unknown long option", With(kJiaZi, {"--colour", "red"}), "未知选项：--colour"},
      {"unknown short option", {"cast", "-x"}, "未知选项：-x"},
      {"unknown short options together, named whole", {"cast", "-xy"}, "未知选项：-xy"},
      {"a negative year, named whole", {"calendar", "-1999"}, "未知选项：-1999（不接受负数）"},
      {"positional where none is taken", With(kJiaZi, {"extra"}), "多余的参数：extra"},
      {"too many years", {"calendar", "2000", "2001", "2002"}, "多余的参数：2002"},
      {"GBK bytes for a name", With(kJiaZi, {"--name", "\xBC\xD7"}), "不是有效的 UTF-8"},
      {"GBK bytes for a year", {"cast", "--year", "\xBC\xD7\xD7\xD3"}, "不是有效的 UTF-8"},
      {"unknown command", {"paint"}, "未知命令：paint"},
  };
  for (const auto& c : cases) {
    const auto r = RunCli(c.args);
    EXPECT_EQ(r.status, 2) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.what << ": " << r.out;
  }
}

TEST(CliOptions, ByteOrderMarkOnTheFirstBatchLineIsAccepted) {
  const auto plain = RunCli({"cast", "--batch"}, "甲子 1 1 子 男 0\n乙丑 4 30 亥 女 1\n");
  const auto marked = RunCli({"cast", "--batch"}, "\xEF\xBB\xBF甲子 1 1 子 男 0\n乙丑 4 30 亥 女 1\n");
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(marked.status, 0) << marked.err;
  EXPECT_EQ(marked.out, plain.out);
  EXPECT_EQ(Lines(marked.out).size(), 2u);
  // Only the first line may carry one: a mark in the middle is a bad year.
  const auto middle = RunCli({"cast", "--batch"}, "甲子 1 1 子 男 0\n\xEF\xBB\xBF乙丑 4 30 亥 女 1\n");
  EXPECT_EQ(middle.status, 2);
}

// A --batch line in GBK (甲子 as BC D7 D7 D3) gets an error object and status
// 2; the other lines are cast; everything written is valid UTF-8.
TEST(CliOptions, ABatchLineThatIsNotUtf8IsRefused) {
  const auto r = RunCli({"cast", "--batch"}, "甲子 1 1 子 男 0\n\xBC\xD7\xD7\xD3 1 1 \xD7\xD3 \xC4\xD0 0\n# \xFF\n乙丑 1 1 子 女 0\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(ziwei::text::IsValidUtf8(r.out));
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], R"({"line":2,"error":"这一行不是有效的 UTF-8 文字（请把文件存为 UTF-8）！"})");
  EXPECT_EQ(lines[2].rfind(R"({"line":3,"error":)", 0), 0u) << "a comment line in GBK is refused too";
  EXPECT_NE(lines[3].find("乙丑"), std::string::npos);
  EXPECT_NE(r.err.find("第2行"), std::string::npos);
}

}  // namespace
