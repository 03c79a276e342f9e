#include "core/file_io.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "tests/core/temp_folder.h"

namespace fs = std::filesystem;

namespace ziwei::core {
namespace {

using ziwei::testing::CountEntries;
using ziwei::testing::ReadBytes;
using ziwei::testing::TempFolder;
using ziwei::testing::WriteBytes;

bool RunningAsAdministrator() {
#ifdef _WIN32
  return false;
#else
  return ::geteuid() == 0;
#endif
}

TEST(WriteWholeFile, AppendsCrLfOnlyWhenTheTextDoesNotEndWithALineBreak) {
  TempFolder dir;
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"abc", "abc\r\n"},
      {"abc\r\n", "abc\r\n"},
      {"a\r\nb", "a\r\nb\r\n"},
      {"", "\r\n"},
      {"紫微", "\xD7\xCF\xCE\xA2\r\n"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteWholeFile(c.text, dir / "t.txt")) << c.text;
    EXPECT_EQ(ReadBytes(dir / "t.txt"), c.bytes) << c.text;
  }
  EXPECT_EQ(CountEntries(dir.path()), 1) << "no temporary file left behind";
}

TEST(WriteWholeFile, ReadingAndSavingUnchangedKeepsTheFile) {
  TempFolder dir;
  ASSERT_TRUE(WriteWholeFile("第一行\r\n第二行", dir / "t.txt"));
  std::string first = ReadBytes(dir / "t.txt");
  for (int i = 0; i < 3; ++i) {
    ReadResult r = ReadWholeFile(dir / "t.txt");
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(WriteWholeFile(r.text, dir / "t.txt"));
  }
  EXPECT_EQ(ReadBytes(dir / "t.txt"), first);
}

TEST(ReadWholeFile, ReturnsGbkTextExactly) {
  TempFolder dir;
  WriteBytes(dir / "四化.txt", "\xBB\xAF\xC2\xBB\r\n\r\n\xBB\xAF\xBC\xC9");  // 化禄 CR LF CR LF 化忌
  ReadResult r = ReadWholeFile(dir / "四化.txt");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.text, "化禄\r\n\r\n化忌");
}

TEST(ReadWholeFile, NameOutsideGbkRoundTrips) {
  TempFolder dir;
  fs::path p = dir / "𠮷.txt";
  ASSERT_TRUE(WriteWholeFile("𠮷先生的命例", p));
  ReadResult r = ReadWholeFile(p);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.text, "𠮷先生的命例\r\n");
}

TEST(ReadWholeFile, MissingFileInExistingFolderIsCreatedEmpty) {
  TempFolder dir;
  ReadResult r = ReadWholeFile(dir / "命例评注.txt");
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.text, "");
  ASSERT_TRUE(fs::exists(dir / "命例评注.txt"));
  EXPECT_EQ(fs::file_size(dir / "命例评注.txt"), 0u);
}

TEST(ReadWholeFile, MissingFolderIsAnErrorWithTheSystemsDescription) {
  TempFolder dir;
  ReadResult r = ReadWholeFile(dir / "诸星" / "紫微.txt");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->code, ENOENT);
  EXPECT_EQ(r.text, "");
  EXPECT_NE(r.error->Message().find("找不到文件或文件夹"), std::string::npos) << r.error->Message();
  EXPECT_NE(r.error->Message().find("紫微.txt"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "诸星"));
}

TEST(ReadWholeFile, BytesThatAreNotGb18030AreRefused) {
  TempFolder dir;
  WriteBytes(dir / "bad.txt", std::string("ok\x81\x20", 4));
  ReadResult r = ReadWholeFile(dir / "bad.txt");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error->code, EILSEQ);
  EXPECT_EQ(r.text, "");
}

TEST(ReadWholeFile, FolderInPlaceOfTheFileIsAnError) {
  TempFolder dir;
  fs::create_directory(dir / "格局.txt");
  EXPECT_FALSE(ReadWholeFile(dir / "格局.txt").ok());
  EXPECT_FALSE(WriteWholeFile("x", dir / "格局.txt").ok());
  EXPECT_TRUE(fs::is_directory(dir / "格局.txt"));
}

