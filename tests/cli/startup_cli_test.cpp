// ziwei-cli's start: the commands that draw nothing load no part of Qt's GUI
// and no font library; render is done by the full build beside it and still
// draws, and the command list still names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/cli/cli_runner.h"

namespace ziwei::testing {
namespace {

// The libraries the dynamic loader maps when ziwei-cli starts (it lists them
// and stops, as ldd does).
std::string LoadedLibraries() {
  std::string out;
  std::FILE* p = ::popen("LD_TRACE_LOADED_OBJECTS=1 '" ZIWEI_CLI_PATH "'", "r");
  if (!p) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

TEST(CliStartup, CommandsThatDrawNothingLoadNoGuiLibraryOrFont) {
  const std::string libs = LoadedLibraries();
  ASSERT_NE(libs.find("libQt6Core"), std::string::npos) << libs;  // the listing worked
  for (const char* gui : {"libQt6Gui", "libQt6Widgets", "libQt6Svg", "libfontconfig", "libfreetype", "libharfbuzz"})
    EXPECT_EQ(libs.find(gui), std::string::npos) << gui;
  const CliRun cast = RunCli(kJiaZi);
  EXPECT_EQ(cast.status, 0);
  EXPECT_NE(cast.out.find("火六局"), std::string::npos);
}

TEST(CliStartup, RenderAndTheCommandListStayAvailable) {
  const CliRun usage = RunCli({"--help"});
  EXPECT_EQ(usage.status, 0);
  EXPECT_NE(usage.out.find("\n  render --year"), std::string::npos) << usage.out;
  const auto file = std::filesystem::temp_directory_path() / ("ziwei-startup-" + std::to_string(ZIWEI_TEST_PID) + ".svg");
  const CliRun render = RunCli(With({"render"}, {"--year", "甲子", "--month", "1", "--day", "1", "--hour", "子", "--sex",
                                                 "男", "--out", file.string()}));
  EXPECT_EQ(render.status, 0) << render.err;
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace ziwei::testing
