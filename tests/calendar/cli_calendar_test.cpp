// ziwei-cli calendar, terms and pillars, run as a user would run them.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

struct CliRun {
  int status = -1;
  std::vector<std::string> lines;  // standard output
};

CliRun Cli(const std::string& args) {
  CliRun r;
#ifndef _WIN32
  const std::string command = std::string("\"") + ZIWEI_CLI_PATH + "\" " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
#endif
  return r;
}

class CalendarCli : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "runs the command through a POSIX shell";
#endif
  }
};

TEST_F(CalendarCli, CalendarPrintsOneRowPerDay) {
  const CliRun r = Cli("calendar 2012");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 366u);
  EXPECT_EQ(r.lines[64], "2012-03-05一壬辰(龙)年二月十三惊蛰");
  const CliRun two = Cli("calendar 2023 2024");
  EXPECT_EQ(two.status, 0);
  ASSERT_EQ(two.lines.size(), 365u + 366u);
  EXPECT_EQ(two.lines[365].substr(0, 10), "2024-01-01");
}

TEST_F(CalendarCli, TermsAndInstants) {
  const CliRun r = Cli("terms 2012");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 24u);
  EXPECT_EQ(r.lines[2], "2012-02-04立春");
  const CliRun i = Cli("terms 2012 --instants");
  EXPECT_EQ(i.status, 0);
  ASSERT_EQ(i.lines.size(), 24u);
  const std::regex shape("\\d{4}-\\d{2}-\\d{2}\\S+ \\d{2}:\\d{2}:\\d{2}");
  for (const std::string& line : i.lines) EXPECT_TRUE(std::regex_match(line, shape)) << line;
  EXPECT_EQ(i.lines[2].substr(0, std::string("2012-02-04立春 18:2").size()), "2012-02-04立春 18:2");
}

// The instants are Universal Time plus the zone offset: 2021 冬至 at
// 23:59 on 12-21 (the observatories' tables), not on the 22nd.
TEST_F(CalendarCli, InstantsAreInUniversalTime) {
  const CliRun r = Cli("terms 2021 --instants");
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 24u);
  EXPECT_EQ(r.lines[23].substr(0, std::string("2021-12-21冬至 23:59").size()), "2021-12-21冬至 23:59");
}

// pillars from a clock time: the lunar date and pillars of the corrected
// time, and a third line that says what was corrected.
TEST_F(CalendarCli, PillarsFromAClockTime) {
  struct Case { const char* args; const char* lunar; const char* hourPillarBranch; const char* mentions; } cases[] = {
      {"pillars --solar 1988-07-01T09:20 --place 北京", "农历：戊辰(龙)年五月十八", "辰", "夏令时，标准时间 08:20"},
      {"pillars --solar 1988-07-01T09:20 --no-dst", "农历：戊辰(龙)年五月十八", "巳", "；巳时"},
      {"pillars --solar 2000-09-12T09:30 --place 乌鲁木齐 --true-solar-time", "农历：庚辰(龙)年八月十五", "辰",
       "真太阳时 2000-09-12 07:2"},
      {"pillars 1990-01-28 01:30 --place 新疆/喀什 --true-solar-time", "农历：庚午(马)年正月初一", "亥",
       "真太阳时 1990-01-27 22:2"},
      {"pillars --solar 2000-09-11T23:30 --zi-rule 按子初换日", "农历：庚辰(龙)年八月十五", "子", "按子初换日"},
      {"pillars --solar 2000-09-11T23:30", "农历：庚辰(龙)年八月十四", "子", "按零点换日"},
      {"pillars --solar 2000-09-12T09:30 --longitude 87.6 --true-solar-time", "农历：庚辰(龙)年八月十五", "辰",
       "东经87.60°"},
  };
  for (const auto& c : cases) {
    const CliRun r = Cli(c.args);
    ASSERT_EQ(r.status, 0) << c.args;
    ASSERT_GE(r.lines.size(), 3u) << c.args;
    EXPECT_EQ(r.lines[0], c.lunar) << c.args;
    const std::string hour = c.hourPillarBranch;
    EXPECT_EQ(r.lines[1].substr(r.lines[1].size() - hour.size() - std::string("时").size()), hour + "时") << c.args;
    EXPECT_NE(r.lines[2].find(c.mentions), std::string::npos) << c.args << ": " << r.lines[2];
  }
}

TEST_F(CalendarCli, PillarsOfADateAndTime) {
  const CliRun r = Cli("pillars 2000-01-01 12:00");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[0], "农历：己卯(兔)年冬月廿五");
  EXPECT_EQ(r.lines[1], "四柱：己卯年 丙子月 戊午日 戊午时");
  const CliRun late = Cli("pillars 2000-01-01 23:30");
  ASSERT_EQ(late.lines.size(), 2u);
  EXPECT_EQ(late.lines[1], "四柱：己卯年 丙子月 戊午日 壬子时");
  const CliRun clock = Cli("pillars 2012-03-05");
  EXPECT_EQ(clock.status, 0);
  ASSERT_EQ(clock.lines.size(), 2u);
  EXPECT_EQ(clock.lines[1].substr(0, std::string("四柱：壬辰年 癸卯月 乙丑日 ").size()),
            "四柱：壬辰年 癸卯月 乙丑日 ");
}

TEST_F(CalendarCli, BadInputExitsWithStatus2) {
  const char* cases[] = {
      "calendar 1599",         "calendar 10000",    "calendar abc",          "calendar",
      "calendar 2013 2012",    "terms 1599",        "terms 2012 --bogus",    "pillars 2012-02-30",
      "pillars --solar 1988-07-01T25:00", "pillars --solar 1988-02-30T09:00", "pillars --solar 1988-07-01T09:20 --place 火星",
      "pillars --solar 1988-07-01T09:20 --true-solar-time", "pillars --solar 1988-07-01T09:20 --longitude 200",
      "pillars --solar 1988-07-01T09:20 --zi-rule 晚子", "pillars 1988-07-01 --place 北京",
      "pillars 2012-3-5",      "pillars 1599-12-31", "pillars 2012-03-05 24:00", "pillars 2012-03-05 7",
  };
  for (const char* args : cases) {
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
  }
}

}  // namespace