TEST(ReadWholeFile, ReadOnlyFolderStillReadsAndCreatesNothing) {
  if (RunningAsAdministrator()) GTEST_SKIP() << "permissions do not bind the administrator";
  TempFolder dir;
  fs::create_directory(dir / "data");
  WriteBytes(dir / "data" / "a.txt", "abc\r\n");
  fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ReadWholeFile(dir / "data" / "a.txt").text, "abc\r\n");
  ReadResult missing = ReadWholeFile(dir / "data" / "b.txt");
  EXPECT_TRUE(missing.ok());
  EXPECT_FALSE(fs::exists(dir / "data" / "b.txt"));
  fs::permissions(dir / "data", fs::perms::owner_all);
}

TEST(WriteWholeFile, MissingFolderFailsAndCreatesNothing) {
  TempFolder dir;
  WriteResult w = WriteWholeFile("abc", dir / "命例评注" / "张三.txt");
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error->code, ENOENT);
  EXPECT_NE(w.error->Message().find("无法保存文件"), std::string::npos);
  EXPECT_EQ(CountEntries(dir.path()), 0);
}

#ifndef _WIN32
// A write that runs out of room (here: the process's file-size limit, which
// binds the administrator too) must leave the old text whole.
TEST(WriteWholeFile, FailedWriteLeavesTheOldFileIntact) {
  TempFolder dir;
  const fs::path p = dir / "紫微.txt";
  ASSERT_TRUE(WriteWholeFile("旧的文字", p));
  const std::string before = ReadBytes(p);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  small.rlim_cur = 1024;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  WriteResult w = WriteWholeFile(std::string(4000, 'x'), p);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error->code, EFBIG);
  EXPECT_EQ(ReadBytes(p), before);
  EXPECT_EQ(CountEntries(dir.path()), 1) << "the temporary file is removed";
}

TEST(WriteWholeFile, ReadOnlyFileIsRefusedAndKept) {
  if (RunningAsAdministrator()) GTEST_SKIP() << "permissions do not bind the administrator";
  TempFolder dir;
  const fs::path p = dir / "a.txt";
  WriteBytes(p, "old\r\n");
  fs::permissions(p, fs::perms::owner_read);
  WriteResult w = WriteWholeFile("new", p);
  ASSERT_FALSE(w.ok());
  EXPECT_EQ(w.error->code, EACCES);
  EXPECT_EQ(ReadBytes(p), "old\r\n");
}

TEST(WriteWholeFile, KeepsThePermissionBitsOfTheFileItReplaces) {
  TempFolder dir;
  const fs::path p = dir / "a.txt";
  WriteBytes(p, "old\r\n");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(p, mode);
  ASSERT_TRUE(WriteWholeFile("new", p));
  EXPECT_EQ(fs::status(p).permissions(), mode);
  EXPECT_EQ(ReadBytes(p), "new\r\n");
}
#endif

TEST(RemoveDuplicateItems, KeepsTheFirstOfEqualItemsInOrder) {
  struct Case {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"a", "b", "a", "a", "c"}, {"a", "b", "c"}},
      {{}, {}},
      {{"紫微", "紫微"}, {"紫微"}},
      {{"A", "a", "A"}, {"A", "a"}},  // letters differing in case are different items
      {{"c", "b", "a", "b", "c"}, {"c", "b", "a"}},
  };
  for (auto& c : cases) {
    RemoveDuplicateItems(c.in);
    EXPECT_EQ(c.in, c.out);
  }
}

TEST(IsWritableFolder, MissingFolderIsNotWritable) {
  TempFolder dir;
  EXPECT_TRUE(IsWritableFolder(dir.path()));
  EXPECT_FALSE(IsWritableFolder(dir / "none"));
  EXPECT_EQ(CountEntries(dir.path()), 0) << "the probe file is removed";
}

}  // namespace
}  // namespace ziwei::core
