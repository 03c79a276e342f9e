#include "core/home_folder.h"

#include <gtest/gtest.h>

#include "tests/core/temp_folder.h"

namespace fs = std::filesystem;

namespace ziwei::core {
namespace {

using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

TEST(HomeFromArguments, FindsTheFolder) {
  struct Case {
    std::vector<std::string> args;
    std::optional<fs::path> home;
  } cases[] = {
      {{"ziwei", "--home", "/tmp/a"}, fs::path("/tmp/a")},
      {{"ziwei", "--home=/tmp/紫微"}, fs::path(u8"/tmp/紫微")},
      {{"ziwei", "--home"}, std::nullopt},
      {{"ziwei", "--home="}, std::nullopt},
      {{"ziwei", "--homework", "x"}, std::nullopt},
      {{"ziwei"}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(HomeFromArguments(c.args), c.home);
}

TEST(ResolveHomeFolder, FirstMatchWins) {
  TempFolder dir;
  fs::create_directories(dir / "exe" / "data");
  HomeFolderInputs in;
  in.commandLine = dir / "cmd";
  in.environment = dir / "env";
  in.executableFolder = dir / "exe";
  in.perUserFolder = dir / "user";

  HomeFolderResult r = ResolveHomeFolder(in);
  EXPECT_EQ(r.source, HomeSource::CommandLine);
  EXPECT_EQ(r.folder, dir / "cmd");
  EXPECT_TRUE(fs::is_directory(dir / "cmd")) << "created when missing";
  EXPECT_FALSE(r.error);

  in.commandLine.reset();
  r = ResolveHomeFolder(in);
  EXPECT_EQ(r.source, HomeSource::Environment);
  EXPECT_EQ(r.folder, dir / "env");

  in.environment = fs::path();  // ZIWEI_HOME set but empty counts as unset
  r = ResolveHomeFolder(in);
  EXPECT_EQ(r.source, HomeSource::ExecutableFolder);
  EXPECT_EQ(r.folder, dir / "exe");

  fs::remove(dir / "exe" / "data");  // an executable folder without data/ is no program folder
  r = ResolveHomeFolder(in);
  EXPECT_EQ(r.source, HomeSource::PerUser);
  EXPECT_EQ(r.folder, dir / "user");
  EXPECT_TRUE(fs::is_directory(dir / "user"));
}

TEST(ResolveHomeFolder, FolderThatCannotBeCreatedIsReported) {
  TempFolder dir;
  WriteBytes(dir / "file", "x");
  HomeFolderInputs in;
  in.commandLine = dir / "file" / "home";
  HomeFolderResult r = ResolveHomeFolder(in);
  ASSERT_TRUE(r.error);
  EXPECT_NE(r.error->find("无法建立程序文件夹"), std::string::npos);
}

TEST(SeedDataFolder, CopiesTheShippedTextsOnceAndNeverOverwrites) {
  TempFolder dir;
  fs::create_directories(dir / "shipped" / "四化");
  WriteBytes(dir / "shipped" / "四化" / "化禄.txt", "shipped\r\n");
  WriteBytes(dir / "shipped" / "readme.txt", "r\r\n");
  fs::create_directories(dir / "home");

  SeedResult s = SeedDataFolder(dir / "home", {dir / "missing", dir / "shipped"});
  ASSERT_FALSE(s.error);
  EXPECT_TRUE(s.seeded);
  EXPECT_EQ(s.filesCopied, 2u);
  EXPECT_EQ(ReadBytes(dir / "home" / "data" / "四化" / "化禄.txt"), "shipped\r\n");

  WriteBytes(dir / "home" / "data" / "四化" / "化禄.txt", "user's edit\r\n");
  s = SeedDataFolder(dir / "home", {dir / "shipped"});
  EXPECT_FALSE(s.seeded);
  EXPECT_EQ(ReadBytes(dir / "home" / "data" / "四化" / "化禄.txt"), "user's edit\r\n");
  EXPECT_FALSE(fs::exists(dir / "home" / ".data.seeding"));
}

TEST(SeedDataFolder, NothingShippedLeavesTheFolderAlone) {
  TempFolder dir;
  SeedResult s = SeedDataFolder(dir.path(), {dir / "none"});
  EXPECT_FALSE(s.seeded);
  EXPECT_FALSE(s.error);
  EXPECT_FALSE(fs::exists(dir / "data"));
}

}  // namespace
}  // namespace ziwei::core
