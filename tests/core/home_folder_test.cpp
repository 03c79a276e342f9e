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

// Every folder and file below `root` (root included) gets `add` on top of its
// permission bits.
void AddPermissions(const fs::path& root, fs::perms add) {
  fs::permissions(root, add, fs::perm_options::add);
  for (const auto& e : fs::recursive_directory_iterator(root)) fs::permissions(e.path(), add, fs::perm_options::add);
}

TEST(SeedDataFolder, TheCopyIsWritableWhateverTheShippedPermissions) {
  // An installed data/: files 444, folders 555, as a package or a read-only
  // prefix leaves them.
  TempFolder dir;
  const fs::path shipped = dir / "shipped";
  fs::create_directories(shipped / "四化" / "深");
  WriteBytes(shipped / "四化" / "化禄.txt", "shipped\r\n");
  WriteBytes(shipped / "四化" / "深" / "化权.txt", "deep\r\n");
  WriteBytes(shipped / "readme.txt", "r\r\n");
  const fs::perms readOnlyFile = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms readOnlyFolder = readOnlyFile | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  for (const auto& e : fs::recursive_directory_iterator(shipped))
    fs::permissions(e.path(), e.is_directory() ? readOnlyFolder : readOnlyFile);
  fs::permissions(shipped, readOnlyFolder);
  fs::create_directories(dir / "home");

  const SeedResult s = SeedDataFolder(dir / "home", {shipped});
  AddPermissions(shipped, fs::perms::owner_write);  // so the temporary folder can go
  ASSERT_FALSE(s.error) << *s.error;
  EXPECT_TRUE(s.seeded);
  EXPECT_EQ(s.filesCopied, 3u);
  const fs::path data = dir / "home" / "data";
  int entries = 0;
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    ++entries;
    const fs::perms p = fs::status(e.path()).permissions();
    EXPECT_NE(p & fs::perms::owner_write, fs::perms::none) << e.path();
    EXPECT_NE(p & fs::perms::owner_read, fs::perms::none) << e.path();
    if (e.is_directory()) {
      EXPECT_NE(p & fs::perms::owner_exec, fs::perms::none) << e.path();
    }
  }
  EXPECT_EQ(entries, 5);  // 四化, 四化/深 and the three files
  EXPECT_NE(fs::status(data).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(ReadBytes(data / "四化" / "深" / "化权.txt"), "deep\r\n");
  // The user's copy takes an edit.
  WriteBytes(data / "四化" / "化禄.txt", "edited\r\n");
  EXPECT_EQ(ReadBytes(data / "四化" / "化禄.txt"), "edited\r\n");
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
