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
      "pillars 2012-3-5",      "pillars 1599-12-31", "pillars 2012-03-05 24:00", "pillars 2012-03-05 7",
      "pillars 2012-03-05 12:3x", "pillars 2012-03-05 08:3", "pillars 2012-03-05 1:30:", "pillars 2012-03-05 +8:30",
      "pillars 2012-03-05 8:30",  "pillars 2012-03-05 08:30:5", "pillars 2012-03-05 08:30:60",
  };
  for (const char* args : cases) {
    const CliRun r = Cli(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.lines.empty()) << args;
  }
}

}  // namespace
